// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>

namespace kavrel {

struct PreviewRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  friend bool operator==(const PreviewRect&, const PreviewRect&) = default;
};

// Where a picture of the given size is drawn in the preview area: as large as fits with its
// own proportions, centred across or down, in whole pixels rounded toward zero. Nothing for
// a picture without pixels.
std::optional<PreviewRect> FitPreview(const PreviewRect& area, std::int32_t pictureWidth,
                                      std::int32_t pictureHeight);

}  // namespace kavrel
