// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>

#include "formats/bmp/Bitmap.h"
#include "recognition/HardcopyFormat.h"

namespace kavrel {

class ImageDecoder;
class PlotCanvas;
class PostScriptRenderer;

// Tells what a transfer is from its bytes alone, and makes the picture it shows: the core's own
// decoders for BMP, PCX, PCL and ESC/P rasters, TIFF through the image decoder, PostScript
// through its renderer, and HP-GL plots drawn on the canvas at the plot width. Every picture
// is held to the bitmap's size limit.
class Recogniser {
 public:
  Recogniser(ImageDecoder& images, PostScriptRenderer& postScript, PlotCanvas& canvas,
             std::int32_t plotWidth);

  // Throws KavrelError "Error: Not a valid bitmap" for bytes that no format reads.
  static HardcopyFormat Recognise(std::span<const std::uint8_t> bytes);
  // The picture; throws KavrelError when the bytes do not hold a valid one of their format.
  bmp::Bitmap Decode(HardcopyFormat format, std::span<const std::uint8_t> bytes) const;

 private:
  bmp::Bitmap DecodeTiff(std::span<const std::uint8_t> bytes) const;
  bmp::Bitmap RenderPostScript(std::span<const std::uint8_t> bytes) const;

  ImageDecoder& images_;
  PostScriptRenderer& postScript_;
  PlotCanvas& canvas_;
  std::int32_t plotWidth_;
};

}  // namespace kavrel
