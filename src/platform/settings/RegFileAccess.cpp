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

#include "base/SystemError.h"
#include "platform/files/AtomicReplace.h"
#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {
namespace {

// The whole text; empty for a missing file.
std::string ReadWholeFile(const std::filesystem::path& file) {
  const UniqueFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    if (errno == ENOENT) return {};
    throw SystemError(errno);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) throw SystemError(errno);
  if (!S_ISREG(status.st_mode)) throw SystemError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  std::string text;
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    if (count == 0) return text;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw SystemError(errno);
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

// Held while a writer reads, changes and replaces the file.
UniqueFileDescriptor LockFolder(const std::filesystem::path& folder) {
  UniqueFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) throw SystemError(errno);
  while (::flock(fd.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) throw SystemError(errno);
  }
  return fd;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

RegDocument ReadRegFile(const std::filesystem::path& file) {
  return RegDocument(ReadWholeFile(file));
}

RegDocument ChangeRegFile(const std::filesystem::path& file,
                          const std::function<void(RegDocument&)>& change) {
  const UniqueFileDescriptor lock = LockFolder(FolderOf(file));
  // A file that is there but unreadable is never replaced: that would lose what it holds.
  RegDocument document = ReadRegFile(file);
  change(document);
  const std::string written = document.Text();
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(written.data()), written.size());
  // The settings are the user's alone.
  if (const std::error_code failure = AtomicReplace(file, bytes, 0600)) {
    throw SystemError(failure.value(), failure.message());
  }
  return document;
}

}  // namespace kavrel
