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
#include "pipeline/PipelineParts.h"
#include "ports/Clipboard.h"
#include "ports/FileWriter.h"
#include "ports/ImageEncoder.h"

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

// A pipeline's parts, every one a fake the test drives and reads.
struct FakeParts {
  PipelineParts Parts() {
    return {line,      time,    time,    jobs, wallClock,       files,
            clipboard, printer, painter, png,  LocaleFormats{}, "Kavrel32 9.8"};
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
};

}  // namespace kavrel::testing
