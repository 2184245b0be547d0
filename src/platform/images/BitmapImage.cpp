// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/images/BitmapImage.h"

#include <cstring>

namespace kavrel {

QImage ImageOf(const bmp::Bitmap& bitmap) {
  const bmp::Rgb32Image pixels = bitmap.ToRgb32();
  QImage image(pixels.Width, pixels.Height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  // Both hold a pixel as 0xffRRGGBB in one 32-bit word.
  const auto rowBytes = static_cast<std::size_t>(pixels.Width) * sizeof(bmp::Rgb);
  for (int y = 0; y < pixels.Height; ++y) {
    std::memcpy(
        image.scanLine(y),
        &pixels.Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.Width)],
        rowBytes);
  }
  return image;
}

}  // namespace kavrel
