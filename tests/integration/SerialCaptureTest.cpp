// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "TemporaryFolder.h"
#include "WithoutPrivileges.h"
#include "platform/parts/PlatformParts.h"
#include "platform/serial/SerialLockFiles.h"
#include "sources/SerialSource.h"

namespace kavrel::testing {
namespace {

// Byte i is (i * 7 + i / 256) truncated to eight bits. The i / 256 term shifts each 256-byte
// block: byte 0 is 0 but byte 256 is 1. A dropped or repeated block therefore changes the content.
std::vector<std::uint8_t> Pattern(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return bytes;
}

// The serial source on a real pseudo-terminal, with the virtual scope at the far end.
class SerialCaptureTest : public ::testing::Test {
 protected:
  // The destructor body runs before the members are destroyed, so capture has ended before the
  // sender joins and the terminal closes.
  ~SerialCaptureTest() override { engine.EndCapture(std::nullopt); }

  // Assigning a new jthread stops and joins any previous sender first.
  void SendInBackground(const std::vector<std::uint8_t>& bytes,
                        std::optional<std::size_t> cutAfter = std::nullopt) {
    // The bytes are copied into the thread, so the caller's vector may go out of scope at once.
    sender = std::jthread([this, bytes, cutAfter](const std::stop_token& stop) {
      // Paced at 921600 baud. cutAfter is handed to the sender; one test uses it to end the send
      // after 5000 of 20000 bytes.
      PacedSender({.baud = 921600}, {}, cutAfter)
          .Send(scope->MasterFd(), std::as_bytes(std::span(bytes)), stop);
    });
  }
  bool WaitFor(const std::function<bool()>& condition) {
    return ProcessEventsUntil(condition, 10000);
  }

