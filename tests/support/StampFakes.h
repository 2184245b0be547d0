// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ports/LocaleFormats.h"
#include "ports/TextPainter.h"
#include "ports/WallClock.h"
#include "stamp/CompiledStamp.h"
#include "stamp/MessageStamp.h"

namespace kavrel::testing {

class FixedWallClock final : public WallClock {
 public:
  LocalDateTime Now() override { return now; }
  // Saturday 7 March 2026, 14:05:09.
  LocalDateTime now{2026, 3, 7, 6, 14, 5, 9};
};

// A font whose every character is 6 pixels wide. A line is drawn as its white cells with a
// black rule across them, and remembered.
class BlockTextPainter final : public TextPainter {
 public:
  static constexpr std::int32_t kCharacterWidth = 6;
  struct Line {
    std::int32_t x;
    std::int32_t y;
    std::string text;
    friend bool operator==(const Line&, const Line&) = default;
  };

  void UseFont(std::int32_t fontSize) override { cellHeight_ = std::max(fontSize, 1); }
  std::int32_t CellHeight() const override { return cellHeight_; }
  std::int32_t TextWidth(std::string_view text) const override {
    const auto characters = std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
    return static_cast<std::int32_t>(characters) * kCharacterWidth;
  }
  void DrawLine(bmp::Rgb32Image& image, std::int32_t x, std::int32_t y,
                std::string_view text) override {
    lines.push_back({x, y, std::string(text)});
    const std::int32_t right = std::min(x + TextWidth(text), image.Width);
    const std::int32_t bottom = std::min(y + cellHeight_, image.Height);
    for (std::int32_t row = std::max(y, 0); row < bottom; ++row) {
      for (std::int32_t column = std::max(x, 0); column < right; ++column) {
        image.At(column, row) =
            row == y + cellHeight_ / 2 ? bmp::MakeRgb(0, 0, 0) : bmp::MakeRgb(255, 255, 255);
      }
    }
  }

  std::vector<Line> lines;

 private:
  std::int32_t cellHeight_ = 1;
};

// A stamp in force, with the default regional formats, a block font and a fixed clock.
struct StampWorld {
  CompiledStamp stamp;
  FixedWallClock clock;
  BlockTextPainter painter;
  MessageStamp messageStamp{LocaleFormats{}, painter};

  std::string Draw(bmp::Bitmap& bitmap) { return messageStamp.Draw(stamp, bitmap, clock.now); }
};

}  // namespace kavrel::testing
