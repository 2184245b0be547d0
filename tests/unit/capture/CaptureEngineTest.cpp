// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeSerialLine.h"
#include "capture/CaptureEngine.h"

namespace kavrel::testing {
namespace {

// The exact status texts the engine shows for an overflow and for a failed or vanished line; the
// tests match them literally.
constexpr const char* kOverflow = "Buffer overflow. Setup larger buffer";
constexpr const char* kComError = "Com error. Check com parameters";

// The engine is built on the fakes declared below. The tests steer it only by moving the clock,
// queuing bytes on the line and polling.
class CaptureEngineTest : public ::testing::Test {
 protected:
  CaptureEngine engine{line, clock, view, timer, sink};

  PortOutcome Open(const CommSettings& settings) {
    // The path is derived from the port number, so port 7 opens "/dev/fake7", which lets tests
    // check which port was chosen.
    return engine.OpenCommPort(settings, "/dev/fake" + std::to_string(settings.Port));
  }

  // One poll after the given pause; the fake clock stands for the tick count.
  void PollAfter(std::uint32_t ms) {
    // The clock moves before the poll, so the engine sees the pause as time gone by since the last
    // byte.
    clock.Advance(ms);
    engine.PollPort();
  }
  void OpenWithBuffer(std::int32_t kb) {
    // Only the buffer size differs from the defaults.
    CommSettings settings;
    settings.BufferKB = kb;
    Open(settings);
  }
  // These are all the traces a stopped capture leaves: no bytes counted, not receiving, the bar at
  // zero, no poll timer and a closed line.
  void ExpectIdleAndStopped() {
    EXPECT_EQ(engine.State().RxCount, 0u);
    EXPECT_FALSE(view.IsReceiving());
    EXPECT_EQ(view.progress, 0);
    EXPECT_FALSE(timer.running);
    EXPECT_FALSE(line.isOpen);
  }

