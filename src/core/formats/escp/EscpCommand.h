// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/escp/BitImageMode.h"

namespace kavrel::escp {

inline constexpr std::uint8_t kEscape = 0x1B;

enum class CommandKind {
  // CR, LF, VT, FF or HT.
  Motion,
  // ESC and one character, with its parameters.
  Escape,
  // ESC ( and one character, with the bytes its length counts.
  Extended,
  // ESC *, K, L, Y or Z: columns of dots.
  BitImage,
  // ESC .: rows of dots.
  Raster,
};

struct EscpCommand {
  CommandKind Kind = CommandKind::Motion;
  // The control character, or the character after ESC or after ESC (.
  std::uint8_t Code = 0;
  std::span<const std::uint8_t> Parameters;
  // What a bit image or a raster prints, as it came.
  std::span<const std::uint8_t> Data;
  // A bit image's density, whichever command gave it.
  BitImageMode Mode;
  std::uint16_t Columns = 0;
};

}  // namespace kavrel::escp
