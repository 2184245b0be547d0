// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "AtomicFileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>

namespace kavrel {
namespace {

std::error_code LastError() {
  return {errno, std::system_category()};
}

std::string TemporaryNameBeside(const std::string& path) {
  static std::mt19937_64 random{std::random_device{}()};
  // One generator per process, seeded once; a name reads like shot.bmp.part-123456789, the number
  // below a billion.
  return path + ".part-" + std::to_string(random() % 1000000000u);
}

// Opened with O_EXCL so another file of that name is never overwritten.
int CreateTemporary(const std::string& path, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameBeside(path);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken tries again, up to 100 times; any other failure returns -1 with
    // errno still set for WriteWhole.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  // The bytes reach the disk before the rename makes them the target.
  return ::fsync(fd) == 0 ? std::error_code{} : LastError();
}

}  // namespace

std::error_code AtomicFileWriter::WriteWhole(const std::string& path,
                                             std::span<const std::uint8_t> bytes) {
  std::string temporary;
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return LastError();
  std::error_code failure = WriteAll(fd, bytes);
  // A failure to close is reported only when the writing went well, so the first error is the one
  // returned.
  if (::close(fd) != 0 && !failure) failure = LastError();
  if (!failure && ::rename(temporary.c_str(), path.c_str()) != 0) failure = LastError();
  // On any failure the temporary file is removed, and the target was never renamed over.
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

}  // namespace kavrel
