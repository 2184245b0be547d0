// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/HpglFormat.h"

#include <algorithm>
#include <array>

#include "formats/hpgl/InstructionReader.h"
#include "formats/hpgl/PlotInterpreter.h"

namespace kavrel::hpgl {
namespace {

constexpr std::array kOpeners{
    Mnemonic("IN"), Mnemonic("DF"), Mnemonic("SP"), Mnemonic("PU"), Mnemonic("PD"), Mnemonic("PA"),
    Mnemonic("PR"), Mnemonic("IP"), Mnemonic("IR"), Mnemonic("SC"), Mnemonic("IW"), Mnemonic("RO"),
    Mnemonic("LT"), Mnemonic("VS"), Mnemonic("PS"), Mnemonic("BP"), Mnemonic("CO"), Mnemonic("NP"),
    Mnemonic("PC"), Mnemonic("PW"), Mnemonic("WU"), Mnemonic("SI"), Mnemonic("SR"), Mnemonic("DT"),
    Mnemonic("CS"), Mnemonic("CA"), Mnemonic("PG"), Mnemonic("AF"), Mnemonic("OI"), Mnemonic("OS"),
};

// Their parameters are text or encoded data, which the check cannot judge.
constexpr std::array kTextual{Mnemonic("LB"), Mnemonic("PE"), Mnemonic("DT"), Mnemonic("CO"),
                              Mnemonic("SM"), Mnemonic("BL"), Mnemonic("WD")};

// Enough well-formed instructions in a row that text or binary data is not taken for a plot.
constexpr int kInstructionsChecked = 4;

bool Contains(std::span<const int> set, int mnemonic) {
  return std::ranges::find(set, mnemonic) != set.end();
}

}  // namespace

bool IsHpgl(std::span<const std::uint8_t> bytes) {
  InstructionReader reader(bytes);
  std::optional<int> mnemonic = reader.NextMnemonic();
  if (!mnemonic || reader.SkippedNoise() || !Contains(kOpeners, *mnemonic)) return false;
  for (int checked = 0; checked < kInstructionsChecked; ++checked) {
    if (Contains(kTextual, *mnemonic)) return true;
    while (reader.Number()) {
    }
    if (!reader.SkipRest()) return false;
    mnemonic = reader.NextMnemonic();
    if (!mnemonic) return true;
    if (reader.SkippedNoise()) return false;
  }
  return true;
}

Plot ParseHpgl(std::span<const std::uint8_t> bytes) {
  return PlotInterpreter(bytes).Run();
}

}  // namespace kavrel::hpgl
