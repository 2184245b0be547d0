// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "OpenDescriptor.h"

#include <fcntl.h>

#include "SystemError.h"

kavrel::UniqueFileDescriptor OpenDescriptor(const std::string& path, int flags) {
  kavrel::UniqueFileDescriptor opened(::open(path.c_str(), flags | O_CLOEXEC));
  // The exception message is "cannot open " followed by the path, and the error number is taken
  // from errno.
  if (!opened.IsOpen()) ThrowSystemError("cannot open " + path);
  return opened;
}
