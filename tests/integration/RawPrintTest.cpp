// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <thread>

#include "CupsScheduler.h"
#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "FileBytes.h"
#include "PacedSender.h"
#include "PrinterListener.h"
#include "PseudoTerminal.h"
#include "StampFakes.h"
#include "capture/CaptureEngine.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/PngHardcopy.h"
#include "delivery/TransferDelivery.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/png/LibPngEncoder.h"
#include "platform/print/CupsSpooler.h"
#include "platform/serial/QtSerialLine.h"
#include "platform/timing/QtPollTimer.h"
#include "platform/timing/SteadyClock.h"
#include "ports/Clipboard.h"

namespace kavrel::testing {
namespace {

class UnusedClipboard final : public Clipboard {
 public:
  bool Open() override { return false; }
  void PostBitmapFile(std::vector<std::uint8_t>) override {}
  void Close() override {}
};

// Printer-language data as a laser printer takes it: escapes, NULs and every other byte value.
std::vector<std::uint8_t> PclJob() {
  std::vector<std::uint8_t> job = {0x1B, 'E', 0x1B, '&', 'l', '0', 'O', 0x1B, '*', 'r', '1', 'A'};
  for (int i = 0; i < 4096; ++i) job.push_back(static_cast<std::uint8_t>(i * 31));
  job.insert(job.end(), {0, 0, 0x1B, '*', 'r', 'B', 0x0C, 0x1B, 'E'});
  return job;
}

// Hardcopies from the virtual scope through the program's capture path to a real CUPS queue,
// whose printer is a listener of the test's own.
class RawPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!scheduler.CannotStart().empty()) GTEST_SKIP() << scheduler.CannotStart();
    ASSERT_EQ(scheduler.Problem(), "");
    ASSERT_TRUE(scheduler.AddQueue(kQueue, printer.Uri()));
    state.Destination = DestPrinter;
    state.Printer = {kQueue, 1};
    engine.OpenCommPort(CommSettings{1, 921600, 0, 0, 100, 1100}, scope.DevicePath());
  }
  void TearDown() override { engine.EndCapture(std::nullopt); }

  // Sends the bytes and returns the status line once the transfer has been delivered.
  std::string Capture(const std::vector<std::uint8_t>& bytes) {
    const std::size_t before = view.statuses.size();
    std::jthread sender([&] {
      PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(bytes)));
    });
    const bool done = ProcessEventsUntil(
        [&] {
          return !engine.TransferInProgress() && view.statuses.size() > before &&
                 !view.Status().starts_with("received ");
        },
        30000);
    return done ? view.Status() : "(no delivery)";
  }

  static constexpr const char* kQueue = "Lab";

  CupsScheduler scheduler;
  PrinterListener printer;
  DeliveryChoice state;
  UnusedClipboard clipboard;
  AtomicFileWriter files;
  CupsSpooler spooler;
  StampWorld stamp;
  LibPngEncoder pngEncoder;
  PngHardcopy png{pngEncoder, "Kavrel32"};
  TransferDelivery delivery{state, clipboard, files, spooler, stamp.messageStamp, stamp.clock, png};
  PseudoTerminal scope;
  QtSerialLine line;
  SteadyClock clock;
  RecordingView view;
  QtPollTimer timer;
  CaptureEngine engine{line, clock, view, timer, delivery};
};

TEST_F(RawPrintTest, HardcopiesReachThePrinterByteForByte) {
  // The longest queue name CUPS allows is used whole.
  const std::string longQueue = "Bench-" + std::string(121, 'q');
  ASSERT_TRUE(scheduler.AddQueue(longQueue, printer.Uri()));
  const auto bmp = ReadFileBytes(std::string(KAVREL_SOURCE_DIR) +
                                 "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  const auto pcl = PclJob();
  for (const auto& [queue, hardcopy] : {std::pair{std::string(kQueue), bmp}, {longQueue, pcl}}) {
    state.Printer = {queue, 1};
    EXPECT_EQ(Capture(hardcopy), std::to_string(hardcopy.size()) + " bytes written to " + queue);
    EXPECT_EQ(printer.Take(hardcopy.size()), hardcopy);
  }
}

TEST_F(RawPrintTest, ThreePagesPrintTheHardcopyThreeTimes) {
  state.Printer = {kQueue, 3};
  const auto pcl = PclJob();
  EXPECT_EQ(Capture(pcl), std::to_string(pcl.size()) + " bytes written to Lab");
  std::vector<std::uint8_t> three;
  for (int copy = 0; copy < 3; ++copy) three.insert(three.end(), pcl.begin(), pcl.end());
  EXPECT_EQ(printer.Take(three.size()), three);
}

TEST_F(RawPrintTest, APrinterRemovedAfterItWasChosenCannotBeOpened) {
  ASSERT_TRUE(scheduler.RemoveQueue(kQueue));
  EXPECT_EQ(Capture(PclJob()), "Could not open printer Lab");
}

TEST_F(RawPrintTest, AStoppedSchedulerIsReportedInTheSystemsWords) {
  scheduler.Stop();
  const std::string status = Capture(PclJob());
  const std::string prefix =
      "System Error.  Code: " + std::to_string(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) + ".\r\n";
  EXPECT_TRUE(status.starts_with(prefix) && status.size() > prefix.size()) << status;
}

}  // namespace
}  // namespace kavrel::testing
