// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrel {

// The program's one integer syntax, for number fields and series numbers alike: leading
// blanks, an optional "+" or "-", then decimal digits or hexadecimal digits after "$", "x",
// "X", "0x" or "0X". The whole text must match and the value must fit 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The same syntax with room for any value that fits 64 bits.
std::optional<std::int64_t> ParseInteger64(std::string_view text);

}  // namespace kavrel
