// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/PagePalette.h"

#include <algorithm>

namespace kavrel::pcl {
namespace {

constexpr std::size_t kLargestPalette = 256;

// Splits the packed colour into its three low bytes in the order the entry takes them, and sets
// the fourth byte to 0.
bmp::PaletteEntry EntryOf(bmp::Rgb colour) {
  return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour >> 16), 0};
}

// The levels of each ink for a combination, the first ink counting fastest.
std::vector<std::uint32_t> LevelsOf(const ColourModel& model, std::uint64_t combination) {
  std::vector<std::uint32_t> levels;
  for (const InkComponent& component : model.Components()) {
    levels.push_back(static_cast<std::uint32_t>(combination % component.Levels));
    combination /= component.Levels;
  }
  return levels;
}

// The inverse of LevelsOf, working from the last ink: {1, 2} gives 0 × 4 + 2 = 2, then 2 × 2 + 1 =
// 5. Levels above the top are held to it.
std::uint64_t CombinationOf(const ColourModel& model, std::span<const std::uint32_t> levels) {
  std::uint64_t combination = 0;
  for (std::size_t i = model.Components().size(); i-- > 0;) {
    const std::uint32_t count = model.Components()[i].Levels;
    combination = combination * count + std::min(levels[i], count - 1);
  }
  return combination;
}

std::uint16_t BitCountFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 16) return 4;
  return colours <= kLargestPalette ? 8 : 24;
}

}  // namespace

PagePalette::PagePalette(std::span<const ColourModel> models)
    : models_(models.begin(), models.end()) {
  // The list is kept only when every model can be listed and all the colours fit in 256 entries;
  // otherwise it is dropped.
  if (ListColours()) {
    bitCount_ = BitCountFor(entries_.size());
  } else {
    entries_.clear();
  }
  // Values are tabled only after bitCount_ and entries_ are settled, because ValueOf reads both. A
  // model whose Combinations() is 0 gets an empty table, and Value then computes its colours one
  // at a time.
  for (const ColourModel& model : models_) {
    std::vector<std::uint32_t> values;
    values.reserve(model.Combinations());
    for (std::uint64_t i = 0; i < model.Combinations(); ++i) {
      values.push_back(ValueOf(model.Colour(LevelsOf(model, i))));
    }
    values_.push_back(std::move(values));
  }
}

bool PagePalette::ListColours() {
  // White goes first, so the paper takes index 0.
  entries_.push_back(EntryOf(bmp::MakeRgb(255, 255, 255)));
  for (const ColourModel& model : models_) {
    if (model.Combinations() == 0) return false;
    for (std::uint64_t i = 0; i < model.Combinations(); ++i) {
      const bmp::PaletteEntry entry = EntryOf(model.Colour(LevelsOf(model, i)));
      if (std::ranges::find(entries_, entry) != entries_.end()) continue;
      // A 257th distinct colour makes the listing fail.
      if (entries_.size() == kLargestPalette) return false;
      entries_.push_back(entry);
    }
  }
  return true;
}

std::uint32_t PagePalette::ValueOf(bmp::Rgb colour) const {
  if (bitCount_ == 24) return colour & 0xFFFFFFu;
  const auto found = std::ranges::find(entries_, EntryOf(colour));
  return static_cast<std::uint32_t>(found - entries_.begin());
}

std::uint32_t PagePalette::Value(std::size_t model, std::span<const std::uint32_t> levels) const {
  const std::vector<std::uint32_t>& values = values_[model];
  // An empty table means the model had too many combinations to list, so the colour is worked out
  // from the levels directly.
  if (values.empty()) return ValueOf(models_[model].Colour(levels));
  return values[CombinationOf(models_[model], levels)];
}

}  // namespace kavrel::pcl
