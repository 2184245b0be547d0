// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/EOSError.h"

#include <cerrno>
#include <cstring>

namespace kavrel {
namespace {

std::string MessageFor(int code) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\r\n" + std::strerror(code);
}

}  // namespace

EOSError::EOSError(int code) : KavrelException(MessageFor(code)), code_(code) {}

EOSError EOSError::FromLastError() {
  return EOSError(errno);
}

}  // namespace kavrel
