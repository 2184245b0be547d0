// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "UniqueFileDescriptor.h"

#include <unistd.h>

namespace kavrel {

UniqueFileDescriptor::~UniqueFileDescriptor() {
  Close();
}

bool UniqueFileDescriptor::Close() noexcept {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

}  // namespace kavrel
