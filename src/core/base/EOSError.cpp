// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/EOSError.h"

#include <cerrno>
#include <cstring>

namespace kavrel {
namespace {

// Code 0 drops the system text altogether; any other code gives, for example, "System Error.
// Code: 2.\r\n" followed by the text.
std::string MessageFor(int code, const std::string& systemText) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ".\r\n" + systemText;
}

}  // namespace

EOSError::EOSError(int code) : EOSError(code, std::strerror(code)) {}

EOSError::EOSError(int code, const std::string& systemText)
    : KavrelException(MessageFor(code, systemText)), code_(code) {}

// Reads errno when called, so it must follow the failing call before anything else can change
// errno.
EOSError EOSError::FromLastError() {
  return EOSError(errno);
}

}  // namespace kavrel
