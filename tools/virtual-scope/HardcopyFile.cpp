// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "HardcopyFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "OpenDescriptor.h"
#include "SystemError.h"

namespace {
// The vector grows by this much before each read and is trimmed to what actually arrived.
constexpr std::size_t kReadChunk = std::size_t{64} * 1024;
}  // namespace

HardcopyFile::HardcopyFile(std::string path, std::vector<std::byte> bytes)
    : path_(std::move(path)), bytes_(std::move(bytes)) {}

HardcopyFile HardcopyFile::Load(const std::string& path) {
  const kavrel::UniqueFileDescriptor file = OpenDescriptor(path, O_RDONLY);
  std::vector<std::byte> bytes;
  for (;;) {
    const std::size_t used = bytes.size();
    bytes.resize(used + kReadChunk);
    const ssize_t result = ::read(file.Get(), bytes.data() + used, kReadChunk);
    // An interrupted read drops the grown tail and retries, so a signal does not abort loading.
    if (result < 0 && errno == EINTR) {
      bytes.resize(used);
      continue;
    }
    if (result < 0) {
      ThrowSystemError("cannot read " + path);
    }
    bytes.resize(used + static_cast<std::size_t>(result));
    // A read returning zero marks end of file; an empty file gives a hardcopy with no bytes.
    if (result == 0) {
      return HardcopyFile(path, std::move(bytes));
    }
  }
}
