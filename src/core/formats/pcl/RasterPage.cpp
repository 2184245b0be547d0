// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/RasterPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/pcl/NotPcl.h"
#include "formats/pcl/PagePalette.h"

namespace kavrel::pcl {
namespace {

// The bitmap's pixel limit, which the covered area may not pass.
constexpr std::uint64_t kLargestArea = bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb);
// What a page may hold: a byte a pixel of the largest area, several times what a full page of
// DeskJet inks takes, and little enough that no buffer grows near the bitmap's own size.
constexpr std::uint64_t kMostHeld = bmp::Bitmap::kMaxRgbBytes / 4;

// Converts dots per inch to pixels per metre; 300 dpi gives lround(300 * 10000 / 254) = 11811.
std::int32_t PelsPerMetre(std::int32_t dotsPerInch) {
  return static_cast<std::int32_t>(std::lround(dotsPerInch * 10000.0 / 254.0));
}

// Most inks print at the finest resolution: they spare the division.
std::int64_t InkX(const InkRow& ink, std::int64_t x) {
  return ink.Scale == 1 ? x : x / ink.Scale;
}

// Builds the level with bit n taken from plane n, reading bits most significant first. For inkX 10
// that is byte 1 with shift 5. Bytes past a plane's stored end read as 0, which makes up for Store
// dropping trailing zeros.
std::uint32_t LevelAt(const InkRow& ink, std::int64_t x) {
  const std::int64_t inkX = InkX(ink, x);
  const auto at = static_cast<std::size_t>(inkX / 8);
  const auto shift = static_cast<unsigned>(7 - inkX % 8);
  std::uint32_t level = 0;
  for (std::size_t bit = 0; bit < ink.Planes.size(); ++bit) {
    const auto plane = ink.Planes[bit];
    if (at < plane.size() && ((plane[at] >> shift) & 1) != 0) level |= 1u << bit;
  }
  return level;
}

// Whether every plane's byte that holds pixel x is 0, as most bytes of a page are.
bool IsBlankByte(const std::vector<InkRow>& inks, std::int64_t x) {
  return std::ranges::all_of(inks, [x](const InkRow& ink) {
    const auto at = static_cast<std::size_t>(InkX(ink, x) / 8);
    return std::ranges::all_of(ink.Planes,
                               [at](auto plane) { return at >= plane.size() || plane[at] == 0; });
  });
}

// The first pixel past x that another byte of some plane holds.
std::int64_t NextByte(const std::vector<InkRow>& inks, std::int64_t x) {
  // Takes the nearest byte boundary over all inks. At x = 5 with scales 1 and 2, the boundaries
  // are 8 and 16, so the result is 8.
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  for (const InkRow& ink : inks) {
    const std::int64_t span = 8 * ink.Scale;
    next = std::min(next, (x / span + 1) * span);
  }
  return next;
}

std::span<const std::uint8_t> WithoutTrailingZeros(std::span<const std::uint8_t> plane) {
  std::size_t size = plane.size();
  while (size > 0 && plane[size - 1] == 0) --size;
  return plane.first(size);
}

}  // namespace

// Equal models share one index, and that index is what PagePalette::Value receives. A new model
// must keep the first model's resolution, since the bitmap has a single resolution.
std::size_t RasterPage::ModelIndex(const ColourModel& model) {
  const auto found = std::ranges::find(models_, model);
  if (found != models_.end()) return static_cast<std::size_t>(found - models_.begin());
  if (!models_.empty() && (model.ResolutionX() != models_[0].ResolutionX() ||
                           model.ResolutionY() != models_[0].ResolutionY())) {
    ThrowNotPcl("raster blocks of different resolutions");
  }
  models_.push_back(model);
  return models_.size() - 1;
}

void RasterPage::Cover(const ColourModel& model, GroupPlace place) {
  // Registers the model even for a blank group, so the palette includes it.
  ModelIndex(model);
  const std::int64_t right = place.Left + place.Width;
  const std::int64_t bottom = place.Top + model.GroupHeight();
  // Grows the bounding box of every group covered so far, in pixels. The first group sets it
  // outright.
  left_ = covered_ ? std::min(left_, place.Left) : place.Left;
  top_ = covered_ ? std::min(top_, place.Top) : place.Top;
  right_ = covered_ ? std::max(right_, right) : right;
  bottom_ = covered_ ? std::max(bottom_, bottom) : bottom;
  covered_ = true;
  // Computes the area after updating the box, so the check covers the union of all groups.
  const auto area =
      static_cast<std::uint64_t>(right_ - left_) * static_cast<std::uint64_t>(bottom_ - top_);
  if (area > kLargestArea) ThrowNotPcl("image too large");
}

// Counts stored bytes and bookkeeping alike, and throws once the total passes kMostHeld.
void RasterPage::Hold(std::size_t bytes) {
  held_ += bytes;
  if (held_ > kMostHeld) ThrowNotPcl("image too large");
}

RasterPage::Plane RasterPage::Store(std::span<const std::uint8_t> plane, std::size_t slot) {
  const auto inked = WithoutTrailingZeros(plane);
  // A delta row often repeats the row before: it shares its bytes.
  if (!groups_.empty() && slot < models_[groups_.back().Model].Slots().size()) {
    const Plane before = planes_[groups_.back().FirstPlane + slot];
    if (std::ranges::equal(inked, std::span(bytes_).subspan(before.Offset, before.Size))) {
      return before;
    }
  }
  // Only bytes that are actually appended count against the limit; a shared plane costs nothing.
  Hold(inked.size());
  const Plane stored{bytes_.size(), inked.size()};
  bytes_.insert(bytes_.end(), inked.begin(), inked.end());
  return stored;
}

