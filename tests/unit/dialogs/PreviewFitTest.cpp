// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "dialogs/PreviewFit.h"

namespace kavrel {
namespace {

// Checks FitPreview, which scales a picture into a preview area keeping its proportions, centres
// it, and gives no rectangle for a zero or negative picture size. An empty area gives an empty
// rectangle at its origin. kMost, the largest 32-bit value, shows that an extreme ratio shrinks
// the short side to zero without overflow.
constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();

TEST(PreviewFitTest, PicturesKeepTheirProportionsAndAreCentred) {
  struct Case {
    PreviewRect area;
    std::int32_t width;
    std::int32_t height;
    std::optional<PreviewRect> expected;
  };
  // 100 x 200 in 160 x 120: the height limits, so the width is 120 * 100 / 200 = 60 and the left
  // edge is 4 + (160 - 60) / 2 = 54. kMost by 1 fills the width, and its height 0 is centred at
  // 120 / 2 = 60.
  const Case cases[] = {
      {{4, 6, 160, 120}, 640, 480, PreviewRect{4, 6, 160, 120}},
      {{4, 6, 160, 120}, 100, 200, PreviewRect{54, 6, 60, 120}},
      // 81 / 2 rounds toward zero.
      {{4, 6, 160, 121}, 400, 100, PreviewRect{4, 46, 160, 40}},
      {{0, 0, 160, 120}, 1, 1, PreviewRect{20, 0, 120, 120}},
      {{0, 0, 160, 120}, kMost, 1, PreviewRect{0, 60, 160, 0}},
      {{0, 0, 160, 120}, 1, kMost, PreviewRect{80, 0, 0, 120}},
      {{0, 0, 0, 0}, 640, 480, PreviewRect{0, 0, 0, 0}},
      {{0, 0, 160, 120}, 0, 480, std::nullopt},
      {{0, 0, 160, 120}, 640, 0, std::nullopt},
      {{0, 0, 160, 120}, -640, 480, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " in " << c.area.Width
                                      << " x " << c.area.Height);
    EXPECT_EQ(FitPreview(c.area, c.width, c.height), c.expected);
  }
}

}  // namespace
}  // namespace kavrel
