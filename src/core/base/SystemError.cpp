// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "base/SystemError.h"

#include <cstring>

namespace kavrel {
namespace {

// The message is built like EOSError's but joined by a space rather than a line break; with code 0
// the system text is left out of the message, though Reason() still returns it.
std::string MessageFor(int code, const std::string& systemText) {
  if (code == 0) return "A call to an OS function failed";
  return "System Error.  Code: " + std::to_string(code) + ". " + systemText;
}

}  // namespace

SystemError::SystemError(int code) : SystemError(code, std::strerror(code)) {}

SystemError::SystemError(int code, const std::string& systemText)
    : KavrelError(MessageFor(code, systemText)), code_(code), reason_(systemText) {}

}  // namespace kavrel
