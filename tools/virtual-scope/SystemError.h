// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string_view>

// Every failing POSIX call is reported as std::system_error naming the operation, so the
// program can print one clear message and choose its exit code by exception type.
[[noreturn]] void ThrowSystemError(std::string_view what);
[[noreturn]] void ThrowSystemError(int errorNumber, std::string_view what);
