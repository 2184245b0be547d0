// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeSerialLine.h"
#include "sources/SerialSource.h"

namespace kavrel::testing {
namespace {

constexpr const char* kOverflow = "Buffer overflow. Setup larger buffer";
constexpr const char* kComError = "Com error. Check com parameters";

class SerialSourceTest : public ::testing::Test {
 protected:
  // The device path is built from the port number, so COM1 opens /dev/fake1; tests compare this
  // path to see which port the settings reached.
  PortOutcome Open(const CommSettings& settings) {
    return engine.OpenCommPort(settings, "/dev/fake" + std::to_string(settings.Port));
  }
  // Only the buffer differs from the defaults, so port, baud and activity time stay at COM1, 9600
  // and 800 ms.
  void OpenWithBuffer(std::int32_t kb) {
    CommSettings settings;
    settings.BufferKB = kb;
    Open(settings);
  }
  // This is the state a capture error must leave: nothing counted, no receiving indicator or
  // progress, no tick waiting to fire, and the line closed.
  void ExpectIdleAndStopped() {
    EXPECT_EQ(engine.State().RxCount, 0u);
    EXPECT_FALSE(view.IsReceiving());
    EXPECT_EQ(view.progress, 0);
    EXPECT_TRUE(time.Idle());
    EXPECT_FALSE(line.isOpen);
  }

