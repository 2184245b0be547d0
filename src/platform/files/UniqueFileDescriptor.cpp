// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/UniqueFileDescriptor.h"

#include <unistd.h>

namespace kavrel {

UniqueFileDescriptor::~UniqueFileDescriptor() {
  Close();
}

UniqueFileDescriptor& UniqueFileDescriptor::operator=(UniqueFileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool UniqueFileDescriptor::Close() noexcept {
  // Linux releases the descriptor even when close() fails, so it is never closed twice: the
  // number may already belong to another file.
  if (fd_ < 0) return true;
  return ::close(std::exchange(fd_, -1)) == 0;
}

}  // namespace kavrel
