// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/PclInterpreter.h"

#include <algorithm>
#include <string>

#include "formats/bmp/Bitmap.h"
#include "formats/pcl/EscapeReader.h"
#include "formats/pcl/NotPcl.h"
#include "formats/pcl/RowCompression.h"

namespace kavrel::pcl {
namespace {

// Every cursor position is kept in this unit. For example, 300 dpi rows map to 7200 / 300 = 24
// units each.
constexpr std::int64_t kUnitsPerInch = 7200;
constexpr std::int64_t kFarthestPosition = kUnitsPerInch * 100'000;
// Caps a block's NextRow however many rows are skipped or sent.
constexpr std::int64_t kFarthestRow = std::int64_t{1} << 40;
constexpr std::int64_t kDecipointsPerInch = 720;
// A row group holds at most one bitmap row's worth at the limit, however many planes it has.
constexpr std::uint64_t kGroupBytes = bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb) / 8;
// Room for the bits of every level an ink may have.
constexpr std::size_t kBitsPerInk = 8;

std::int64_t Position(std::int64_t position) {
  return std::clamp<std::int64_t>(position, 0, kFarthestPosition);
}

// Converts the value from the command's unit to 1/7200 inch. ESC *p300X at 300 units per inch
// gives 300 * 7200 / 300 = 7200, one inch. Signed values move relative to from, others are
// absolute. The clamp stops a large backward move at 0.
std::int64_t Moved(std::int64_t from, const PclCommand& command, std::int64_t unitsPerInch) {
  const std::int64_t distance = command.Value * kUnitsPerInch / unitsPerInch;
  return Position(command.Signed ? from + distance : distance);
}

}  // namespace

// A page end that comes before any raster is covered starts over. ESC E resets every setting,
// while a form feed or &l0H only ends the block and returns to the top. Once raster exists, any
// page end returns false. The Take handlers each test the command's own group and letter, so at
// most one of them acts.
bool PclInterpreter::Take(const PclCommand& command) {
  if (EndsPage(command)) {
    if (!page_.IsEmpty()) return false;
    if (command.Kind == CommandKind::TwoCharacter) {
      Reset();
    } else {
      EndRaster();
      cursorY_ = 0;
    }
    return true;
  }
  if (command.Kind != CommandKind::Parameterised) return true;
  TakeRaster(command);
  TakeTransfer(command);
  TakeSetting(command);
  TakeCursor(command);
  return true;
}

bool PclInterpreter::EndsPage(const PclCommand& command) {
  return (command.Kind == CommandKind::TwoCharacter && command.Letter == 'E') ||
         command.Kind == CommandKind::FormFeed || (command.Is('&', 'l', 'H') && command.Value == 0);
}

// Clears page_ along with every setting; Take calls this only while page_ is still empty.
void PclInterpreter::Reset() {
  *this = PclInterpreter();
}

void PclInterpreter::TakeRaster(const PclCommand& command) {
  if (command.Is('*', 'r', 'A')) StartRaster(command.Value);
  if (command.Is('*', 'r', 'B')) EndRaster();
  if (command.Is('*', 'r', 'C')) {
    EndRaster();
    compression_ = 0;
  }
  // The raster's shape is fixed while a block is in progress.
  if (block_) return;
  // A zero or negative width or height removes the limit rather than setting one.
  const std::optional<std::int64_t> size =
      command.Value > 0 ? std::optional(command.Value) : std::nullopt;
  if (command.Is('*', 'r', 'S')) width_ = size;
  if (command.Is('*', 'r', 'T')) height_ = size;
  // A plane count that ColourModel does not accept is ignored. An accepted count replaces any
  // model set by ESC *gW.
  if (command.Is('*', 'r', 'U') && ColourModel::IsPlaneCount(command.Value)) {
    planes_ = command.Value;
    configured_.reset();
  }
}

void PclInterpreter::TakeTransfer(const PclCommand& command) {
  if (command.Is('*', 'b', 'M')) compression_ = command.Value;
  if (command.Is('*', 'b', 'Y')) SkipRows(command.Value);
  if (command.Is('*', 'b', 'V')) Transfer(command.Data);
  if (command.Is('*', 'b', 'W')) {
    Transfer(command.Data);
    CompleteGroup();
  }
}

void PclInterpreter::TakeSetting(const PclCommand& command) {
  if (block_) return;
  // Resolutions outside 50 to 2400 are ignored, and so are unit counts outside 1 to 7200 below.
  if (command.Is('*', 't', 'R') && command.Value >= 50 && command.Value <= 2400) {
    resolution_ = static_cast<std::int32_t>(command.Value);
  }
  if (command.Is('*', 'g', 'W')) configured_ = ColourModel::FromConfiguration(command.Data);
  if (command.Is('&', 'u', 'D') && command.Value >= 1 && command.Value <= kUnitsPerInch) {
    unitsPerInch_ = command.Value;
  }
}

void PclInterpreter::TakeCursor(const PclCommand& command) {
  // The cursor cannot move inside a block; rows advance it through NextRow instead.
  if (block_) return;
  if (command.Is('*', 'p', 'X')) cursorX_ = Moved(cursorX_, command, unitsPerInch_);
  if (command.Is('*', 'p', 'Y')) cursorY_ = Moved(cursorY_, command, unitsPerInch_);
  if (command.Is('&', 'a', 'H')) cursorX_ = Moved(cursorX_, command, kDecipointsPerInch);
  if (command.Is('&', 'a', 'V')) cursorY_ = Moved(cursorY_, command, kDecipointsPerInch);
}