  FakeSerialLine line;
  FakeTime time;
  RecordingView view;
  RecordingSink sink;
  SerialSource engine{line, time, view, time, sink};
};

// Idle time means no tick is scheduled, so a listening port costs no wake-ups until bytes arrive;
// 40 kB of buffer gives 40 × 1024 = 40960 bytes.
TEST_F(SerialSourceTest, DefaultSettingsListenOnCom1WithNothingToWakeThem) {
  EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
  EXPECT_EQ(line.openedPath, "/dev/fake1");
  EXPECT_EQ(line.configured, (LineParameters{9600, Parity::None, StopBits::One}));
  EXPECT_EQ(engine.State().RxBufferSize, 40960u);
  EXPECT_EQ(engine.State().ActivityTime, 800u);
  EXPECT_EQ(view.Status(), "Listening on COM1 at 9600 baud");
  EXPECT_TRUE(time.Idle());
}

TEST_F(SerialSourceTest, LineSettingsReachTheLineOfTheirPort) {
  // The fields run port, baud, parity, stop bits, activity time in ms and buffer in kB, as the
  // checks in the next test confirm.
  const CommSettings settings{7, 250000, Parity::Even, StopBits::Two, 100, 11};
  Open(settings);
  EXPECT_EQ(line.openedPath, "/dev/fake7");
  EXPECT_EQ(line.configured, (LineParameters{250000, Parity::Even, StopBits::Two}));
  EXPECT_EQ(view.Status(), "Listening on COM7 at 250000 baud");
}

// Even with the open refused, 11 kB becomes 11 × 1024 = 11264 bytes and the 1500 ms activity time
// is kept, while bytes on the line are never read.
TEST_F(SerialSourceTest, PortThatWillNotOpenStillAppliesBufferAndActivityTime) {
  line.opens = false;
  const CommSettings settings{2, 9600, Parity::None, StopBits::One, 1500, 11};
  EXPECT_EQ(Open(settings), PortOutcome::PortUnavailable);
  EXPECT_EQ(view.Status(), "Invalid communications setup");
  EXPECT_EQ(engine.State().RxBufferSize, 11264u);
  EXPECT_EQ(engine.State().ActivityTime, 1500u);
  line.Arrive(10);
  time.Advance(2000);
  EXPECT_EQ(engine.State().RxCount, 0u);
  EXPECT_TRUE(time.Idle());
}

// Each refusal kind gets its own wording under the same status; for permission errors the group
// carried by the refusal is named, and an empty group falls back to dialout.
TEST_F(SerialSourceTest, PortThatWillNotOpenTellsWhyInTheUsersTerms) {
  struct Case {
    OpenRefusal refusal;
    std::string reason;
  };
  const Case cases[] = {
      {{OpenRefusal::NoSuchDevice, "", "No such file or directory"},
       "COM2's device /dev/fake2 does not exist: plug it in, or choose another device in Comms "
       "Setup."},
      {{OpenRefusal::PermissionDenied, "uucp", "Permission denied"},
       "Permission denied on /dev/fake2: your user must be in the group uucp (sudo adduser $USER "
       "uucp), then log out and in again."},
      {{OpenRefusal::PermissionDenied, "", "Permission denied"},
       "Permission denied on /dev/fake2: your user must be in the group dialout (sudo adduser "
       "$USER dialout), then log out and in again."},
      {{OpenRefusal::DeviceBusy, "", "Permission denied"},
       "/dev/fake2 is busy: another program holds it, such as a terminal program or ModemManager. "
       "Close it, then press OK in Comms Setup."},
      {{OpenRefusal::Other, "", "Input/output error"},
       "/dev/fake2 could not be opened: Input/output error."},
  };
  // Every case opens COM2, so each reason names /dev/fake2 or COM2.
  line.opens = false;
  for (const Case& c : cases) {
    line.refusal = c.refusal;
    Open({2, 9600, Parity::None, StopBits::One, 800, 40});
    EXPECT_EQ(view.Status(), "Invalid communications setup");
    EXPECT_EQ(view.reason, c.reason);
  }
  // A later successful open must clear the reason left by the refusal before it.
  line.opens = true;
  Open({2, 9600, Parity::None, StopBits::One, 800, 40});
  EXPECT_EQ(view.reason, "") << "a reason goes with its own status only";
}

// The window and kavrel32-capture never read one device at once: the second hears who has it.
TEST_F(SerialSourceTest, DeviceHeldByAProgramItsLockNamesSaysWhichOne) {
  // When the refusal carries the lock's program and pid, the status names them and no separate
  // reason is set.
  line.opens = false;
  line.refusal = {OpenRefusal::DeviceBusy, "", "Permission denied", "kavrel32-capture", 4242};
  EXPECT_EQ(Open({1, 9600, Parity::None, StopBits::One, 800, 40}), PortOutcome::PortUnavailable);
  EXPECT_EQ(view.Status(), "COM1 is used by kavrel32-capture (pid 4242)");
  EXPECT_EQ(view.reason, "");
}

// A line named by its device rather than a COM port, as kavrel32-capture names its sources.
TEST_F(SerialSourceTest, ALineNamedByItsDeviceIsCalledSoInEveryMessage) {
  // The third argument names the line in the status, in refusal texts and as the Origin of each
  // handed-over transfer, in place of a COM number.
  const CommSettings settings{1, 19200, Parity::None, StopBits::One, 800, 40};
  EXPECT_EQ(engine.OpenCommPort(settings, "/dev/ttyUSB3", "/dev/ttyUSB3"), PortOutcome::Listening);
  EXPECT_EQ(view.Status(), "Listening on /dev/ttyUSB3 at 19200 baud");
  line.Arrive(10);
  // 801 ms is the first millisecond of quiet longer than the 800 ms activity time, so the transfer
  // is handed over then.
  time.Advance(801);
  ASSERT_EQ(sink.handedOver.size(), 1u);
  EXPECT_EQ(sink.handedOver[0].Origin, "/dev/ttyUSB3");

  line.opens = false;
  line.refusal = {OpenRefusal::NoSuchDevice, "", "No such file or directory"};
  engine.OpenCommPort(settings, "/dev/ttyUSB3", "/dev/ttyUSB3");
  EXPECT_EQ(view.reason,
            "/dev/ttyUSB3 does not exist: plug it in, or choose another device in Comms Setup.");
  line.refusal = {OpenRefusal::DeviceBusy, "", "Permission denied", "kavrel32", 77};
  engine.OpenCommPort(settings, "/dev/ttyUSB3", "/dev/ttyUSB3");
  EXPECT_EQ(view.Status(), "/dev/ttyUSB3 is used by kavrel32 (pid 77)");
}

// The refused configuration uses a parity value outside the enumeration, and refuseCode 22 makes
// the fake report that code with its system text.
TEST_F(SerialSourceTest, RefusedConfigurationLeavesCaptureStoppedWithTheSystemMessage) {
  Open(CommSettings{});
  line.refuseCode = 22;
  const CommSettings refused{1, 9600, static_cast<Parity>(9), StopBits::One, 300, 11};
  EXPECT_EQ(Open(refused), PortOutcome::ConfigurationRefused);
  EXPECT_EQ(view.Status(), "System Error.  Code: 22. Invalid argument");
  // A configuration that is refused closes the line and keeps the previous buffer and activity
  // time, so nothing is captured until a later open succeeds.
  EXPECT_FALSE(line.isOpen);
  EXPECT_EQ(engine.State().RxBufferSize, 40960u) << "buffer stays as it was";
  EXPECT_EQ(engine.State().ActivityTime, 800u) << "activity time stays as it was";
  line.Arrive(10);
  time.Advance(1000);
  EXPECT_EQ(engine.State().RxCount, 0u);

  line.refuseCode.reset();
  EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
}

TEST_F(SerialSourceTest, EachOpeningTakesTheBufferSizeItNames) {
  // The sizes 40, 11, 11, 40 check that each open resizes the buffer both downward and upward, as
  // well as when the size is unchanged.
  for (const std::int32_t kb : {40, 11, 11, 40}) {
    SCOPED_TRACE(kb);
    // The buffer holds at most two bytes fewer than its size, so 11 kB takes 11264 − 2 = 11262
    // bytes.
    const std::size_t most = static_cast<std::size_t>(kb) * 1024 - 2;
    // The bytes that overflowed in the previous round remain in the fake line's queue and would
    // otherwise be read at the next open.
    line.queue.clear();  // what overflowed before
    OpenWithBuffer(kb);
    line.Arrive(most);
    time.Advance(801);
    ASSERT_EQ(sink.transfers.size(), 1u);
    EXPECT_EQ(sink.transfers.back().size(), most);
    sink.transfers.clear();
    // A single byte more than the limit overflows at once, without waiting for a tick.
    line.Arrive(most + 1);
    EXPECT_EQ(view.Status(), kOverflow);
  }
}

// The first bytes are taken as they arrive; after them, the tick collects whatever has come.
TEST_F(SerialSourceTest, BytesAreCollectedWithinATickOfTheirArrivalAndProgressShown) {
  OpenWithBuffer(40);
  std::vector<int> bar;
  std::uint32_t arrived = 0;
  std::vector<std::uint32_t> arrivedAt;  // by millisecond since the first byte
  // Forty bytes arrive every millisecond for a second, 40000 in all, which stays under the
  // 40958-byte limit of a 40 kB buffer.
  for (std::uint32_t ms = 0; ms < 1000; ++ms) {
    line.Arrive(40);
    arrived += 40;
    arrivedAt.push_back(arrived);
    view.statuses.clear();
    time.Advance(1);
    const std::uint32_t collected = engine.State().RxCount;
    // Up to the first tick only the first 40 bytes, which are read as they arrive, are required;
    // after that, everything that had arrived one tick earlier must already have been collected.
    EXPECT_GE(collected, ms >= FakeTime::kTick ? arrivedAt[ms - FakeTime::kTick] : 40u) << ms;
    // A tick that collected nothing new sets no status, so only ticks that updated the view add a
    // point to the bar.
    if (view.statuses.empty()) continue;
    EXPECT_EQ(view.Status(), "received " + std::to_string(collected) + " bytes...");
    bar.push_back(view.progress);
  }
  // Between 15 and 30 updates over 40000 bytes shows that the bar is redrawn often without being
  // redrawn every millisecond, and its values must never go down.
  EXPECT_LE(bar.size(), 30u);
  EXPECT_GE(bar.size(), 15u) << "a 40 kB hardcopy shows its progress often";
  EXPECT_TRUE(std::ranges::is_sorted(bar));
  time.Advance(801);
  ASSERT_EQ(sink.transfers.size(), 1u);
  EXPECT_EQ(sink.transfers.front().size(), arrived);
}

// The bar has 30 steps: 20480 of 40960 bytes is half, so it shows 15.
TEST_F(SerialSourceTest, HalfTheBufferPutsTheBarHalfway) {
  OpenWithBuffer(40);
  line.Arrive(20480);
  EXPECT_EQ(view.progress, 15);
  EXPECT_EQ(view.Status(), "received 20480 bytes...");
}

TEST_F(SerialSourceTest, BufferHoldsAtMostTwoBytesLessThanItsSize) {
  OpenWithBuffer(40);
  // 40000 + 958 = 40958 bytes exactly fills the limit without overflowing, and 40958 × 30 / 40960
  // is just under 30, so the bar shows 29.
  line.Arrive(40000);
  line.Arrive(958);
  time.Advance(40);
  EXPECT_EQ(engine.State().RxCount, 40958u);
  EXPECT_EQ(view.progress, 29) << "the bar ends one step short of full, as the buffer does";
  EXPECT_TRUE(line.isOpen);

  // One byte past the limit abandons the transfer: the overflow status is shown, nothing reaches
  // the sink, the line closes and the buffer is freed.
  line.Arrive(1);
  time.Advance(40);
  EXPECT_EQ(view.Status(), kOverflow);
  EXPECT_TRUE(sink.transfers.empty()) << "an abandoned transfer is not delivered";
  ExpectIdleAndStopped();
  EXPECT_EQ(engine.State().RxBuffer, nullptr);
}

TEST_F(SerialSourceTest, OverflowingFirstChunkEntersAndLeavesTheReceivingState) {
  // A 1 kB buffer holds 1022 bytes, so a first chunk of 1023 overflows as it is read; the view is
  // still told receiving began and then ended.
  OpenWithBuffer(1);
  line.Arrive(1023);
  EXPECT_EQ(view.receiving, (std::vector<bool>{true, false}));
  EXPECT_EQ(view.Status(), kOverflow);
  ExpectIdleAndStopped();
}

// The quiet time counts from the latest arrival, whenever the tick reads it, and across the
// tick count's wrap; an activity time shorter than the tick still collects every byte.
TEST_F(SerialSourceTest, TransferCompletesTheFirstMillisecondTheQuietIsLongerThanTheActivityTime) {
  struct Case {
    std::int32_t activityTime;
    std::uint32_t startTick;
    std::uint32_t secondArrivalAfter;
  };
  // The start ticks 0xFFFFFF00 and 0xFFFFFC00 and 0xFFFFFFFF put the second arrival or the end of
  // the quiet after the 32-bit tick count wraps, and activity times of 10, 1 and 0 are shorter
  // than a tick.
  const Case cases[] = {
      {800, 1000, 25}, {800, 0xFFFFFF00u, 200}, {800, 0xFFFFFC00u, 30}, {2000, 5, 1999},
      {100, 77, 100},  {10, 1000, 7},           {1, 0xFFFFFFFFu, 1},    {0, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "activity " << c.activityTime << ", start " << c.startTick);
    const auto activity = static_cast<std::uint32_t>(c.activityTime);
    sink.transfers.clear();
    // Setting the clock before opening makes the first arrival's tick equal to startTick, which
    // the FirstByteTick check depends on.
    time.now = c.startTick;
    Open(CommSettings{1, 9600, Parity::None, StopBits::One, c.activityTime, 40});
    line.Arrive(100);
    EXPECT_TRUE(view.IsReceiving());
    EXPECT_FALSE(time.Idle()) << "a transfer in progress is watched";
    time.Advance(c.secondArrivalAfter);
    line.Arrive(20);
    // Silence is measured from the second arrival, so after exactly the activity time the transfer
    // must still be open, and one more millisecond must end it.
    time.Advance(activity);
    EXPECT_TRUE(engine.TransferInProgress()) << "a silence equal to the activity time goes on";
    EXPECT_TRUE(sink.transfers.empty());
    time.Advance(1);
    ASSERT_EQ(sink.handedOver.size(), 1u);
    const Transfer& transfer = sink.handedOver.back();
    EXPECT_EQ(transfer.Bytes.size(), 120u);
    EXPECT_EQ(transfer.Origin, "COM1");
    EXPECT_EQ(transfer.FirstByteTick, c.startTick);
    // The unsigned sum wraps in the same way as the tick count, so for a start of 0xFFFFFF00 plus
    // 200 the expected last tick lies past zero.
    EXPECT_EQ(transfer.LastByteTick, c.startTick + c.secondArrivalAfter);
    sink.handedOver.clear();
    EXPECT_FALSE(engine.TransferInProgress());
    EXPECT_FALSE(view.IsReceiving());
    EXPECT_EQ(view.progress, 0);
    EXPECT_TRUE(line.isOpen) << "the port stays open for the next hardcopy";
    EXPECT_TRUE(time.Idle()) << "listening again wakes nothing";
  }
  // Each case must leave exactly one purge on the line, so the count equals the number of cases.
  EXPECT_EQ(line.purges, static_cast<int>(std::size(cases)));
}

TEST_F(SerialSourceTest, GapsAsLongAsTheActivityTimeDoNotSplitATransfer) {
  Open(CommSettings{});
  // Five bursts with 800 ms gaps, each equal to the activity time, stay one transfer of 2500
  // bytes, and the receiving state is entered only once.
  for (int burst = 0; burst < 5; ++burst) {
    line.Arrive(500);
    time.Advance(800);
  }
  EXPECT_EQ(engine.State().RxCount, 2500u);
  EXPECT_EQ(view.receiving, (std::vector<bool>{true}));
  time.Advance(1);
  EXPECT_EQ(sink.transfers.size(), 1u);
}

TEST_F(SerialSourceTest, BytesArrivingAsATransferIsHandedOverAreDiscardedAndLaterOnesStartANew) {
  Open(CommSettings{});
  // The 300 bytes that arrive while the sink is taking the transfer must be discarded, and must
  // neither join it nor start a new one; 2000 ms later there is still only one transfer.
  sink.duringHandOver = [&] { line.Arrive(300); };
  line.Arrive(100);
  time.Advance(801);
  sink.duringHandOver = nullptr;
  ASSERT_EQ(sink.transfers.size(), 1u);
  EXPECT_EQ(sink.transfers.front().size(), 100u);
  EXPECT_TRUE(time.Idle());
  time.Advance(2000);
  EXPECT_EQ(sink.transfers.size(), 1u);

  // The first bytes after the handover start a fresh 50-byte transfer.
  line.Arrive(50);
  time.Advance(801);
  ASSERT_EQ(sink.transfers.size(), 2u);
  EXPECT_EQ(sink.transfers.back().size(), 50u);
}

TEST_F(SerialSourceTest, NothingIsCollectedAfterACaptureErrorUntilThePortIsOpenedAgain) {
  struct Case {
    const char* name;
    bool midTransfer;
    void (*breakLine)(FakeSerialLine&);
    const char* message;
  };
  // The break is tried both mid-transfer and while only listening; a failed read or a vanished
  // line reports the com error, and 50000 bytes overflow the default 40 kB buffer.
  const Case cases[] = {
      {"overflow", true, [](FakeSerialLine& l) { l.Arrive(50000); }, kOverflow},
      {"failed read", true, [](FakeSerialLine& l) { l.failReads = true, l.Arrive(10); }, kComError},
      {"failed first read", false, [](FakeSerialLine& l) { l.failReads = true, l.Arrive(10); },
       kComError},
      {"line vanished", true, [](FakeSerialLine& l) { l.Vanish(); }, kComError},
      {"line vanished while listening", false, [](FakeSerialLine& l) { l.Vanish(); }, kComError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(CommSettings{});
    if (c.midTransfer) line.Arrive(100);
    c.breakLine(line);
    time.Advance(40);
    EXPECT_EQ(view.Status(), c.message);
    EXPECT_TRUE(sink.transfers.empty());
    ExpectIdleAndStopped();

    // After the error the line must stay unread even once reads would succeed again, until it is
    // opened again.
    line.failReads = false;
    line.Arrive(10);
    time.Advance(1000);
    EXPECT_EQ(engine.State().RxCount, 0u);

    // The bytes sent while stopped are cleared, so after reopening the count shows only the 10 new
    // bytes, which are taken the moment they arrive.
    line.queue.clear();
    EXPECT_EQ(Open(CommSettings{}), PortOutcome::Listening);
    line.Arrive(10);
    EXPECT_EQ(engine.State().RxCount, 10u);
    time.Advance(801);
    sink.transfers.clear();
  }
}

TEST_F(SerialSourceTest, AVanishedLineIsReportedAtOnceWhileListening) {
  Open(CommSettings{});
  // A vanished line is reported without waiting for a tick, and no tick is left scheduled.
  line.Vanish();
  EXPECT_EQ(view.Status(), kComError);
  EXPECT_TRUE(time.Idle());
}

TEST_F(SerialSourceTest, ReopeningDuringATransferDropsIt) {
  OpenWithBuffer(40);
  line.Arrive(30000);
  // Reopening throws away the 30000 bytes already held and hands nothing to the sink; the new 11
  // kB buffer holds 11262 bytes, so 11263 overflows.
  OpenWithBuffer(11);
  EXPECT_EQ(engine.State().RxCount, 0u);
  EXPECT_FALSE(view.IsReceiving());
  EXPECT_EQ(view.progress, 0);
  EXPECT_TRUE(time.Idle());
  time.Advance(1000);
  EXPECT_TRUE(sink.transfers.empty());
  line.Arrive(11263);
  EXPECT_EQ(view.Status(), kOverflow) << "the new, smaller buffer is the limit";
}

TEST_F(SerialSourceTest, EndCaptureWithoutMessageKeepsTheStatusLine) {
  Open(CommSettings{});
  line.Arrive(100);
  // Without a message, ending the capture closes the line and stops the ticks but leaves the
  // listening status as it was.
  engine.EndCapture(std::nullopt);
  EXPECT_EQ(view.Status(), "Listening on COM1 at 9600 baud");
  EXPECT_TRUE(time.Idle());
  EXPECT_FALSE(line.isOpen);
}

// An instrument that asks its plotter waits for each answer before it plots on.
TEST_F(SerialSourceTest,
       APlottersAnswersGoBackOnTheLineAsTheQueriesArriveAndEachTransferStartsAfresh) {
  // Each query is answered as soon as it is complete: the answer is written back on the line, and
  // the query bytes still go into the transfer.
  const auto bytes = [](std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
  };
  Open(CommSettings{});
  line.Arrive(bytes("\x1b.B"));
  EXPECT_EQ(line.written, bytes("1024\r")) << "the buffer's free space, at once";
  line.written.clear();
  time.Advance(FakeTime::kTick);
  // The query is split across two chunks, "O" at the end of one and "I;" at the start of the next,
  // and is answered only once its end arrives.
  line.Arrive(bytes("IN;O"));
  time.Advance(FakeTime::kTick);
  EXPECT_TRUE(line.written.empty()) << "half a query is no query";
  line.Arrive(bytes("I;SP1;PD100,100;"));
  time.Advance(FakeTime::kTick);
  EXPECT_EQ(line.written, bytes("7475A\r"));
  time.Advance(2000);
  ASSERT_EQ(sink.transfers.size(), 1u);
  EXPECT_EQ(sink.transfers[0], bytes("\x1b.BIN;OI;SP1;PD100,100;"));

  line.written.clear();
  // The query scanner starts afresh with each transfer, so "I;" alone does not complete the "O" of
  // an earlier transfer and gets no answer.
  line.Arrive(bytes("I;"));
  time.Advance(2000);
  EXPECT_TRUE(line.written.empty()) << "a new transfer does not finish the last one's query";
}

}  // namespace
}  // namespace kavrel::testing
