// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/ColourModel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "formats/pcl/NotPcl.h"

namespace kavrel::pcl {
namespace {

// FromConfiguration rejects any configured resolution above this, across or down.
constexpr std::int32_t kFinestResolution = 2400;
// DeskJets print two to four levels an ink; more would only multiply the planes.
constexpr std::uint32_t kMostLevels = 16;
// More would mean dozens of planes a row: no printer asks for it.
constexpr std::int32_t kLargestScale = 8;
// Combinations() returns 0 above this product, which makes PagePalette work colour by colour
// instead of listing them.
constexpr std::uint64_t kMostListedCombinations = 4096;
// The configuration starts with a format byte and an ink count, then holds six bytes per ink: the
// horizontal resolution, the vertical resolution and the level count, each a big-endian 16-bit
// value.
constexpr std::size_t kFieldsAt = 2;
constexpr std::size_t kFieldBytes = 6;

// Negative counts name subtractive inks and positive ones RGB. 1 and -1 both mean black, and 4 and
// -4 the same four inks. Any other count yields no inks, which callers take to mean unsupported.
std::vector<Ink> InksOf(std::int64_t count) {
  switch (count) {
    case 1:
    case -1:
      return {Ink::Black};
    case 3:
      return {Ink::Red, Ink::Green, Ink::Blue};
    case -3:
      return {Ink::Cyan, Ink::Magenta, Ink::Yellow};
    case 4:
    case -4:
      return {Ink::Black, Ink::Cyan, Ink::Magenta, Ink::Yellow};
    default:
      return {};
  }
}

// The caller must make sure at + 1 lies inside data; FromConfiguration's exact length check does
// this.
std::int32_t BigEndian16(std::span<const std::uint8_t> data, std::size_t at) {
  return data[at] << 8 | data[at + 1];
}

// Gives the bits needed for the level numbers 0 to levels - 1: 2 levels take 1 bit, 3 or 4 take 2,
// and 16 take 4.
std::uint8_t BitsFor(std::uint32_t levels) {
  return static_cast<std::uint8_t>(std::bit_width(levels - 1));
}

// part must divide whole and leave a ratio of at most kLargestScale. So 300 into 600 passes, while
// 75 into 1200 fails because the ratio is 16.
bool Divides(std::int32_t part, std::int32_t whole) {
  return whole % part == 0 && whole / part <= kLargestScale;
}

// The share of light an ink at this level lets through.
double Transmitted(std::uint32_t level, std::uint32_t levels) {
  // Level 0 lets all the light through and the top level none. With 4 levels, 0, 1, 2 and 3 give
  // 1, 2/3, 1/3 and 0, and any level above the top is held to it.
  return 1.0 - static_cast<double>(std::min(level, levels - 1)) / (levels - 1);
}

std::uint8_t Channel(double light) {
  return static_cast<std::uint8_t>(std::lround(255.0 * light));
}

}  // namespace

bool ColourModel::IsPlaneCount(std::int64_t planes) {
  return !InksOf(planes).empty();
}

ColourModel ColourModel::FromPlanes(std::int64_t planes, std::int32_t resolution) {
  std::vector<InkComponent> components;
  for (const Ink ink : InksOf(planes)) {
    components.push_back({ink, 2, resolution, resolution});
  }
  return ColourModel(std::move(components));
}

ColourModel ColourModel::FromConfiguration(std::span<const std::uint8_t> data) {
  if (data.size() < kFieldsAt || data[0] != 2) ThrowNotPcl("unsupported raster configuration");
  // Configured planes are the DeskJets' inks, never RGB.
  const std::vector<Ink> inks = InksOf(data[1] == 3 ? -3 : data[1]);
  // The length must match the ink count exactly: four inks need 2 + 6 × 4 = 26 bytes, and one byte
  // more or fewer throws.
  if (inks.empty() || data.size() != kFieldsAt + kFieldBytes * inks.size()) {
    ThrowNotPcl("unsupported raster configuration");
  }
  std::vector<InkComponent> components;
  for (std::size_t i = 0; i < inks.size(); ++i) {
    const std::size_t at = kFieldsAt + kFieldBytes * i;
    const InkComponent component{inks[i], static_cast<std::uint32_t>(BigEndian16(data, at + 4)),
                                 BigEndian16(data, at), BigEndian16(data, at + 2)};
    // Levels run from 2 to kMostLevels and resolutions from 1 to kFinestResolution. This keeps
    // Divides away from a zero divisor and BitsFor at 4 bits or fewer.
    if (component.Levels < 2 || component.Levels > kMostLevels || component.Horizontal < 1 ||
        component.Horizontal > kFinestResolution || component.Vertical < 1 ||
        component.Vertical > kFinestResolution) {
      ThrowNotPcl("unsupported raster configuration");
    }
    components.push_back(component);
  }
  return ColourModel(std::move(components));
}

ColourModel::ColourModel(std::vector<InkComponent> components)
    : components_(std::move(components)) {
  // The overall grid is the finest ink across and down, and a row group uses the coarsest vertical
  // resolution.
  for (const InkComponent& component : components_) {
    resolutionX_ = std::max(resolutionX_, component.Horizontal);
    resolutionY_ = std::max(resolutionY_, component.Vertical);
  }
  groupResolution_ = resolutionY_;
  for (const InkComponent& component : components_) {
    groupResolution_ = std::min(groupResolution_, component.Vertical);
  }
  for (std::size_t i = 0; i < components_.size(); ++i) {
    const InkComponent& component = components_[i];
    // Every ink must tile the finest grid by a whole scale of at most kLargestScale, and the group
    // resolution must divide each ink's rows. For inks at 300 and 600 down, resolutionY is 600 and
    // the group is 300, so the 600 ink has 2 rows per group and the 300 ink has 1.
    if (!Divides(component.Horizontal, resolutionX_) ||
        !Divides(component.Vertical, resolutionY_) ||
        !Divides(groupResolution_, component.Vertical)) {
      ThrowNotPcl("unsupported raster configuration");
    }
    // Slots are laid out ink by ink, then by row within the group, then by bit, which is the order
    // SlotOf uses. For an ink with 2 bits, row 1 bit 0 sits at first + 1 × 2 + 0.
    firstSlots_.push_back(slots_.size());
    const auto rows = static_cast<std::uint8_t>(component.Vertical / groupResolution_);
    for (std::uint8_t row = 0; row < rows; ++row) {
      for (std::uint8_t bit = 0; bit < BitsFor(component.Levels); ++bit) {
        slots_.push_back({static_cast<std::uint8_t>(i), row, bit});
      }
    }
  }
}

std::int32_t ColourModel::ScaleX(std::size_t component) const {
  return resolutionX_ / components_[component].Horizontal;
}

std::int32_t ColourModel::ScaleY(std::size_t component) const {
  return resolutionY_ / components_[component].Vertical;
}

std::size_t ColourModel::SlotOf(std::size_t component, std::int32_t row, std::uint8_t bit) const {
  return firstSlots_[component] + static_cast<std::size_t>(row) * Bits(component) + bit;
}

std::uint8_t ColourModel::Bits(std::size_t component) const {
  return BitsFor(components_[component].Levels);
}

bool ColourModel::ZeroIsPaper() const {
  // All levels are zero, one for each ink.
  const std::vector<std::uint32_t> zeros(components_.size());
  return Colour(zeros) == bmp::MakeRgb(255, 255, 255);
}

std::uint64_t ColourModel::Combinations() const {
  std::uint64_t combinations = 1;
  for (const InkComponent& component : components_) {
    // Each count is at most 16 and the product is checked after every step, so it stops far short
    // of overflow.
    combinations *= component.Levels;
    if (combinations > kMostListedCombinations) return 0;
  }
  return combinations;
}

bmp::Rgb ColourModel::Colour(std::span<const std::uint32_t> levels) const {
  // Starts from white and multiplies in each ink's share of light. An ink dims its own channel and
  // black dims all three. An RGB plane at its top level passes its channel and at 0 blocks it, so
  // all-zero RGB planes give black.
  double light[3] = {1.0, 1.0, 1.0};
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // levels must hold one entry for each component.
    const double through = Transmitted(levels[i], components_[i].Levels);
    switch (components_[i].Colour) {
      case Ink::Black:
        for (double& channel : light) channel *= through;
        break;
      case Ink::Cyan:
        light[0] *= through;
        break;
      case Ink::Magenta:
        light[1] *= through;
        break;
      case Ink::Yellow:
        light[2] *= through;
        break;
      case Ink::Red:
        light[0] *= 1.0 - through;
        break;
      case Ink::Green:
        light[1] *= 1.0 - through;
        break;
      case Ink::Blue:
        light[2] *= 1.0 - through;
        break;
    }
  }
  return bmp::MakeRgb(Channel(light[0]), Channel(light[1]), Channel(light[2]));
}

}  // namespace kavrel::pcl