  // Held by pointer so a test can replace the terminal with a fresh one after closing the line.
  std::unique_ptr<PseudoTerminal> scope = std::make_unique<PseudoTerminal>();
  PlatformParts real{"Kavrel32"};
  RecordingView view;
  RecordingSink sink;
  // Declared after scope, so the terminal exists when its path is taken.
  std::string device = scope->DevicePath();
  // Uses the real line, clock and timer, reports to view and hands each finished transfer to sink.
  SerialSource engine{real.Line, real.Clock, view, real.Timer, sink};
  std::jthread sender;
};

TEST_F(SerialCaptureTest, FullBufferTransferArrivesBitExact) {
  ASSERT_EQ(engine.OpenCommPort(CommSettings{}, device), PortOutcome::Listening);
  const auto hardcopy = Pattern(40958);
  SendInBackground(hardcopy);
  ASSERT_TRUE(WaitFor([&] { return !sink.transfers.empty(); }));
  EXPECT_EQ(sink.transfers.front(), hardcopy);
  EXPECT_TRUE(view.Status().starts_with("received "));
  EXPECT_FALSE(view.IsReceiving());
  // After a delivered transfer, progress and the receive count are back at zero, ready for the
  // next hardcopy.
  EXPECT_EQ(view.progress, 0);
  EXPECT_EQ(engine.State().RxCount, 0u);
}

TEST_F(SerialCaptureTest, LineGoingAwayMidTransferStopsCaptureUntilReopened) {
  engine.OpenCommPort(CommSettings{}, device);
  SendInBackground(Pattern(20000), 5000);
  ASSERT_TRUE(WaitFor([&] { return engine.TransferInProgress(); }));
  // Joined so all 5000 bytes are sent and the transfer is under way before the line closes.
  sender.join();
  scope->CloseLine();
  ASSERT_TRUE(WaitFor([&] { return view.Status() == "Com error. Check com parameters"; }));
  EXPECT_FALSE(view.IsReceiving());
  EXPECT_EQ(engine.State().RxCount, 0u);
  EXPECT_TRUE(sink.transfers.empty()) << "an abandoned transfer is not delivered";

  // Destroys the old terminal and takes the new one's path. The engine must reopen on it and
  // capture normally.
  scope = std::make_unique<PseudoTerminal>();
  device = scope->DevicePath();
  ASSERT_EQ(engine.OpenCommPort(CommSettings{}, device), PortOutcome::Listening);
  const auto hardcopy = Pattern(3000);
  SendInBackground(hardcopy);
  ASSERT_TRUE(WaitFor([&] { return !sink.transfers.empty(); }));
  EXPECT_EQ(sink.transfers.front(), hardcopy);
}

TEST_F(SerialCaptureTest, LineGoingAwayWhileListeningIsReported) {
  ASSERT_EQ(engine.OpenCommPort(CommSettings{}, device), PortOutcome::Listening);
  scope->CloseLine();
  ASSERT_TRUE(WaitFor([&] { return view.Status() == "Com error. Check com parameters"; }));
  EXPECT_FALSE(engine.TransferInProgress());
}

TEST_F(SerialCaptureTest, PortThatCannotBeOpenedStillAppliesTheRecord) {
  device = "/dev/nonexistent-kavrel-port";
  // The activity time of 1200 is applied as given. The buffer field of 11 becomes 11264 bytes,
  // that is 11 × 1024, even though the port fails to open.
  const CommSettings settings{3, 9600, Parity::None, StopBits::One, 1200, 11};
  EXPECT_EQ(engine.OpenCommPort(settings, device), PortOutcome::PortUnavailable);
  EXPECT_EQ(view.Status(), "Invalid communications setup");
  EXPECT_EQ(engine.State().ActivityTime, 1200u);
  EXPECT_EQ(engine.State().RxBufferSize, 11264u);
}

TEST_F(SerialCaptureTest, FramingTheDeviceRefusesIsReportedAndCaptureStaysStopped) {
  struct Case {
    std::int32_t baudRate;
    std::int32_t parity;
    std::int32_t stopBits;
    std::string refused;
  };
  const Case cases[] = {
      {9600, 9, 0, "parity code 9"},
      {9600, 0, 1, "1.5 stop bits"},
      {9600, 0, 7, "stop bits code 7"},
      {0, 0, 0, "baud rate 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    const CommSettings refused{
        1, c.baudRate, static_cast<Parity>(c.parity), static_cast<StopBits>(c.stopBits), 800, 40};
    // The status quotes the refused setting, then the system's error code and text.
    EXPECT_EQ(engine.OpenCommPort(refused, device), PortOutcome::ConfigurationRefused);
    EXPECT_EQ(view.Status(),
              "The line refuses " + c.refused + ". System Error.  Code: 22. Invalid argument");
  }
  SendInBackground(Pattern(100));
  sender.join();
  // The condition is never true, so events are pumped for the full 200 ms. Any bytes reaching a
  // stopped capture would have time to start a transfer.
  ProcessEventsUntil([] { return false; }, 200);
  EXPECT_FALSE(engine.TransferInProgress());
}

TEST_F(SerialCaptureTest, AnyBaudRateTheDeviceAcceptsIsUsed) {
  // 250000 is not one of the usual rates; it is accepted as long as the device takes it.
  for (const std::int32_t baud : {600, 38400, 250000, 921600}) {
    const CommSettings settings{1, baud, Parity::None, StopBits::Two, 800, 40};
    EXPECT_EQ(engine.OpenCommPort(settings, device), PortOutcome::Listening) << baud;
  }
}

TEST_F(SerialCaptureTest, PseudoTerminalHasNoParityToRefuse) {
  // A pseudo-terminal accepts every parity, so each opens as listening and the data then arrives
  // unchanged.
  for (const Parity parity : {Parity::Odd, Parity::Even, Parity::Mark, Parity::Space}) {
    const CommSettings settings{2, 19200, parity, StopBits::Two, 100, 40};
    EXPECT_EQ(engine.OpenCommPort(settings, device), PortOutcome::Listening)
        << static_cast<int>(parity);
  }
  const auto hardcopy = Pattern(5000);
  SendInBackground(hardcopy);
  ASSERT_TRUE(WaitFor([&] { return !sink.transfers.empty(); }));
  EXPECT_EQ(sink.transfers.front(), hardcopy);
}

// A /dev/serial/by-id link and the device node are one device with one lock, whichever path
// each program was given; the second program hears which process holds it.
TEST_F(SerialCaptureTest, ADeviceHeldThroughALinkToItNamesItsHolder) {
  TemporaryFolder folder;
  const std::string link = folder / "usb-Scope-if00-port0";
  scope->LinkAs(link);
  QtSerialLine holder;
  ASSERT_TRUE(holder.Open(link));
  // Skipped when the holder leaves no lock file, because there is then no holder to name.
  if (!LiveLockHolder(device)) GTEST_SKIP() << "QSerialPort keeps no lock file here";

  EXPECT_EQ(engine.OpenCommPort(CommSettings{}, device), PortOutcome::PortUnavailable);
  // The holder is in this same process, so the expected name and pid are this test program's own.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
  EXPECT_EQ(view.Status(),
            "COM1 is used by " + program + " (pid " + std::to_string(::getpid()) + ")");

  holder.Close();
  // Once the lock is released, the link path opens even though the device was asked for by its
  // node before.
  EXPECT_EQ(engine.OpenCommPort(CommSettings{}, link), PortOutcome::Listening);
}

TEST_F(SerialCaptureTest, DeviceThatWillNotOpenSaysWhy) {
  QtSerialLine holder;
  ASSERT_TRUE(holder.Open(device));
  struct Case {
    std::string path;
    OpenRefusal::Reason why;
  };
  for (const Case& c : {Case{"/dev/nonexistent-kavrel-port", OpenRefusal::NoSuchDevice},
                        Case{device, OpenRefusal::DeviceBusy}, Case{"/", OpenRefusal::Other}}) {
    SCOPED_TRACE(c.path);
    EXPECT_FALSE(real.Line.Open(c.path));
    EXPECT_EQ(real.Line.Refusal().Why, c.why);
    // Every refusal carries the system's own text.
    EXPECT_FALSE(real.Line.Refusal().SystemText.empty());
  }
  holder.Close();

  struct stat status {};
  ASSERT_EQ(::stat(device.c_str(), &status), 0);
  // The expected group is whoever owns the device node; the refusal must name it.
  const group* owner = ::getgrgid(status.st_gid);
  ASSERT_NE(owner, nullptr);
  const std::string expectedGroup = owner->gr_name;
  // Mode 0600 leaves only the owner able to open the device, so the unprivileged run is refused.
  ASSERT_EQ(::chmod(device.c_str(), 0600), 0);
  const auto denied = RunWithoutPrivileges([&] {
    QtSerialLine stranger;
    const bool refused =
        !stranger.Open(device) && stranger.Refusal().Why == OpenRefusal::PermissionDenied;
    return refused ? "permission denied, naming " + stranger.Refusal().Group
                   : std::string("opened");
  });
  // An empty result means privileges could not be dropped.
  if (!denied) GTEST_SKIP() << "cannot drop root's privileges here";
  EXPECT_EQ(*denied, "permission denied, naming " + expectedGroup);
}

}  // namespace
}  // namespace kavrel::testing
