// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SystemError.h"

#include <cerrno>
#include <string>
#include <system_error>

void ThrowSystemError(std::string_view what) {
  // errno is read here, so this must be called right after the failing call, before anything else
  // can change errno.
  ThrowSystemError(errno, what);
}

void ThrowSystemError(int errorNumber, std::string_view what) {
  // With generic_category, callers can compare code() with std::errc values, and what() includes
  // the given text.
  throw std::system_error(errorNumber, std::generic_category(), std::string(what));
}
