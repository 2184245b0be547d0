// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "formats/pcl/ColourModel.h"
#include "formats/pcl/PclCommand.h"
#include "formats/pcl/RasterPage.h"
#include "formats/pcl/SeedRow.h"

namespace kavrel::pcl {

// Follows the commands that place and fill raster graphics on the first page that has any,
// and collects its row groups. Other commands pass without effect.
class PclInterpreter {
 public:
  // False once the page with raster graphics has ended: what follows is another page.
  bool Take(const PclCommand& command);
  const RasterPage& Page() const { return page_; }

 private:
  // A raster block in progress, from its start to its end.
  struct Block {
    ColourModel Model;
    std::int64_t Left = 0;
    std::int64_t NextRow = 0;
    std::int64_t Groups = 0;
    std::size_t Slot = 0;
    std::vector<SeedRow> Seeds;
    std::vector<std::vector<std::uint8_t>> Planes;
  };

  bool TakeTwoCharacter(const PclCommand& command);
  void TakeRaster(const PclCommand& command);
  void TakeTransfer(const PclCommand& command);
  void TakeSetting(const PclCommand& command);
  void TakeCursor(const PclCommand& command);
  bool EndsPage(const PclCommand& command);
  void Reset();
  ColourModel CurrentModel() const;
  void StartRaster(std::int64_t mode);
  // The bytes a plane of the ink holds: the raster width's, else a share of the limit's.
  std::size_t SeedCapacity(const ColourModel& model, std::size_t component) const;
  void EndRaster();
  void SkipRows(std::int64_t rows);
  void Transfer(std::span<const std::uint8_t> data);
  void CompleteGroup();
  SeedRow& SeedOf(const PlaneSlot& slot);
  std::int64_t GroupWidth() const;

  RasterPage page_;
  std::int32_t resolution_ = 75;
  std::int64_t planes_ = 1;
  std::optional<ColourModel> configured_;
  std::optional<std::int64_t> width_;
  std::optional<std::int64_t> height_;
  std::int64_t compression_ = 0;
  std::int64_t unitsPerInch_ = 300;
  // In 1/7200 inch, which every resolution and unit of measure divides.
  std::int64_t cursorX_ = 0;
  std::int64_t cursorY_ = 0;
  std::optional<Block> block_;
};

}  // namespace kavrel::pcl
