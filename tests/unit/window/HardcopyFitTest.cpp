// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "window/HardcopyFit.h"

namespace kavrel::testing {
namespace {

// Fits a picture into a 343-wide box: width 343 unless the picture is taller than wide, then
// height 343 and centred across.
TEST(HardcopyFitTest, APictureTakesTheWholeWidthUnlessItIsTallerThanWide) {
  struct Case {
    std::int32_t width;
    std::int32_t height;
    PreviewRect fit;
  };
  // 640×480 gives 343×480/640 = 257.25, kept as 257; 1000×2000 gives width 171 and x (343−171)/2 =
  // 86; 0×0 gives the 4:3 result; neither side drops below 1.
  const Case cases[] = {
      {640, 480, {0, 0, 343, 257}},     {160, 120, {0, 0, 343, 257}},
      {10000, 10000, {0, 0, 343, 343}}, {1000, 2000, {86, 0, 171, 343}},
      {2048, 1, {0, 0, 343, 1}},        {1, 2048, {171, 0, 1, 343}},
      {0, 0, {0, 0, 343, 257}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << 'x' << c.height);
    EXPECT_EQ(FitHardcopy(343, c.width, c.height), c.fit);
  }
}

}  // namespace
}  // namespace kavrel::testing
