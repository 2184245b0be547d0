// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures the time from the completion of a transfer to its file being on disk: as received,
// stamped, and as PNG for the sample hardcopies; and how long the event loop is held while
// stamped hardcopies go to a PNG series.
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "EventLoopWatch.h"
#include "FakeCaptureWorld.h"
#include "FakeJobQueue.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "UnusedClipboard.h"
#include "base/LittleEndian.h"
#include "delivery/DeliveryChoice.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"
#include "stamp/CompileStamp.h"

namespace kavrel {
namespace {

// A 640x480 hardcopy with 256 colours of noise, the worst case for a file's size.
std::vector<std::uint8_t> EightBitNoise() {
  // Builds the BMP in memory: a 14-byte file header, a 40-byte info header and a 256-entry palette
  // of 4 bytes each, so the pixels start at 1078 and the file is 1078 + 307200 = 308278 bytes.
  constexpr std::uint32_t kPixels = 640 * 480;
  constexpr std::uint32_t kOffset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> bmp{'B', 'M'};
  for (const std::uint32_t field : {kOffset + kPixels, 0u, kOffset, 40u, 640u, 480u}) {
    AppendLittleEndian32(bmp, field);
  }
  for (const std::uint32_t field : {0x00080001u, 0u, kPixels, 0u, 0u, 256u, 0u}) {
    AppendLittleEndian32(bmp, field);
  }
  // Grey palette with equal channels, e.g. entry 2 is 0x020202.
  for (std::uint32_t i = 0; i < 256; ++i) AppendLittleEndian32(bmp, i * 0x010101u);
  // A fixed seed gives the same noise every run, so figures compare between runs; each 32-bit draw
  // is cut to its low byte as one pixel index.
  std::mt19937 random(7);
  for (std::uint32_t i = 0; i < kPixels; ++i) bmp.push_back(static_cast<std::uint8_t>(random()));
  return bmp;
}

std::vector<std::uint8_t> Sample(const char* name) {
  return testing::ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" +
                                name);
}

// The colour sample's picture as a 256-colour instrument sends it: its 16 colours, then a
// grey ramp.
std::vector<std::uint8_t> EightBitSample() {
  // The colour sample's indices are copied unchanged, so each pixel keeps its colour while the
  // palette grows to 256 entries.
  const bmp::Bitmap colour = bmp::DecodeBmp(Sample("tds-colour-640x480.bmp"));
  std::vector<bmp::PaletteEntry> palette = colour.Palette();
  // Fills only the entries past the sample's own palette: with 16 colours, entries 16 to 255
  // become greys of value 16 to 255.
  for (std::size_t i = palette.size(); i < 256; ++i) {
    const auto grey = static_cast<std::uint8_t>(i);
    palette.push_back({grey, grey, grey, 0});
  }
  bmp::Bitmap eight(colour.Width(), colour.Height(), 8, palette, {}, colour.Form());
  for (std::int32_t y = 0; y < colour.Height(); ++y) {
    for (std::int32_t x = 0; x < colour.Width(); ++x) {
      eight.SetPixelValue(x, y, colour.PixelValue(x, y));
    }
  }
  return bmp::EncodeBmp(eight);
}

struct Figures {
  std::vector<double> ms;  // sorted
  std::uintmax_t fileSize = 0;
};

// Delivers the same hardcopy 20 times and times each Accept call; since the fake job queue runs
// the work in this thread, each time spans the whole delivery to disk.
Figures MeasureDelivery(const std::vector<std::uint8_t>& hardcopy, const char* target,
                        const StampSettings& settings) {
  const testing::TemporaryFolder scratch("kavrel-delivery-bench-");
  DeliveryChoice state;
  state.TargetFile = (scratch.Path() / target).string();
  const CompiledStamp stamp = CompileStamp(settings);
  PlatformParts real("Kavrel32 benchmark");
  // Each delivery runs in the measuring thread, start to end.
  testing::FakeJobQueue jobs;
  testing::RecordingView view;
  PipelineParts parts = real.Parts();
  parts.Jobs = jobs;
  Pipeline pipeline(parts, state, stamp, view);

  Figures figures;
  std::string written;
  // Twenty runs; after sorting, front is the minimum, back the maximum, and index 10 the upper of
  // the two middle values.
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    pipeline.Deliveries().Accept({hardcopy, "COM1", 0, 0});
    // Only the last status is kept, so the file size reported is that of the final delivery.
    written = view.Status();
    figures.ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(figures.ms.begin(), figures.ms.end());
  // The path follows the 18 characters of " bytes written to "; a status without them is printed
  // as a failure and leaves fileSize at 0.
  const std::string::size_type to = written.find(" bytes written to ");
  if (to != std::string::npos) {
    figures.fileSize = std::filesystem::file_size(written.substr(to + 18));
  } else {
    std::printf("delivery failed: %s\n", written.c_str());
  }
  return figures;
}

void PrintNoiseFigures(const char* what, const StampSettings& stamp) {
  const std::vector<std::uint8_t> noise = EightBitNoise();
  const Figures figures = MeasureDelivery(noise, "Tek##.bmp", stamp);
  std::printf(
      "delivery of a %zu-byte 640x480 8-bit hardcopy to disk, %s, written and synced, "
      "over %zu files: min %.2f ms, median %.2f ms, max %.2f ms\n",
      noise.size(), what, figures.ms.size(), figures.ms.front(), figures.ms[figures.ms.size() / 2],
      figures.ms.back());
}

void PrintPngFigures() {
  const std::pair<const char*, std::vector<std::uint8_t>> samples[] = {
      {"1-bit", Sample("tds-mono-640x480.bmp")},
      {"4-bit", Sample("tds-colour-640x480.bmp")},
      {"8-bit", EightBitSample()},
  };
  for (const auto& [depth, hardcopy] : samples) {
    // Without a stamp, these figures show only the PNG conversion and write, compared against the
    // unconverted BMP size.
    const Figures figures = MeasureDelivery(hardcopy, "Tek##.png", StampSettings{});
    std::printf(
        "PNG of the 640x480 %s sample: BMP %zu bytes, PNG %ju bytes; completion to PNG on disk "
        "over %zu files: min %.2f ms, median %.2f ms, max %.2f ms\n",
        depth, hardcopy.size(), figures.fileSize, figures.ms.size(), figures.ms.front(),
        figures.ms[figures.ms.size() / 2], figures.ms.back());
  }
}

// The stages run away from the event loop: it turns on while they work. A hardcopy ends
// every 50 ms, faster than any instrument sends them.
void PrintEventLoopHold() {
  constexpr std::size_t kHardcopies = 20;
  const testing::TemporaryFolder scratch("kavrel-delivery-bench-");
  DeliveryChoice state;
  state.TargetFile = (scratch.Path() / "Tek##.png").string();
  StampSettings settings;
  settings.Enabled = true;
  const CompiledStamp stamp = CompileStamp(settings);
  PlatformParts real("Kavrel32 benchmark");
  testing::RecordingView view;
  // Unlike MeasureDelivery, the platform's own job queue is kept, so the stages run away from the
  // event loop the watch measures.
  Pipeline pipeline(real.Parts(), state, stamp, view);
  const std::vector<std::uint8_t> hardcopy = EightBitSample();
  std::size_t ended = 0;
  QTimer transfers;
  transfers.setInterval(50);
  // The timer keeps firing after the twentieth hardcopy, but the post-increment check accepts only
  // the first kHardcopies of them.
  QObject::connect(&transfers, &QTimer::timeout, [&] {
    if (ended++ < kHardcopies) pipeline.Deliveries().Accept({hardcopy, "COM1", 0, 0});
  });
  transfers.start();
  const auto start = std::chrono::steady_clock::now();
  // Runs the loop until one status per hardcopy has arrived, or 60 s pass; on a timeout the count
  // printed below is short of 20.
  const double held = bench::EventLoopWatch().LongestHold(
      [&] { return view.statuses.size() == kHardcopies; }, std::chrono::seconds(60));
  // Measured from the start of the watch, so the first 50 ms interval before the first hardcopy is
  // included.
  const double all =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "event loop while %zu stamped 640x480 8-bit hardcopies go to a PNG series: longest hold "
      "%.2f ms, %zu on disk after %.0f ms (goal: under 16 ms)\n",
      kHardcopies, held, view.statuses.size(), all);
}

}  // namespace
}  // namespace kavrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // An offscreen platform lets the GUI application load fonts without a display.
  const QGuiApplication application(argc, argv);  // the stamp's fonts
  kavrel::StampSettings stamp;
  // Default settings leave the stamp off; the same settings are then enabled for the second run,
  // so the two figures differ only by the stamp.
  kavrel::PrintNoiseFigures("as received", stamp);
  stamp.Enabled = true;
  kavrel::PrintNoiseFigures("stamped with the date and time", stamp);
  kavrel::PrintPngFigures();
  kavrel::PrintEventLoopHold();
  return 0;
}
