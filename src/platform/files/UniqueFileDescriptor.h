// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <utility>

namespace kavrel {

// Sole owner of one POSIX file descriptor; closes it on every way out.
class UniqueFileDescriptor {
 public:
  UniqueFileDescriptor() = default;
  explicit UniqueFileDescriptor(int fd) noexcept : fd_(fd) {}
  ~UniqueFileDescriptor();
  UniqueFileDescriptor(UniqueFileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFileDescriptor& operator=(UniqueFileDescriptor&& other) noexcept;
  UniqueFileDescriptor(const UniqueFileDescriptor&) = delete;
  UniqueFileDescriptor& operator=(const UniqueFileDescriptor&) = delete;

  int Get() const noexcept { return fd_; }
  bool IsOpen() const noexcept { return fd_ >= 0; }
  // For a file just written: a failing close can be the first report of a failed write.
  bool Close() noexcept;
  // For an owner that closes it itself, such as a DIR from fdopendir().
  int Release() noexcept { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

}  // namespace kavrel
