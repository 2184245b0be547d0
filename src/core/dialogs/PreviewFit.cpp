// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/PreviewFit.h"

namespace kavrel {

std::optional<PreviewRect> FitPreview(const PreviewRect& area, std::int32_t pictureWidth,
                                      std::int32_t pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || area.Width < 0 || area.Height < 0) {
    return std::nullopt;
  }
  // The products are taken in 64 bits, where a wide picture cannot overflow them; each
  // result that is used fits the area, so it fits 32 bits again.
  const std::int64_t fitWidth = std::int64_t{area.Height} * pictureWidth / pictureHeight;
  if (area.Width > fitWidth) {
    const auto width = static_cast<std::int32_t>(fitWidth);
    return PreviewRect{area.Left + (area.Width - width) / 2, area.Top, width, area.Height};
  }
  const auto height =
      static_cast<std::int32_t>(std::int64_t{area.Width} * pictureHeight / pictureWidth);
  return PreviewRect{area.Left, area.Top + (area.Height - height) / 2, area.Width, height};
}

}  // namespace kavrel
