// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/AtomicReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <string>

#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {
namespace {

std::error_code LastError() {
  return {errno, std::system_category()};
}

std::string TemporaryNameBeside(const std::filesystem::path& file) {
  static std::mt19937_64 random{std::random_device{}()};
  return file.string() + ".part-" + std::to_string(random() % 1000000000u);
}

// Opened with O_EXCL so that no other file of that name is ever overwritten.
UniqueFileDescriptor CreateTemporary(const std::filesystem::path& file, mode_t mode,
                                     std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameBeside(file);
    UniqueFileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd.IsOpen() || errno != EEXIST) return fd;
  }
  return UniqueFileDescriptor();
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
  return ::fsync(fd) == 0 ? std::error_code{} : LastError();
}

}  // namespace

std::error_code AtomicReplace(const std::filesystem::path& file,
                              std::span<const std::uint8_t> bytes, mode_t mode) {
  std::string temporary;
  UniqueFileDescriptor fd = CreateTemporary(file, mode, temporary);
  if (!fd.IsOpen()) return LastError();
  std::error_code failure = WriteAll(fd.Get(), bytes);
  if (!fd.Close() && !failure) failure = LastError();
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = LastError();
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

}  // namespace kavrel
