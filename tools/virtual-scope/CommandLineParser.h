// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "ScopeOptions.h"

// Turns virtual-scope's arguments (without the program name) into ScopeOptions.
// Options take their value as the next argument or after '='; "--" ends the options.
class CommandLineParser {
 public:
  explicit CommandLineParser(std::span<const std::string_view> arguments) noexcept
      : arguments_(arguments) {}

  // Throws std::invalid_argument with a message meant for the user.
  ScopeOptions Parse();

  static std::string_view Usage() noexcept;

 private:
  void ParseOption(std::string_view argument);
  std::string_view TakeValue(std::string_view option);
  bool WasGiven(std::string_view option) const;
  void Validate() const;

  std::span<const std::string_view> arguments_;
  std::size_t next_ = 0;
  std::vector<std::string_view> given_;
  ScopeOptions options_;
};