void RasterPage::Add(const ColourModel& model, GroupPlace place,
                     std::span<const std::vector<std::uint8_t>> planes) {
  // Covers first, so an oversized area throws before anything is stored.
  Cover(model, place);
  Hold(sizeof(Group) + planes.size() * sizeof(Plane));
  // FirstPlane is the index the first slot's record will take once it is pushed below.
  const Group group{ModelIndex(model), place, planes_.size()};
  for (std::size_t slot = 0; slot < planes.size(); ++slot) {
    const Plane plane = Store(planes[slot], slot);
    planes_.push_back(plane);
  }
  groups_.push_back(group);
}

std::span<const std::uint8_t> RasterPage::PlaneBytes(const Group& group, std::size_t slot) const {
  const Plane plane = planes_[group.FirstPlane + slot];
  return std::span(bytes_).subspan(plane.Offset, plane.Size);
}

// Widest stored plane in pixels, capped at the group's width. Since trailing zeros are dropped,
// every plane is zero past it.
std::int64_t RasterPage::InkedWidth(const Group& group) const {
  const ColourModel& model = models_[group.Model];
  std::int64_t width = 0;
  for (std::size_t slot = 0; slot < model.Slots().size(); ++slot) {
    const auto size = static_cast<std::int64_t>(PlaneBytes(group, slot).size());
    width = std::max(width, size * 8 * model.ScaleX(model.Slots()[slot].Component));
  }
  return std::min(width, group.Place.Width);
}

std::vector<InkRow> RasterPage::InkRows(const Group& group, std::int32_t row) const {
  const ColourModel& model = models_[group.Model];
  std::vector<InkRow> inks;
  for (std::size_t component = 0; component < model.Components().size(); ++component) {
    InkRow ink{model.ScaleX(component), {}};
    // The vertical scale picks the ink row: at scale 2, group rows 0 and 1 both read ink row 0.
    const std::int32_t inkRow = row / model.ScaleY(component);
    for (std::uint8_t bit = 0; bit < model.Bits(component); ++bit) {
      ink.Planes.push_back(PlaneBytes(group, model.SlotOf(component, inkRow, bit)));
    }
    inks.push_back(std::move(ink));
  }
  return inks;
}

void RasterPage::Paint(const Group& group, const PagePalette& palette, bmp::Bitmap& bitmap) const {
  const ColourModel& model = models_[group.Model];
  std::vector<std::uint32_t> levels(model.Components().size());
  // Where the planes hold no bytes every level is 0: white paper under inks, black for RGB.
  const std::uint32_t blank = palette.Value(group.Model, levels);
  const bool blankIsPaper = model.ZeroIsPaper();
  const std::int64_t inkedWidth = InkedWidth(group);
  // Where zero is paper, pixels past the inked width are left as they are. Other models paint
  // blank up to the full width.
  const std::int64_t width = blankIsPaper ? inkedWidth : group.Place.Width;
  for (std::int32_t row = 0; row < model.GroupHeight(); ++row) {
    // Fits in int32 because Cover kept the area within the bitmap's limit.
    const auto y = static_cast<std::int32_t>(group.Place.Top + row - top_);
    const std::vector<InkRow> inks = InkRows(group, row);
    for (std::int64_t x = 0; x < width;) {
      if (blankIsPaper && x < inkedWidth && IsBlankByte(inks, x)) {
        x = NextByte(inks, x);
        continue;
      }
      std::uint32_t value = blank;
      if (x < inkedWidth) {
        for (std::size_t ink = 0; ink < inks.size(); ++ink) levels[ink] = LevelAt(inks[ink], x);
        value = palette.Value(group.Model, levels);
      }
      // Paper-coloured pixels are not written, so ink from an earlier overlapping group stays.
      // Other models overwrite every pixel.
      if (!blankIsPaper || value != blank) {
        bitmap.SetPixelValue(static_cast<std::int32_t>(group.Place.Left + x - left_), y, value);
      }
      ++x;
    }
  }
}

// All models share the first model's resolution, which ModelIndex enforces. The bitmap spans the
// covered box.
bmp::Bitmap RasterPage::Render() const {
  if (!covered_) ThrowNotPcl("no raster graphics");
  const PagePalette palette(models_);
  bmp::HeaderForm form;
  form.XPelsPerMeter = PelsPerMetre(models_[0].ResolutionX());
  form.YPelsPerMeter = PelsPerMetre(models_[0].ResolutionY());
  bmp::Bitmap bitmap(right_ - left_, bottom_ - top_, palette.BitCount(), palette.Entries(),
                     bmp::ChannelMasks::Default(palette.BitCount()), form);
  if (palette.BitCount() == 24) {
    // Only 24-bit pixels are filled with 0xFF here, making them white; palette bitmaps are left as
    // constructed.
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) std::ranges::fill(bitmap.Row(y), 0xFF);
  }
  // Groups are painted in arrival order, so later ones draw over earlier ones.
  for (const Group& group : groups_) Paint(group, palette, bitmap);
  return bitmap;
}

}  // namespace kavrel::pcl
