// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "SystemError.h"

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  Close();
}

FileDescriptor FileDescriptor::Open(const std::string& path, int flags) {
  FileDescriptor opened(::open(path.c_str(), flags | O_CLOEXEC));
  if (!opened.IsOpen()) {
    ThrowSystemError("cannot open " + path);
  }
  return opened;
}

void FileDescriptor::Close() noexcept {
  if (IsOpen()) {
    // Linux releases the descriptor even when close() reports an error, so retrying
    // could close an unrelated descriptor that reused the number.
    ::close(std::exchange(fd_, -1));
  }
}
