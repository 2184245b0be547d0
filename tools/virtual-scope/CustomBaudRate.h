// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

// Sets a line speed that has no POSIX Bnnn constant (Linux termios2), leaving the rest
// of the terminal attributes alone; throws std::system_error.
void ApplyCustomBaudRate(int fd, std::uint32_t baud);
