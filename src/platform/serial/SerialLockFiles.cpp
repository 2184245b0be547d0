// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/serial/SerialLockFiles.h"

#include <signal.h>

#include <QStandardPaths>
#include <cerrno>
#include <filesystem>

#include "base/SystemError.h"
#include "platform/files/WholeFile.h"

namespace kavrel {
namespace {

// QSerialPort's own folders, in its order.
std::vector<std::filesystem::path> LockFolders() {
  // The fixed folders are searched first, in this order, and the user's temporary folder last. The
  // first live lock found wins, so this order decides which holder is reported when more than one
  // folder holds a lock.
  std::vector<std::filesystem::path> folders = {
      "/var/lock", "/etc/locks", "/var/spool/locks",  "/var/spool/uucp",
      "/tmp",      "/var/tmp",   "/var/lock/lockdev", "/run/lock"};
  // Qt's temporary location can be /tmp again; a folder listed twice only makes its lock file be
  // read twice.
  folders.emplace_back(
      QStandardPaths::writableLocation(QStandardPaths::TempLocation).toStdString());
  return folders;
}

// Empty when it cannot be read: another user's lock folder, a process gone meanwhile.
std::string FileText(const std::filesystem::path& path) {
  try {
    return ReadWholeFile(path);
  } catch (const SystemError&) {
    return {};
  }
}

bool IsRunning(std::int64_t pid) {
  // Signal 0 only checks that the process exists. EPERM means it exists but belongs to another
  // user, so it still counts as running. errno is read only when kill has failed.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

std::string DeviceNode(const std::string& devicePath) {
  std::error_code failed;
  // canonical resolves every symbolic link and fails when the path does not exist. The error_code
  // overload reports that failure instead of throwing.
  const std::filesystem::path node = std::filesystem::canonical(devicePath, failed);
  return failed ? devicePath : node.string();
}

std::optional<SerialLockHolder> LiveLockHolder(const std::string& devicePath) {
  const std::string name = SerialLockName(DeviceNode(devicePath));
  for (const std::filesystem::path& folder : LockFolders()) {
    std::optional<SerialLockHolder> holder = ReadSerialLock(FileText(folder / name));
    // A folder whose lock is missing, unreadable or unparsable, or whose holder has ended, is
    // passed over, and the next folder is tried.
    if (!holder || !IsRunning(holder->Pid)) continue;
    if (holder->Program.empty()) {
      // comm holds the command name followed by a newline. It reads as empty when the process
      // ended or cannot be read, which leaves Program empty.
      std::string program = FileText("/proc/" + std::to_string(holder->Pid) + "/comm");
      if (program.ends_with('\n')) program.pop_back();
      holder->Program = program;
    }
    return holder;
  }
  return std::nullopt;
}

}  // namespace kavrel
