// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrel {

// What a dialog's number field holds when its dialog is confirmed: a value, a complaint to
// show under "Error", or, for an empty field, neither.
struct NumberFieldReading {
  std::optional<std::int32_t> Value;
  std::string Complaint;
};

// The number-field rule shared by the dialogs. Only the first 40 characters of the text
// count. The text is read in the program's integer syntax with room for 64 bits, of which
// the value keeps the low 32; anything else is "<text> is not a valid number".
NumberFieldReading ReadNumberField(std::string_view text);

}  // namespace kavrel
