// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/bmp/Bitmap.h"
#include "formats/pcl/ColourModel.h"

namespace kavrel::pcl {

class PagePalette;

// Where a row group lies on the page, in pixels of its model's finest resolution.
struct GroupPlace {
  std::int64_t Left = 0;
  std::int64_t Top = 0;
  std::int64_t Width = 0;
};

// One ink's bit planes for one row of a group, at the ink's own resolution.
struct InkRow {
  std::int64_t Scale = 1;
  std::vector<std::span<const std::uint8_t>> Planes;
};

// The row groups of one page as they arrive, and the bitmap of the area they cover. What it
// collects stays within the bitmap's limit: the covered area and the bytes held are refused
// beyond it, since the height is known only at the end.
class RasterPage {
 public:
  // Throws when the covered area or the bytes held pass the limit, or for a resolution other
  // than the page's first one.
  void Add(const ColourModel& model, GroupPlace place,
           std::span<const std::vector<std::uint8_t>> planes);
  // Extends the covered area by a group with no ink.
  void Cover(const ColourModel& model, GroupPlace place);
  bool IsEmpty() const { return !covered_; }
  // Throws when nothing was covered.
  bmp::Bitmap Render() const;

 private:
  struct Group {
    std::size_t Model = 0;
    GroupPlace Place;
    std::size_t FirstPlane = 0;
  };
  struct Plane {
    std::size_t Offset = 0;
    std::size_t Size = 0;
  };

  std::size_t ModelIndex(const ColourModel& model);
  void Hold(std::size_t bytes);
  Plane Store(std::span<const std::uint8_t> plane, std::size_t slot);
  std::span<const std::uint8_t> PlaneBytes(const Group& group, std::size_t slot) const;
  std::int64_t InkedWidth(const Group& group) const;
  // The planes of each ink that hold this row of the group.
  std::vector<InkRow> InkRows(const Group& group, std::int32_t row) const;
  void Paint(const Group& group, const PagePalette& palette, bmp::Bitmap& bitmap) const;

  std::vector<ColourModel> models_;
  std::vector<Group> groups_;
  std::vector<Plane> planes_;
  std::vector<std::uint8_t> bytes_;
  std::size_t held_ = 0;
  bool covered_ = false;
  std::int64_t left_ = 0;
  std::int64_t top_ = 0;
  std::int64_t right_ = 0;
  std::int64_t bottom_ = 0;
};

}  // namespace kavrel::pcl
