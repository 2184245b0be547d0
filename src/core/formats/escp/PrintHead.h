// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/escp/BandSink.h"
#include "formats/escp/EscpCommand.h"

namespace kavrel::escp {

// 9-pin printers count feeds in 1/216 inch and print 8-dot columns 1/72 inch apart; 24-pin and
// ESC/P 2 printers count in 1/180 inch and space 8-dot columns 1/60 inch.
enum class PinCount { Nine, TwentyFour };

// Follows the head and the paper through the commands and hands each band of graphics, where
// it lands, to the sink. Text prints nothing.
class PrintHead {
 public:
  PrintHead(PinCount pins, BandSink& sink);

  void Execute(const EscpCommand& command);

 private:
  void Move(std::uint8_t code);
  void Escape(std::uint8_t code, std::span<const std::uint8_t> parameters);
  void Space(std::uint8_t code, std::uint8_t count);
  void Place(std::uint8_t code, std::span<const std::uint8_t> parameters);
  void Extended(std::uint8_t code, std::span<const std::uint8_t> parameters);
  void PrintBitImage(const EscpCommand& command);
  void PrintRaster(const EscpCommand& command);
  void Reset();
  void NewLine();
  void FormFeed();
  void Tab();
  void SetTabs(std::span<const std::uint8_t> columns);
  void SetPageLength(std::span<const std::uint8_t> parameters);
  void SetUnit(std::span<const std::uint8_t> parameters);
  void SetColour(std::uint8_t colour);
  std::int64_t FeedStep() const;
  std::int64_t VerticalUnit() const;

  PinCount pins_;
  BandSink& sink_;
  std::int64_t x_ = 0;
  std::int64_t y_ = 0;
  std::int64_t pageTop_ = 0;
  std::int64_t pageLength_ = 0;
  std::int64_t lineSpacing_ = 0;
  std::int64_t leftMargin_ = 0;
  std::int64_t pitch_ = 0;
  // Set by ESC ( U; each command has its own unit until then.
  std::optional<std::int64_t> verticalUnit_;
  std::optional<std::int64_t> horizontalUnit_;
  std::uint8_t inks_ = kBlack;
  // From the left margin.
  std::vector<std::int64_t> tabs_;
};

}  // namespace kavrel::escp
