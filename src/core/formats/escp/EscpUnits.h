// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel::escp {

// Positions on the page count in a unit every step the printers take is a whole number of:
// 1/216 inch (9-pin feeds), 1/3600 inch (ESC/P 2 units) and every dot density.
inline constexpr std::int64_t kUnitsPerInch = 43200;

// count steps of 1/perInch inch; perInch divides kUnitsPerInch.
constexpr std::int64_t Steps(std::int64_t count, std::int64_t perInch) {
  return count * (kUnitsPerInch / perInch);
}

}  // namespace kavrel::escp
