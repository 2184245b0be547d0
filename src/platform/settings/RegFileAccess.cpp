// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/settings/RegFileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/files/AtomicReplace.h"
#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {
namespace {

// Empty when the file cannot be read; missing then tells whether there is no file at all.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, bool& missing) {
  const UniqueFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  missing = !fd.IsOpen() && errno == ENOENT;
  struct stat status {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  std::string text;
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    if (count == 0) return text;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

// Held while a writer reads, changes and replaces the file.
UniqueFileDescriptor LockFolder(const std::filesystem::path& folder) {
  UniqueFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return fd;
  while (::flock(fd.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) return UniqueFileDescriptor(-1);
  }
  return fd;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::optional<RegDocument> ReadRegFile(const std::filesystem::path& file) {
  bool missing = false;
  const auto text = ReadWholeFile(file, missing);
  if (!text) return std::nullopt;
  return RegDocument(*text);
}

std::optional<RegDocument> ChangeRegFile(const std::filesystem::path& file,
                                         const std::function<bool(RegDocument&)>& change) {
  const UniqueFileDescriptor lock = LockFolder(FolderOf(file));
  if (!lock.IsOpen()) return std::nullopt;
  bool missing = false;
  const auto text = ReadWholeFile(file, missing);
  // A file that is there but unreadable is never replaced: that would lose what it holds.
  if (!text && !missing) return std::nullopt;
  RegDocument document(text ? *text : std::string());
  if (change(document)) {
    const std::string written = document.Text();
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
    // The settings are the user's alone.
    if (AtomicReplace(file, bytes, 0600)) return std::nullopt;
  }
  return document;
}

}  // namespace kavrel