  FakeSerialLine line;
  FakeClock clock;
  RecordingView view;
  FakePollTimer timer;
  RecordingSink sink;
};

// Defaults are COM1 at 9600 baud with parity and stop codes 0, a 40 kB buffer (40 × 1024 = 40960
// bytes) and an 800 ms activity time. The poll timer starts only when the port listens.
TEST_F(CaptureEngineTest, DefaultSettingsListenOnCom1) {
  EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
  EXPECT_EQ(line.openedPath, "/dev/fake1");
  EXPECT_EQ(line.configured, (LineParameters{9600, 0, 0}));
  EXPECT_EQ(engine.State().RxBufferSize, 40960u);
  EXPECT_EQ(engine.State().ActivityTime, 800u);
  EXPECT_EQ(view.Status(), "Listening on COM1 at 9600 baud");
  EXPECT_TRUE(timer.running);
}

TEST_F(CaptureEngineTest, ParityAndStopBitCodesReachTheLineAsTheirLowBytes) {
  // The fields are, in order: port, baud, parity code, stop-bit code, activity time in ms and
  // buffer size in kB. Codes 0x102 and 0x202 reach the line as 2 and 2.
  const CommSettings settings{7, 250000, 0x102, 0x202, 100, 11};
  Open(settings);
  EXPECT_EQ(line.openedPath, "/dev/fake7");
  EXPECT_EQ(line.configured, (LineParameters{250000, 2, 2}));
  EXPECT_EQ(view.Status(), "Listening on COM7 at 250000 baud");
}

// Even a failed open sets the buffer (11 × 1024 = 11264) and the activity time, but the timer
// stays off, so bytes that arrive are never read.
TEST_F(CaptureEngineTest, PortThatWillNotOpenStillAppliesBufferAndActivityTime) {
  line.opens = false;
  const CommSettings settings{2, 9600, 0, 0, 1500, 11};
  EXPECT_EQ(Open(settings), PortOutcome::PortUnavailable);
  EXPECT_EQ(view.Status(), "Invalid communications setup");
  EXPECT_EQ(engine.State().RxBufferSize, 11264u);
  EXPECT_EQ(engine.State().ActivityTime, 1500u);
  EXPECT_FALSE(timer.running);
  line.Arrive(10);
  engine.PollPort();
  EXPECT_EQ(engine.State().RxCount, 0u);
}

TEST_F(CaptureEngineTest, RefusedConfigurationLeavesCaptureStoppedWithTheSystemMessage) {
  // A first, good opening sets the 40 kB buffer and 800 ms that the refused one must leave in
  // place.
  Open(CommSettings{});
  line.refuseCode = 22;
  const CommSettings refused{1, 9600, 9, 0, 300, 11};
  EXPECT_EQ(Open(refused), PortOutcome::ConfigurationRefused);
  // The status joins the system code and the system's text with CRLF.
  EXPECT_EQ(view.Status(), "System Error.  Code: 22.\r\nInvalid argument");
  EXPECT_FALSE(line.isOpen);
  EXPECT_EQ(engine.State().RxBufferSize, 40960u) << "buffer stays as it was";
  EXPECT_EQ(engine.State().ActivityTime, 800u) << "activity time stays as it was";
  line.Arrive(10);
  engine.PollPort();
  EXPECT_EQ(engine.State().RxCount, 0u);

  // Once the fake stops refusing, the same engine opens again, so a refusal leaves nothing stuck.
  line.refuseCode.reset();
  EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
}

TEST_F(CaptureEngineTest, EachOpeningTakesTheBufferSizeItNames) {
  // The sizes 40, 11, 11, 40 check a shrink, a repeat of the same size and a grow back. Each
  // opening must take the size it names, not keep the last one.
  for (const std::int32_t kb : {40, 11, 11, 40}) {
    SCOPED_TRACE(kb);
    // A buffer holds two bytes less than its size, so for 40 kB: 40 × 1024 − 2 = 40958 bytes fit
    // and one more overflows.
    const std::size_t most = static_cast<std::size_t>(kb) * 1024 - 2;
    // Bytes left from the previous overflow would otherwise be read into this new opening.
    line.queue.clear();  // what overflowed before
    OpenWithBuffer(kb);
    line.Arrive(most);
    PollAfter(40);
    // A poll 801 ms later, past the 800 ms activity time, ends the transfer and delivers it.
    PollAfter(801);
    ASSERT_EQ(sink.transfers.size(), 1u);
    EXPECT_EQ(sink.transfers.back().size(), most);
    sink.transfers.clear();
    line.Arrive(most + 1);
    PollAfter(40);
    EXPECT_EQ(view.Status(), kOverflow);
  }
}

TEST_F(CaptureEngineTest, ProgressMovesForwardInAtMostThirtyStepsAndCountsTheBytes) {
  OpenWithBuffer(40);
  std::vector<int> bar;
  std::size_t received = 0;
  for (int chunk = 0; chunk < 40; ++chunk) {
    // 39 chunks of 1024 bytes plus one of 1022 make 40958 bytes, exactly what a 40 kB buffer
    // holds.
    const std::size_t bytes = chunk < 39 ? 1024 : 1022;
    line.Arrive(bytes);
    received += bytes;
    view.statuses.clear();
    PollAfter(40);
    // The status changes only when the bar moves a step, so polls that leave it alone are skipped.
    if (view.statuses.empty()) continue;
    EXPECT_EQ(view.Status(), "received " + std::to_string(received) + " bytes...");
    bar.push_back(view.progress);
  }
  EXPECT_LE(bar.size(), 30u);
  EXPECT_GE(bar.size(), 15u) << "a 40 kB hardcopy shows its progress often";
  EXPECT_TRUE(std::ranges::is_sorted(bar));
  EXPECT_EQ(bar.back(), 29) << "the bar ends one step short of full, as the buffer does";
}

TEST_F(CaptureEngineTest, HalfTheBufferPutsTheBarHalfway) {
  OpenWithBuffer(40);
  // 20480 of 40960 bytes is half the buffer; of 30 steps, that puts the bar at 15.
  line.Arrive(20480);
  PollAfter(40);
  EXPECT_EQ(view.progress, 15);
  EXPECT_EQ(view.Status(), "received 20480 bytes...");
}

TEST_F(CaptureEngineTest, BufferHoldsAtMostTwoBytesLessThanItsSize) {
  OpenWithBuffer(40);
  // 40000 + 958 = 40958 bytes is the limit and still fits, so the line stays open.
  line.Arrive(40000);
  PollAfter(40);
  line.Arrive(958);
  PollAfter(40);
  EXPECT_EQ(engine.State().RxCount, 40958u);
  EXPECT_TRUE(line.isOpen);

  line.Arrive(1);
  PollAfter(40);
  EXPECT_EQ(view.Status(), kOverflow);
  EXPECT_TRUE(sink.transfers.empty()) << "an abandoned transfer is not delivered";
  ExpectIdleAndStopped();
  // An overflow frees the buffer as well as closing the line.
  EXPECT_EQ(engine.State().RxBuffer, nullptr);
}

TEST_F(CaptureEngineTest, OverflowingFirstChunkEntersAndLeavesTheReceivingState) {
  OpenWithBuffer(1);
  // 1023 bytes are more than a 1 kB buffer's 1022. The view must still see receiving start and
  // then stop, so it is never left showing a transfer.
  line.Arrive(1023);
  PollAfter(40);
  EXPECT_EQ(view.receiving, (std::vector<bool>{true, false}));
  EXPECT_EQ(view.Status(), kOverflow);
  ExpectIdleAndStopped();
}

TEST_F(CaptureEngineTest, TransferEndsOnlyWhenQuietLongerThanTheActivityTime) {
  Open(CommSettings{});
  line.Arrive(100);
  PollAfter(40);
  EXPECT_TRUE(view.IsReceiving());
  // After exactly 800 ms of quiet the transfer goes on; only more than the activity time ends it.
  PollAfter(800);
  EXPECT_TRUE(engine.TransferInProgress()) << "a silence equal to the activity time goes on";
  sink.outcome = "100 bytes written to Tek00.bmp";
  PollAfter(1);
  EXPECT_EQ(sink.transfers,
            (std::vector<std::vector<std::uint8_t>>{std::vector<std::uint8_t>(100, 0x55)}));
  EXPECT_EQ(view.Status(), "100 bytes written to Tek00.bmp");
  EXPECT_FALSE(engine.TransferInProgress());
  EXPECT_FALSE(view.IsReceiving());
  // After a delivery the line is purged once but stays open and the timer keeps running, ready for
  // the next hardcopy.
  EXPECT_EQ(line.purges, 1);
  EXPECT_TRUE(line.isOpen) << "the port stays open for the next hardcopy";
  EXPECT_TRUE(timer.running);
}

TEST_F(CaptureEngineTest, TickCountWrappingDuringATransferKeepsTheElapsedTimeRight) {
  Open(CommSettings{});
  // 256 ms before the tick count wraps. After 800 ms more the clock reads 544, and unsigned
  // subtraction still gives 800 elapsed, so the transfer continues; at 801 it ends.
  clock.now = 0xFFFFFF00u;
  line.Arrive(100);
  engine.PollPort();
  PollAfter(800);
  EXPECT_TRUE(engine.TransferInProgress());
  PollAfter(1);
  EXPECT_FALSE(engine.TransferInProgress());
}

TEST_F(CaptureEngineTest, GapsShorterThanTheActivityTimeDoNotSplitATransfer) {
  Open(CommSettings{});
  for (int burst = 0; burst < 5; ++burst) {
    line.Arrive(500);
    PollAfter(40);
    // Quiet between bursts never goes past the 800 ms activity time, so all 2500 bytes stay one
    // transfer and receiving is entered only once.
    PollAfter(760);
  }
  EXPECT_EQ(engine.State().RxCount, 2500u);
  EXPECT_EQ(view.receiving, (std::vector<bool>{true}));
}

TEST_F(CaptureEngineTest, NothingIsCollectedAfterACaptureErrorUntilThePortIsOpenedAgain) {
  struct Case {
    const char* name;
    void (*breakLine)(FakeSerialLine&);
    const char* message;
  };
  // Three ways a capture can fail: too many bytes for the 40 kB buffer, a read that fails, and a
  // line that disappears.
  const Case cases[] = {
      {"overflow", [](FakeSerialLine& l) { l.Arrive(50000); }, kOverflow},
      {"failed read", [](FakeSerialLine& l) { l.failReads = true, l.Arrive(10); }, kComError},
      {"line vanished", [](FakeSerialLine& l) { l.vanished = true; }, kComError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(CommSettings{});
    line.Arrive(100);
    PollAfter(40);
    c.breakLine(line);
    PollAfter(40);
    EXPECT_EQ(view.Status(), c.message);
    ExpectIdleAndStopped();

    // Bytes arriving after the error must not be counted, even once reads work again.
    line.failReads = false;
    line.Arrive(10);
    PollAfter(40);
    EXPECT_EQ(engine.State().RxCount, 0u);

    // Stale bytes are cleared so the count after reopening is only the 10 new bytes.
    line.queue.clear();
    EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
    line.Arrive(10);
    PollAfter(40);
    EXPECT_EQ(engine.State().RxCount, 10u);
    // Ending this transfer lets the next case start from idle.
    PollAfter(801);
  }
}

TEST_F(CaptureEngineTest, ReopeningDuringATransferDropsIt) {
  OpenWithBuffer(40);
  line.Arrive(30000);
  PollAfter(40);
  // Reopening during a transfer drops the 30000 bytes already received and resets the count and
  // the bar.
  OpenWithBuffer(11);
  EXPECT_EQ(engine.State().RxCount, 0u);
  EXPECT_FALSE(view.IsReceiving());
  EXPECT_EQ(view.progress, 0);
  // 11263 bytes are one more than an 11 kB buffer's 11262.
  line.Arrive(11263);
  PollAfter(40);
  EXPECT_EQ(view.Status(), kOverflow) << "the new, smaller buffer is the limit";
}

TEST_F(CaptureEngineTest, EndCaptureWithoutMessageKeepsTheStatusLine) {
  Open(CommSettings{});
  // With no message, capture stops and the line closes, but the last status stays on show.
  engine.EndCapture(std::nullopt);
  EXPECT_EQ(view.Status(), "Listening on COM1 at 9600 baud");
  EXPECT_FALSE(timer.running);
  EXPECT_FALSE(line.isOpen);
}

}  // namespace
}  // namespace kavrel::testing
