// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer may bring them, through recognition and the decoding of the
// formats whose decoding is the recogniser's own, with stand-ins for the library parts. Bytes no
// format reads are refused in the one message; a plot is drawn inside its canvas, which a bitmap
// holds; a TIFF reaches its decoder only with a directory that passed the check.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/KavrelError.h"
#include "formats/tiff/TiffDirectory.h"
#include "ports/ImageDecoder.h"
#include "ports/PlotCanvas.h"
#include "ports/PostScriptRenderer.h"
#include "recognition/Recogniser.h"

namespace {

constexpr std::uint64_t kMostPixels = kavrel::bmp::Bitmap::kMaxRgbBytes / 4;

class OnePixelImages final : public kavrel::ImageDecoder {
 public:
  kavrel::PackedImage DecodeTiff(std::span<const std::uint8_t> file,
                                 std::uint64_t mostPixels) override {
    kavrel::tiff::CheckTiff(file);  // throws, and so traps below, when it was not checked
    if (mostPixels != kMostPixels) __builtin_trap();
    return {1, 1, kavrel::PixelLayout::Rgb, 8, {}, 3, {1, 2, 3}, 0, 0};
  }
};

class BlankPages final : public kavrel::PostScriptRenderer {
 public:
  std::vector<std::uint8_t> RenderFirstPage(const kavrel::PostScriptJob& job) override {
    if (job.Program.empty() || job.Program[0] != '%') __builtin_trap();
    return {'P', '4', ' ', '1', ' ', '1', '\n', 0};
  }
};

// Draws nothing, but holds every stroke to the canvas.
class CheckingCanvas final : public kavrel::PlotCanvas {
 public:
  void Start(std::int32_t width, std::int32_t height) override {
    if (width <= 0 || height <= 0 ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMostPixels) {
      __builtin_trap();
    }
    width_ = width;
    height_ = height;
  }
  void Stroke(std::span<const kavrel::CanvasPoint> points, kavrel::bmp::Rgb /*colour*/,
              double width) override {
    if (points.empty() || !std::isfinite(width) || width < 1) __builtin_trap();
    for (const kavrel::CanvasPoint& p : points) {
      if (!(p.X >= -1 && p.Y >= -1 && p.X <= width_ + 1 && p.Y <= height_ + 1)) {
        __builtin_trap();
      }
    }
  }
  kavrel::bmp::Rgb32Image Finish() override {
    return {width_, height_,
            std::vector<kavrel::bmp::Rgb>(
                static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0xFFFFFFFFu)};
  }

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  kavrel::HardcopyFormat format{};
  try {
    format = kavrel::Recogniser::Recognise(bytes);
  } catch (const kavrel::KavrelError& failure) {
    if (std::string_view(failure.what()) != "Error: Not a valid bitmap") __builtin_trap();
    return 0;
  }
  // The core's raster decoders have fuzz targets of their own.
  if (format == kavrel::HardcopyFormat::Bmp || format == kavrel::HardcopyFormat::Pcx ||
      format == kavrel::HardcopyFormat::Pcl || format == kavrel::HardcopyFormat::Escp) {
    return 0;
  }
  OnePixelImages images;
  BlankPages pages;
  CheckingCanvas canvas;
  const kavrel::Recogniser recogniser(images, pages, canvas, 256);
  try {
    recogniser.Decode(format, bytes);
  } catch (const kavrel::KavrelError&) {
  }
  return 0;
}
