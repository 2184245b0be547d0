// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "base/SystemError.h"
#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {

std::string ReadWholeFile(const std::filesystem::path& file) {
  const UniqueFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) {
    if (errno == ENOENT) return {};
    throw SystemError(errno);
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) throw SystemError(errno);
  // A folder throws EISDIR; a pipe, device, socket or any other kind that is not a regular file
  // throws EINVAL.
  if (!S_ISREG(status.st_mode)) throw SystemError(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
  std::string text;
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    // A zero count is end of file, and the text is every chunk appended so far: a 70000-byte file
    // arrives as 65536 bytes and then 4464.
    if (count == 0) return text;
    // A read interrupted by a signal is retried rather than thrown.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) throw SystemError(errno);
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

}  // namespace kavrel