ColourModel PclInterpreter::CurrentModel() const {
  return configured_ ? *configured_ : ColourModel::FromPlanes(planes_, resolution_);
}

void PclInterpreter::StartRaster(std::int64_t mode) {
  if (block_) return;
  Block block{CurrentModel(), 0, 0, 0, 0, {}, {}};
  // Modes 1 and 3 start at the cursor, 0 and 2 at the left edge.
  if (mode == 1 || mode == 3) block.Left = cursorX_ * block.Model.ResolutionX() / kUnitsPerInch;
  // The top is always taken from the cursor, whatever the mode.
  block.NextRow = cursorY_ * block.Model.ResolutionY() / kUnitsPerInch;
  // Reserves kBitsPerInk seeds for each component, used or not, so SeedOf can index by Component *
  // 8 + Bit.
  for (std::size_t component = 0; component < block.Model.Components().size(); ++component) {
    const std::size_t capacity = SeedCapacity(block.Model, component);
    for (std::size_t bit = 0; bit < kBitsPerInk; ++bit) block.Seeds.emplace_back(capacity);
  }
  block.Planes.resize(block.Model.Slots().size());
  block_ = std::move(block);
}

// Splits kGroupBytes evenly over the slots. With a width set, the ink's pixels round up to bytes:
// a width of 1000 at scale 2 gives 500 pixels, so 63 bytes, unless the share is smaller.
std::size_t PclInterpreter::SeedCapacity(const ColourModel& model, std::size_t component) const {
  const std::uint64_t largest = kGroupBytes / model.Slots().size();
  if (!width_) return largest;
  const auto pixels = static_cast<std::uint64_t>(*width_ / model.ScaleX(component));
  return std::min(largest, (pixels + 7) / 8);
}

// Puts the cursor on the row after the block. NextRow 600 at 300 dpi gives 600 * 7200 / 300 =
// 14400, two inches down.
void PclInterpreter::EndRaster() {
  if (!block_) return;
  cursorY_ = Position(block_->NextRow * kUnitsPerInch / block_->Model.ResolutionY());
  block_.reset();
}

// Negative counts skip nothing. Outside a block only the cursor moves, at the group resolution of
// the current model.
void PclInterpreter::SkipRows(std::int64_t rows) {
  rows = std::max<std::int64_t>(rows, 0);
  if (!block_) {
    cursorY_ = Position(cursorY_ + rows * kUnitsPerInch / CurrentModel().GroupResolution());
    return;
  }
  // Planes already sent for the current group are abandoned. Cleared seeds make the next delta row
  // start from nothing.
  block_->Slot = 0;
  block_->NextRow = std::min(block_->NextRow + rows * block_->Model.GroupHeight(), kFarthestRow);
  for (SeedRow& seed : block_->Seeds) seed.Clear();
}

SeedRow& PclInterpreter::SeedOf(const PlaneSlot& slot) {
  return block_->Seeds[slot.Component * kBitsPerInk + slot.Bit];
}

// A transfer with no block open starts one at the left edge, as mode 0 does. The mode is checked
// on every transfer, so an unsupported mode throws at the first data, not when it is set.
void PclInterpreter::Transfer(std::span<const std::uint8_t> data) {
  if (!block_) StartRaster(0);
  if (!IsSupportedCompression(compression_)) {
    ThrowNotPcl("compression mode " + std::to_string(compression_));
  }
  Block& block = *block_;
  // Planes beyond the model's slot count are dropped until the group completes.
  if (block.Slot >= block.Model.Slots().size()) return;
  SeedRow& seed = SeedOf(block.Model.Slots()[block.Slot]);
  DecompressRow(compression_, data, seed);
  // The plane gets a copy because the seed stays live for the next row's delta.
  block.Planes[block.Slot].assign(seed.Bytes().begin(), seed.Bytes().end());
  ++block.Slot;
}

// Without ESC *rS, the width is the widest plane in pixels: bytes * 8 * the ink's horizontal
// scale.
std::int64_t PclInterpreter::GroupWidth() const {
  if (width_) return *width_;
  const Block& block = *block_;
  std::int64_t width = 0;
  for (std::size_t slot = 0; slot < block.Planes.size(); ++slot) {
    const auto bits = static_cast<std::int64_t>(block.Planes[slot].size() * 8);
    width = std::max(width, bits * block.Model.ScaleX(block.Model.Slots()[slot].Component));
  }
  return width;
}

void PclInterpreter::CompleteGroup() {
  // Planes a row leaves out are sent empty: a delta mode repeats them, the others clear them.
  while (block_->Slot < block_->Model.Slots().size()) Transfer({});
  Block& block = *block_;
  const GroupPlace place{block.Left, block.NextRow, GroupWidth()};
  // A model where zero is a colour counts as inked even when all bytes are zero.
  const bool inked =
      !block.Model.ZeroIsPaper() || std::ranges::any_of(block.Planes, [](const auto& plane) {
        return std::ranges::any_of(plane, [](std::uint8_t byte) { return byte != 0; });
      });
  // Groups past the height set by ESC *rT, or with no width, are not recorded, though they still
  // advance NextRow and Groups below.
  if ((!height_ || block.Groups < *height_) && place.Width > 0) {
    if (inked) {
      page_.Add(block.Model, place, block.Planes);
    } else {
      page_.Cover(block.Model, place);
    }
  }
  block.NextRow = std::min(block.NextRow + block.Model.GroupHeight(), kFarthestRow);
  ++block.Groups;
  block.Slot = 0;
}

}  // namespace kavrel::pcl
