// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/HardcopyFit.h"

#include <algorithm>
#include <optional>

namespace kavrel {

PreviewRect FitHardcopy(std::int32_t width, std::int32_t pictureWidth, std::int32_t pictureHeight) {
  width = std::max(width, 0);
  const std::optional<PreviewRect> fit =
      FitPreview({0, 0, width, width}, pictureWidth, pictureHeight);
  if (!fit) return {0, 0, width, width * 3 / 4};
  // The area ends where the picture does; a sliver of a picture keeps a pixel.
  return {fit->Left, 0, std::max(fit->Width, 1), std::max(fit->Height, 1)};
}

}  // namespace kavrel
