// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Measures the time from the completion of a transfer to its file being on disk, without and
// with the date and time stamp.
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "TemporaryFolder.h"
#include "base/LittleEndian.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/TransferDelivery.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/print/CupsSpooler.h"
#include "platform/text/QtLocaleFormats.h"
#include "platform/text/QtTextPainter.h"
#include "platform/timing/LocalWallClock.h"
#include "ports/Clipboard.h"
#include "stamp/CompileStamp.h"
#include "stamp/MessageStamp.h"

namespace kavrel {
namespace {

class NoClipboard final : public Clipboard {
 public:
  bool Open() override { return false; }
  void PostBitmapFile(std::vector<std::uint8_t>) override {}
  void Close() override {}
};

// A 640x480 hardcopy with 256 colours, as a colour instrument sends it.
std::vector<std::uint8_t> EightBitHardcopy() {
  constexpr std::uint32_t kPixels = 640 * 480;
  constexpr std::uint32_t kOffset = 14 + 40 + 256 * 4;
  std::vector<std::uint8_t> bmp{'B', 'M'};
  for (const std::uint32_t field : {kOffset + kPixels, 0u, kOffset, 40u, 640u, 480u}) {
    AppendLittleEndian32(bmp, field);
  }
  for (const std::uint32_t field : {0x00080001u, 0u, kPixels, 0u, 0u, 256u, 0u}) {
    AppendLittleEndian32(bmp, field);
  }
  for (std::uint32_t i = 0; i < 256; ++i) AppendLittleEndian32(bmp, i * 0x010101u);
  std::mt19937 random(7);
  for (std::uint32_t i = 0; i < kPixels; ++i) bmp.push_back(static_cast<std::uint8_t>(random()));
  return bmp;
}

void MeasureDelivery(const char* what, const StampSettings& settings) {
  const testing::TemporaryFolder scratch("kavrel-delivery-bench-");
  DeliveryChoice state;
  state.TargetFile = (scratch.Path() / "Tek##.bmp").string();
  NoClipboard clipboard;
  AtomicFileWriter files;
  CupsSpooler spooler;
  const CompiledStamp stamp = CompileStamp(settings);
  LocalWallClock clock;
  QtTextPainter painter;
  MessageStamp messageStamp(stamp, clock, LocaleFormatsOf(QLocale::system()), painter);
  TransferDelivery delivery(state, clipboard, files, spooler, messageStamp);
  const std::vector<std::uint8_t> hardcopy = EightBitHardcopy();

  std::vector<double> ms;
  for (int i = 0; i < 20; ++i) {
    const auto start = std::chrono::steady_clock::now();
    delivery.Deliver(hardcopy);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf(
      "delivery of a %zu-byte 640x480 8-bit hardcopy to disk, %s, written and synced, "
      "over %zu files: min %.2f ms, median %.2f ms, max %.2f ms\n",
      hardcopy.size(), what, ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
}

}  // namespace
}  // namespace kavrel

int main(int argc, char** argv) {
  using namespace kavrel;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QGuiApplication application(argc, argv);  // the stamp's fonts
  StampSettings stamp;
  MeasureDelivery("as received", stamp);
  stamp.Enabled = 1;
  MeasureDelivery("stamped with the date and time", stamp);
  return 0;
}
