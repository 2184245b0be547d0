// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeJobQueue.h"
#include "FakePrinter.h"
#include "FakeSerialLine.h"
#include "StampFakes.h"
#include "base/KavrelError.h"
#include "pipeline/PipelineParts.h"
#include "ports/Clipboard.h"
#include "ports/FileWriter.h"
#include "ports/ImageDecoder.h"
#include "ports/ImageEncoder.h"
#include "ports/PlotCanvas.h"
#include "ports/PostScriptRenderer.h"

namespace kavrel::testing {

class FakeClipboard final : public Clipboard {
 public:
  bool PostBitmapFile(std::vector<std::uint8_t> file) override {
    if (!available) return false;
    contents = std::move(file);
    return true;
  }
  bool available = true;
  std::optional<std::vector<std::uint8_t>> contents;
};

class FakeFileWriter final : public FileWriter {
 public:
  std::error_code WriteWhole(const std::string& path,
                             std::span<const std::uint8_t> bytes) override {
    if (failure) return failure;
    written.emplace_back(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return {};
  }
  std::error_code failure;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> written;
};

// Hands back a token file and keeps what it was asked to encode.
class FakeImageEncoder final : public ImageEncoder {
 public:
  std::vector<std::uint8_t> EncodePng(const PackedImage& image,
                                      std::span<const ImageText> imageTexts) override {
    images.push_back(image);
    texts.assign(imageTexts.begin(), imageTexts.end());
    return {0x89, 'P', 'N', 'G'};
  }
  std::vector<PackedImage> images;
  std::vector<ImageText> texts;
};

// Hands back the picture it is given, or refuses as told, and keeps the limit it was held to.
class FakeImageDecoder final : public ImageDecoder {
 public:
  PackedImage DecodeTiff(std::span<const std::uint8_t> /*file*/,
                         std::uint64_t mostPixels) override {
    limits.push_back(mostPixels);
    if (!picture) throw KavrelError("Error: Not a valid TIFF image: refused");
    return *picture;
  }
  std::optional<PackedImage> picture;
  std::vector<std::uint64_t> limits;
};

// Hands back the page it is given, or refuses as told, and keeps the jobs it ran.
class FakePostScriptRenderer final : public PostScriptRenderer {
 public:
  std::vector<std::uint8_t> RenderFirstPage(const PostScriptJob& job) override {
    jobs.push_back({{job.Program.begin(), job.Program.end()}, job});
    if (page.empty()) throw KavrelError("Error: Not a valid PostScript image: refused");
    return page;
  }
  std::vector<std::uint8_t> page;
  std::vector<std::pair<std::vector<std::uint8_t>, PostScriptJob>> jobs;
};

// Marks the pixel under each point of a stroke in the stroke's colour, and keeps the strokes.
class FakePlotCanvas final : public PlotCanvas {
 public:
  struct Drawn {
    std::vector<CanvasPoint> points;
    bmp::Rgb colour;
    double width;
  };
  void Start(std::int32_t width, std::int32_t height) override {
    image = {width, height,
             std::vector<bmp::Rgb>(std::size_t(width) * std::size_t(height),
                                   bmp::MakeRgb(255, 255, 255))};
    strokes.clear();
  }
  void Stroke(std::span<const CanvasPoint> points, bmp::Rgb colour, double width) override {
    strokes.push_back({{points.begin(), points.end()}, colour, width});
    for (const CanvasPoint& p : points) {
      const auto x = static_cast<std::int32_t>(p.X);
      const auto y = static_cast<std::int32_t>(p.Y);
      if (x >= 0 && y >= 0 && x < image.Width && y < image.Height) image.At(x, y) = colour;
    }
  }
  bmp::Rgb32Image Finish() override { return image; }
  bmp::Rgb32Image image;
  std::vector<Drawn> strokes;
};

// A pipeline's parts, every one a fake the test drives and reads.
struct FakeParts {
  PipelineParts Parts() {
    return {line,      time,       time,    jobs, wallClock,       files,
            clipboard, printer,    painter, png,  LocaleFormats{}, "Kavrel32 9.8",
            images,    postScript, canvas};
  }

  FakeSerialLine line;
  FakeTime time;
  FakeJobQueue jobs;
  FixedWallClock wallClock;
  FakeFileWriter files;
  FakeClipboard clipboard;
  FakePrinter printer;
  BlockTextPainter painter;
  FakeImageEncoder png;
  FakeImageDecoder images;
  FakePostScriptRenderer postScript;
  FakePlotCanvas canvas;
};

}  // namespace kavrel::testing
