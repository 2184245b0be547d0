// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures the time from the completion of a transfer to its PNG file on disk for a 640x480
// hardcopy in each format, the samples made by encoders we did not write
// (bench/make-format-samples.sh), the real decoders, renderer and canvas doing the work.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeJobQueue.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "UnusedClipboard.h"
#include "delivery/DeliveryChoice.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"

namespace kavrel {
namespace {

struct Sample {
  const char* file;
  const char* what;
  double goalMs;
};

constexpr Sample kSamples[] = {
    {"colour.bmp", "BMP as received, for comparison: the disk's share", 15},
    {"colour.pcx", "PCX, 8 bits", 15},
    {"colour-lzw.tif", "TIFF, palette, LZW", 15},
    {"mono-packbits.tif", "TIFF, 1 bit, PackBits", 15},
    {"mono.pcl", "PCL raster (ljet4)", 15},
    {"mono.escp", "ESC/P bit image (epson)", 15},
    {"scope.hpgl", "HP-GL plot, 640 wide", 50},
    {"colour.eps", "EPS (eps2write)", 500},
};

// Each call gets its own scratch folder and pipeline, so every sample's series of PNG files starts
// in an empty folder. Twenty whole deliveries are timed first, then five decodes alone, then one
// more untimed decode that supplies the size and bit count for the printed line.
void Measure(const Sample& sample, const std::vector<std::uint8_t>& hardcopy) {
  const testing::TemporaryFolder scratch("kavrel-formats-bench-");
  DeliveryChoice state;
  // The ## part of the name is numbered per delivery, which is why the printed line reports the
  // number of timed runs as the number of files.
  state.TargetFile = (scratch.Path() / "Shot##.png").string();
  const CompiledStamp stamp;
  PlatformParts real("Kavrel32 benchmark");
  testing::FakeJobQueue jobs;
  testing::RecordingView view;
  PipelineParts parts = real.Parts();
  // Only the job queue is swapped for the fake one; the rest of the parts stay the platform's real
  // ones.
  parts.Jobs = jobs;
  // This width matches the 640 given to the Recogniser below, so the decoding-only figure draws
  // plots at the same width as the pipeline does.
  parts.PlotWidth = 640;
  Pipeline pipeline(parts, state, stamp, view);

  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Each timing spans one Accept call. The status checked when printing shows only whether the
    // last of the twenty deliveries reported its bytes written.
    pipeline.Deliveries().Accept({hardcopy, "COM1", 0, 0});
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  // After sorting, front() is the minimum and back() the maximum. Index size()/2 is the median:
  // with 20 runs that is ms[10], the upper of the two middle values.
  std::sort(ms.begin(), ms.end());
  // The Recogniser is built from the same real parts, so decoding can be timed apart from
  // rendering and writing. Its median over five runs is decoding[2].
  const Recogniser recogniser(real.Images, real.PostScript, real.Canvas, 640);
  std::vector<double> decoding;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    recogniser.Decode(Recogniser::Recognise(hardcopy), hardcopy);
    decoding.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(decoding.begin(), decoding.end());
  const bmp::Bitmap picture = recogniser.Decode(Recogniser::Recognise(hardcopy), hardcopy);
  // The FAILED text is built as a temporary string that lives until the end of the full
  // expression, so its c_str() stays valid while printf runs.
  std::printf(
      "%s, %zu bytes, %dx%d at %u bits, to PNG on disk over %zu files: min %.2f ms, median "
      "%.2f ms, max %.2f ms (goal: under %.0f ms); of which decoding: median %.2f ms%s\n",
      sample.what, hardcopy.size(), picture.Width(), picture.Height(), picture.BitCount(),
      ms.size(), ms.front(), ms[ms.size() / 2], ms.back(), sample.goalMs,
      decoding[decoding.size() / 2],
      view.Status().find(" bytes written to ") == std::string::npos
          ? (" FAILED: " + view.Status()).c_str()
          : "");
}

}  // namespace
}  // namespace kavrel

// The offscreen platform has to be set before QGuiApplication is constructed, so that the
// benchmark runs without a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);
  const kavrel::testing::TemporaryFolder samples("kavrel-format-samples-");
  // The folder path is wrapped in single quotes so that a path containing spaces reaches the
  // script as a single argument.
  const std::string make = std::string(KAVREL_SOURCE_DIR "/bench/make-format-samples.sh '") +
                           samples.Path().string() + "'";
  // A nonzero exit from the script stops the run before any sample is read.
  if (std::system(make.c_str()) != 0) {
    std::printf("the samples could not be made (ImageMagick and Ghostscript are needed)\n");
    return 1;
  }
  for (const kavrel::Sample& sample : kavrel::kSamples) {
    kavrel::Measure(sample, kavrel::testing::ReadFileBytes(samples / sample.file));
  }
  return 0;
}
