// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "CupsScheduler.h"
#include "FileBytes.h"
#include "PrinterListener.h"
#include "ScopeToDelivery.h"

namespace kavrel::testing {
namespace {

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
    path.state.Destination = Destination::Printer;
    path.state.Printer = PrinterChoice{kQueue, 1};
    path.Listen();
  }

  static constexpr const char* kQueue = "Lab";

  CupsScheduler scheduler;
  PrinterListener printer;
  ScopeToDelivery path;
};

TEST_F(RawPrintTest, HardcopiesReachThePrinterByteForByte) {
  // The longest queue name CUPS allows is used whole.
  const std::string longQueue = "Bench-" + std::string(121, 'q');
  ASSERT_TRUE(scheduler.AddQueue(longQueue, printer.Uri()));
  const auto bmp = ReadFileBytes(std::string(KAVREL_SOURCE_DIR) +
                                 "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  const auto pcl = PclJob();
  for (const auto& [queue, hardcopy] : {std::pair{std::string(kQueue), bmp}, {longQueue, pcl}}) {
    path.state.Printer = PrinterChoice{queue, 1};
    EXPECT_EQ(path.Capture(hardcopy),
              std::to_string(hardcopy.size()) + " bytes written to " + queue);
    EXPECT_EQ(printer.Take(hardcopy.size()), hardcopy);
  }
}

TEST_F(RawPrintTest, TheSchedulerRecordsARawJobNamedKavrelHardcopy) {
  const auto pcl = PclJob();
  path.Capture(pcl);
  printer.Take(pcl.size());
  const std::vector<CupsScheduler::RecordedJob> jobs = scheduler.Jobs(kQueue);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].Title, "Kavrel Hardcopy");
  EXPECT_EQ(jobs[0].Format, "application/vnd.cups-raw");
}

// A scheduler that refuses a document beyond 8 kB takes the first part of a 40 kB hardcopy
// and then fails the write: the job is cancelled, and nothing of it reaches the printer.
TEST(RawPrintWriteTest, AFailedWriteCancelsTheJobAndNothingPrints) {
  CupsScheduler scheduler("MaxRequestSize 8k");
  if (!scheduler.CannotStart().empty()) GTEST_SKIP() << scheduler.CannotStart();
  ASSERT_EQ(scheduler.Problem(), "");
  PrinterListener printer;
  ASSERT_TRUE(scheduler.AddQueue("Lab", printer.Uri()));
  ScopeToDelivery path;
  path.state.Destination = Destination::Printer;
  path.state.Printer = PrinterChoice{"Lab", 1};
  path.Listen();

  const std::vector<std::uint8_t> large(40000, 0x5A);
  const std::string status = path.Capture(large);
  EXPECT_TRUE(status.starts_with("System Error.  Code: ")) << status;
  EXPECT_TRUE(printer.Take(1, std::chrono::seconds(2)).empty());
  for (const CupsScheduler::RecordedJob& job : scheduler.Jobs("Lab")) {
    EXPECT_NE(job.State, IPP_JSTATE_COMPLETED);
  }
}

TEST_F(RawPrintTest, ThreePagesPrintTheHardcopyThreeTimes) {
  path.state.Printer = PrinterChoice{kQueue, 3};
  const auto pcl = PclJob();
  EXPECT_EQ(path.Capture(pcl), std::to_string(pcl.size()) + " bytes written to Lab");
  std::vector<std::uint8_t> three;
  for (int copy = 0; copy < 3; ++copy) three.insert(three.end(), pcl.begin(), pcl.end());
  EXPECT_EQ(printer.Take(three.size()), three);
}

TEST_F(RawPrintTest, APrinterRemovedAfterItWasChosenCannotBeOpened) {
  ASSERT_TRUE(scheduler.RemoveQueue(kQueue));
  EXPECT_EQ(path.Capture(PclJob()), "Could not open printer Lab");
}

// A scheduler stopped dead: the delivery says so once the print system has been silent too
// long, and the next hardcopy arrives whole once it answers again.
TEST_F(RawPrintTest, ASchedulerThatDoesNotAnswerIsToldAndLosesNothingAfter) {
  scheduler.Freeze();
  EXPECT_EQ(path.Capture(PclJob()), "The print system does not answer");
  scheduler.Thaw();
  const auto pcl = PclJob();
  EXPECT_EQ(path.Capture(pcl), std::to_string(pcl.size()) + " bytes written to Lab");
  EXPECT_EQ(printer.Take(pcl.size()), pcl);
}

TEST_F(RawPrintTest, AStoppedSchedulerIsReportedInTheSystemsWords) {
  scheduler.Stop();
  const std::string status = path.Capture(PclJob());
  const std::string prefix =
      "System Error.  Code: " + std::to_string(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) + ". ";
  EXPECT_TRUE(status.starts_with(prefix) && status.size() > prefix.size()) << status;
}

}  // namespace
}  // namespace kavrel::testing
