// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrel {

// The longest markup in bytes, as the settings keep it.
inline constexpr std::size_t kLongestMarkup = 255;

// The date and time stamp drawn onto a hardcopy: whether it is on, where, how large, and its
// markup (UTF-8). No field is range-checked: what the user typed is kept.
struct StampSettings {
  bool Enabled = false;
  std::int32_t PosX = 200;
  std::int32_t PosY = 10;
  std::int32_t FontSize = 10;
  std::string Markup = "~d ~t";

  friend bool operator==(const StampSettings&, const StampSettings&) = default;
};

// The text cut to kLongestMarkup bytes without splitting a character: one that would not fit
// whole is left out whole.
std::string FittingMarkup(std::string_view text);

}  // namespace kavrel
