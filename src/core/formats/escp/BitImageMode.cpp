// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/BitImageMode.h"

#include <array>

namespace kavrel::escp {
namespace {

struct ModeEntry {
  std::uint8_t Mode;
  BitImageMode Density;
};

// 5 and 7 are the 9-pin plotter densities; 2, 40 and 73 print no two adjacent dots in a row.
constexpr std::array kModes = {
    ModeEntry{0, {60, 8}},    ModeEntry{1, {120, 8}},   ModeEntry{2, {120, 8}},
    ModeEntry{3, {240, 8}},   ModeEntry{4, {80, 8}},    ModeEntry{5, {72, 8}},
    ModeEntry{6, {90, 8}},    ModeEntry{7, {144, 8}},   ModeEntry{32, {60, 24}},
    ModeEntry{33, {120, 24}}, ModeEntry{38, {90, 24}},  ModeEntry{39, {180, 24}},
    ModeEntry{40, {360, 24}}, ModeEntry{64, {60, 48}},  ModeEntry{65, {120, 48}},
    ModeEntry{70, {90, 48}},  ModeEntry{71, {180, 48}}, ModeEntry{72, {360, 48}},
    ModeEntry{73, {360, 48}},
};

}  // namespace

std::optional<BitImageMode> FindBitImageMode(std::uint8_t mode) {
  for (const ModeEntry& entry : kModes) {
    if (entry.Mode == mode) return entry.Density;
  }
  return std::nullopt;
}

}  // namespace kavrel::escp
