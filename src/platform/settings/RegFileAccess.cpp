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
#include "platform/files/WholeFile.h"

namespace kavrel {
namespace {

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
