// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>

namespace kavrel::escp {

// One density of ESC *: columns per inch across, dots per column down.
struct BitImageMode {
  std::uint16_t ColumnsPerInch = 0;
  std::uint8_t Dots = 0;

  std::uint8_t BytesPerColumn() const { return Dots / 8; }
};

// The 8-, 24- and 48-dot densities; nothing for a mode no printer has, whose data length is
// then unknown.
std::optional<BitImageMode> FindBitImageMode(std::uint8_t mode);

}  // namespace kavrel::escp
