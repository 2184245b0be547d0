// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "formats/bmp/Rgb32Image.h"

namespace kavrel::pcl {

// Inks take light away from white paper; the RGB planes of ESC *r3U give it, black paper
// being their 0.
enum class Ink : std::uint8_t { Black, Cyan, Magenta, Yellow, Red, Green, Blue };

// One ink of the raster: how many levels it prints and at what resolution.
struct InkComponent {
  Ink Colour = Ink::Black;
  std::uint32_t Levels = 2;
  std::int32_t Horizontal = 75;
  std::int32_t Vertical = 75;

  friend bool operator==(const InkComponent&, const InkComponent&) = default;
};

// Which bit of which ink, and which of its rows in a row group, one plane transfer carries.
struct PlaneSlot {
  std::uint8_t Component = 0;
  std::uint8_t Row = 0;
  std::uint8_t Bit = 0;

  friend bool operator==(const PlaneSlot&, const PlaneSlot&) = default;
};

// How the planes of a raster row make colours: from the number of planes (ESC *r#U) or from
// Configure Raster Data (ESC *g#W). Inks of a coarser resolution than the finest one cover
// several pixels of it; a row group is one row at the coarsest vertical resolution and holds
// every plane of every ink for it.
class ColourModel {
 public:
  // 1 plane is black, -3 are cyan, magenta and yellow, 3 red, green and blue, 4 and -4 black,
  // cyan, magenta and yellow, as the DeskJet 500C and later ones read them.
  static bool IsPlaneCount(std::int64_t planes);
  static ColourModel FromPlanes(std::int64_t planes, std::int32_t resolution);
  // Throws for a configuration it cannot draw.
  static ColourModel FromConfiguration(std::span<const std::uint8_t> data);

  const std::vector<InkComponent>& Components() const { return components_; }
  const std::vector<PlaneSlot>& Slots() const { return slots_; }
  std::int32_t ResolutionX() const { return resolutionX_; }
  std::int32_t ResolutionY() const { return resolutionY_; }
  // The coarsest vertical resolution: that of a row group.
  std::int32_t GroupResolution() const { return groupResolution_; }
  std::int32_t GroupHeight() const { return resolutionY_ / groupResolution_; }
  // Pixels of the finest resolution one pixel of the ink covers, across and down.
  std::int32_t ScaleX(std::size_t component) const;
  std::int32_t ScaleY(std::size_t component) const;
  // Where the plane transfer of this bit of this ink's row in the group comes.
  std::size_t SlotOf(std::size_t component, std::int32_t row, std::uint8_t bit) const;
  std::uint8_t Bits(std::size_t component) const;
  // Whether planes of zeros leave the paper white, as inks do and RGB planes do not.
  bool ZeroIsPaper() const;

  // Every combination of levels, the first ink's level counting fastest; 0 when there are
  // too many to list.
  std::uint64_t Combinations() const;
  bmp::Rgb Colour(std::span<const std::uint32_t> levels) const;

  friend bool operator==(const ColourModel&, const ColourModel&) = default;

 private:
  explicit ColourModel(std::vector<InkComponent> components);

  std::vector<InkComponent> components_;
  std::vector<PlaneSlot> slots_;
  std::vector<std::size_t> firstSlots_;
  std::int32_t resolutionX_ = 0;
  std::int32_t resolutionY_ = 0;
  std::int32_t groupResolution_ = 0;
};

}  // namespace kavrel::pcl
