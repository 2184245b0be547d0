// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <system_error>

namespace kavrel {

// The refusal of a pipe, a device or a socket as a target: its reader could hold a write for
// good or take the hardcopy, and the system has no error number that says so.
std::error_code NotRegularFile();

}  // namespace kavrel
