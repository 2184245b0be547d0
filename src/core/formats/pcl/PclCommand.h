// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

namespace kavrel::pcl {

enum class CommandKind : std::uint8_t { TwoCharacter, Parameterised, FormFeed };

// One command of a PCL stream; a combined sequence ("ESC *b 2m 12W") gives one per parameter.
struct PclCommand {
  CommandKind Kind = CommandKind::Parameterised;
  char Parameterised = 0;
  // 0 where the sequence has none, as in ESC %-12345X.
  char Group = 0;
  // Upper case, whether it ended the sequence or not; for a two-character escape the character.
  char Letter = 0;
  std::int64_t Value = 0;
  // A sign before the value makes a cursor move relative.
  bool Signed = false;
  std::span<const std::uint8_t> Data;

  bool Is(char parameterised, char group, char letter) const {
    return Kind == CommandKind::Parameterised && Parameterised == parameterised && Group == group &&
           Letter == letter;
  }
};

}  // namespace kavrel::pcl
