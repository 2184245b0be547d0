// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "FakeServiceParts.h"
#include "TemporaryFolder.h"
#include "capture/SourceKeeper.h"
#include "sources/SourceUri.h"
#include "stamp/CompileStamp.h"

namespace kavrel::testing {
namespace {

using Lines = std::vector<std::string>;

// The source URI every test expects in its log lines.
constexpr const char* kSource = "serial:/dev/ttyUSB0?baud=19200";

// One source of the service on fake parts: its line, its clock and the wake-up that reopens it.
class SourceKeeperTest : public ::testing::Test {
 protected:
  // The device is fixed. The settings are port 1, the given baud rate, no parity, one stop bit,
  // 800 ms activity time and a 4 kB buffer, so at most 4094 bytes make one transfer.
  SourceSetup SetupOf(const std::string& target, std::int32_t baud = 19200,
                      CompiledStamp stamp = {}) const {
    return {kSource,
            {"/dev/ttyUSB0",
             "/dev/ttyUSB0",
             {1, baud, Parity::None, StopBits::One, 800, 4},
             folder / target,
             std::move(stamp)}};
  }
  // A whole transfer, then the quiet time that ends it.
  void Send(const std::vector<std::uint8_t>& bytes) {
    line.Arrive(bytes);
    // 801 ms of quiet, more than the 800 ms activity time, ends the transfer.
    time.Advance(801);
  }
  std::string Written(const std::string& name) const {
    // The message a delivered test hardcopy gives for a file in the temporary folder.
    return std::to_string(hardcopy.size()) + " bytes written to " + (folder / name);
  }

  TemporaryFolder folder;
  // The references below are bound to these parts before the keeper, declared after them, takes
  // ownership. They keep pointing at the same parts, which now live in the keeper.
  std::unique_ptr<FakeSourceParts> owned = std::make_unique<FakeSourceParts>();
  FakeSourceParts& parts = *owned;
  FakeSerialLine& line = parts.fakes.line;
  FakeTime& time = parts.fakes.time;
  FakeWakeUp& reopen = parts.reopen;
  RecordingLog log;
  SourceKeeper keeper{SetupOf("Tek.bmp"), std::move(owned), log};
  const std::vector<std::uint8_t> hardcopy = MakeBmp(16, 8, 8);
};

TEST_F(SourceKeeperTest, ASourceListensWithNothingToWakeItUntilBytesArrive) {
  keeper.Start();
  EXPECT_EQ(log.Take(), (Lines{std::string("listening ") + kSource +
                               ": Listening on /dev/ttyUSB0 at 19200 baud"}));
  EXPECT_EQ(line.openedPath, "/dev/ttyUSB0");
  EXPECT_EQ(line.configured, (LineParameters{19200, Parity::None, StopBits::One}));
  // A listening source schedules nothing: no timer pending and no reopen due.
  EXPECT_TRUE(time.Idle());
  EXPECT_FALSE(reopen.due);
}

TEST_F(SourceKeeperTest, EveryHardcopyIsReportedDeliveredOrNotInTheWindowsWords) {
  keeper.Start();
  log.events.clear();
  // The valid bitmap is delivered and written; the 100 bytes of 0x55 are not a bitmap and are
  // refused without writing anything.
  Send(hardcopy);
  Send(std::vector<std::uint8_t>(100, 0x55));
  EXPECT_EQ(log.Lines(),
            (Lines{"delivered " + std::string(kSource) + ": " + Written("Tek.bmp"),
                   "not-delivered " + std::string(kSource) + ": Error: Not a valid bitmap"}));
  ASSERT_EQ(parts.fakes.files.written.size(), 1u);
  EXPECT_EQ(parts.fakes.files.written[0].second, hardcopy);
  // The first log event carries the delivery report, with the written path, the byte count and the
  // format that was found.
  const DeliveryReport& delivered = *log.events[0].Delivery;
  EXPECT_EQ(delivered.Where, folder / "Tek.bmp");
  EXPECT_EQ(delivered.Bytes, hardcopy.size());
  EXPECT_EQ(delivered.Format, HardcopyFormat::Bmp);
  // Delivery to a file leaves the clipboard untouched.
  EXPECT_FALSE(parts.fakes.clipboard.contents);
}

// Unplugged, refused, unplugged again: each failure is said once however often the line is
// tried, a different one is said again, and so is listening.
TEST_F(SourceKeeperTest, AFailingLineIsReportedOnceAndTriedAgainUntilItListens) {
  const std::string failed = std::string("failed ") + kSource + ": ";
  const std::string missing =
      failed +
      "Invalid communications setup: /dev/ttyUSB0 does not exist: plug it in, or choose another "
      "device in Comms Setup.";
  const std::string listening =
      std::string("listening ") + kSource + ": Listening on /dev/ttyUSB0 at 19200 baud";
  // A missing device gives a message with a hint. A reopen is scheduled at kReopenInterval after
  // each attempt, and a failure that repeats the last one is not logged again.
  line.opens = false;
  line.refusal = {OpenRefusal::NoSuchDevice, "", "No such file or directory"};
  keeper.Start();
  EXPECT_EQ(log.Take(), Lines{missing});
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(reopen.due, kReopenInterval);
    ASSERT_TRUE(reopen.Fire());
  }
  EXPECT_EQ(log.Take(), Lines{});

  // A different refusal, a busy device named with its owner and pid, is logged once for the two
  // attempts.
  line.refusal = {OpenRefusal::DeviceBusy, "", "Permission denied", "kavrel32", 77};
  reopen.Fire();
  reopen.Fire();
  EXPECT_EQ(log.Take(), Lines{failed + "/dev/ttyUSB0 is used by kavrel32 (pid 77)"});

  // Opening at last logs "listening" and cancels the reopen.
  line.opens = true;
  reopen.Fire();
  EXPECT_EQ(log.Take(), Lines{listening});
  EXPECT_FALSE(reopen.due);

  // After the vanished line's com error, the missing device counts as a new failure and is logged
  // again, then listening once more, and deliveries resume.
  line.Vanish();
  EXPECT_EQ(log.Take(), Lines{failed + "Com error. Check com parameters"});
  line.opens = false;
  line.refusal = {OpenRefusal::NoSuchDevice, "", "No such file or directory"};
  reopen.Fire();
  reopen.Fire();
  line.opens = true;
  reopen.Fire();
  EXPECT_EQ(log.Take(), (Lines{missing, listening}));
  Send(hardcopy);
  EXPECT_EQ(log.Take(), Lines{"delivered " + std::string(kSource) + ": " + Written("Tek.bmp")});
}

TEST_F(SourceKeeperTest, AnOverflowIsReportedAndTheLineListensAgainForTheNextHardcopy) {
  keeper.Start();
  log.events.clear();
  // 5000 bytes are more than the 4 kB buffer's 4094, so the transfer fails and the line closes. A
  // reopen is due, and firing it logs one "listening" line.
  line.Arrive(5000);
  EXPECT_EQ(log.Take(),
            Lines{std::string("failed ") + kSource + ": Buffer overflow. Setup larger buffer"});
  EXPECT_FALSE(line.isOpen);
  ASSERT_TRUE(reopen.Fire());
  EXPECT_EQ(log.Take().size(), 1u);
  Send(hardcopy);
  EXPECT_EQ(log.Take(), Lines{"delivered " + std::string(kSource) + ": " + Written("Tek.bmp")});
}

TEST_F(SourceKeeperTest, SettingsTheDeviceRefusesWaitForTheSourceToBeChanged) {
  line.refuseCode = 22;
  keeper.Start();
  // The keeper logs the system code and text joined by a space, where the engine's status has a
  // line break.
  EXPECT_EQ(log.Take(), Lines{std::string("failed ") + kSource +
                              ": System Error.  Code: 22. Invalid argument"});
  // Reopening with the same settings would fail again, so only Change, with new settings, tries
  // once more.
  EXPECT_FALSE(reopen.due) << "the same settings would be refused again";
  line.refuseCode.reset();
  keeper.Change(SetupOf("Tek.bmp"));
  EXPECT_EQ(log.Take(), Lines{std::string("listening ") + kSource +
                              ": Listening on /dev/ttyUSB0 at 19200 baud"});
}

// Nothing half-done: a transfer arriving is dropped and said so, one received is delivered and
// said so before the stop is over.
TEST_F(SourceKeeperTest, StopDropsATransferInProgressAndEndsAfterTheDeliveriesUnderWay) {
  keeper.Start();
  log.events.clear();
  // While jobs are held, the delivery of the finished transfer waits, and the 100 bytes that
  // follow are still being received when Stop comes.
  parts.fakes.jobs.held = true;
  Send(hardcopy);
  line.Arrive(100);
  std::vector<std::string> whenDrained;
  // The callback records the log at the moment the stop is over, proving both the drop and the
  // delivery were logged before it ran.
  keeper.Stop([&] { whenDrained = log.Lines(); });
  EXPECT_EQ(log.Lines(), Lines{std::string("dropped ") + kSource +
                               ": Stopped while receiving: 100 bytes dropped"});
  EXPECT_FALSE(line.isOpen);
  EXPECT_TRUE(whenDrained.empty());

  parts.fakes.jobs.RunWaiting();
  EXPECT_EQ(whenDrained, (Lines{std::string("dropped ") + kSource +
                                    ": Stopped while receiving: 100 bytes dropped",
                                "delivered " + std::string(kSource) + ": " + Written("Tek.bmp")}));
  // A stopped keeper never schedules a reopen.
  EXPECT_FALSE(reopen.due);
}

TEST_F(SourceKeeperTest, AChangedTargetOrStampReachesTheTransferArrivingWithoutReopening) {
  keeper.Start();
  log.events.clear();
  line.Arrive({hardcopy.begin(), hardcopy.begin() + 40});
  // Changing only the target and stamp reaches the transfer already under way without closing the
  // line. The ## in the name becomes 00, and the stamp changes the bytes written.
  keeper.Change(SetupOf("New##.bmp", 19200, CompileStamp({true, 0, 0, 4, "~t"})));
  line.Arrive({hardcopy.begin() + 40, hardcopy.end()});
  time.Advance(801);
  EXPECT_EQ(log.Take(), Lines{"delivered " + std::string(kSource) + ": " + Written("New00.bmp")});
  ASSERT_EQ(parts.fakes.files.written.size(), 1u);
  EXPECT_NE(parts.fakes.files.written[0].second, hardcopy) << "stamped";

  line.Arrive(100);
  // A baud change has to reopen the line, so the 100 bytes in progress are dropped and reported
  // before the new "listening".
  keeper.Change(SetupOf("New##.bmp", 600));
  EXPECT_EQ(
      log.Take(),
      (Lines{std::string("dropped ") + kSource + ": Stopped while receiving: 100 bytes dropped",
             std::string("listening ") + kSource + ": Listening on /dev/ttyUSB0 at 600 baud"}));
  EXPECT_EQ(line.configured->BaudRate, 600);
}

// A network source kept by the service: the same events, with the peer named and the peers
// refused said.
class NetworkKeeperTest : public ::testing::Test {
 protected:
  // A listening address with a filter on client addresses; peers outside it are refused.
  static constexpr const char* kUri = "socket://0.0.0.0:9100?clients=192.0.2.0/24";
  SourceSetup NetworkSetup() const {
    CaptureSetup capture;
    capture.PortName = "socket://0.0.0.0:9100";
    // The network settings come from parsing the same URI, so the keeper listens instead of
    // opening a serial line.
    capture.Network = std::get<NetworkSettings>(ParseSourceUri(kUri));
    capture.Target = folder / "Net.bmp";
    return {kUri, capture};
  }

  TemporaryFolder folder;
  // As in SourceKeeperTest, the reference to the listener stays valid after the keeper takes the
  // parts.
  std::unique_ptr<FakeSourceParts> owned = std::make_unique<FakeSourceParts>();
  FakeSourceParts& parts = *owned;
  FakeNetworkListener& network = parts.network;
  RecordingLog log;
  SourceKeeper keeper{NetworkSetup(), std::move(owned), log};
  const std::vector<std::uint8_t> hardcopy = MakeBmp(16, 8, 8);
};

TEST_F(NetworkKeeperTest, HardcopiesArriveFromPeersAllowedAndTheOthersAreSaid) {
  // For a network source, Start reports success and listens on the address, and the serial line is
  // never opened.
  EXPECT_TRUE(keeper.Start());
  EXPECT_EQ(network.listening, "0.0.0.0:9100");
  EXPECT_FALSE(parts.fakes.line.isOpen);
  const ConnectionId scope = network.Connect("192.0.2.7", 51234);
  network.Arrive(scope, hardcopy);
  // The allowed peer's hardcopy is delivered once the peer closes its connection.
  network.PeerCloses(scope);
  network.Connect("198.51.100.1", 4000);
  const ConnectionId late = network.Connect("192.0.2.8", 4001);
  network.Arrive(late, "BM");
  bool drained = false;
  // With no held jobs, the drained callback runs within Stop itself. The connection still sending
  // is dropped with its 2 bytes, and the listener is closed.
  keeper.Stop([&] { drained = true; });
  EXPECT_TRUE(drained);
  const std::string source = std::string(kUri) + ": ";
  EXPECT_EQ(log.Lines(),
            (Lines{"listening " + source + "Listening on socket://0.0.0.0:9100",
                   "delivered " + source + std::to_string(hardcopy.size()) + " bytes written to " +
                       (folder / "Net.bmp"),
                   "refused " + source +
                       "socket://198.51.100.1:4000 refused: not among the clients allowed",
                   "dropped " + source + "Stopped while receiving: 2 bytes dropped"}));
  EXPECT_EQ(log.events[1].Delivery->Peer, "socket://192.0.2.7:51234");
  EXPECT_EQ(network.listening, "");
}

TEST_F(NetworkKeeperTest, AnAddressThatCannotBeHadIsSaidTriedAgainAndRefusesTheStart) {
  // Permission denied for a port below 1024 makes Start return false and logs a hint. The reopen
  // is still scheduled, and once the refusal clears, it listens.
  network.refusal = ListenRefusal{ListenRefusal::PermissionDenied, "Permission denied"};
  EXPECT_FALSE(keeper.Start());
  EXPECT_EQ(log.Take(),
            (Lines{"failed " + std::string(kUri) +
                   ": Cannot listen on socket://0.0.0.0:9100: port 9100 is below 1024 and needs "
                   "privileges: start the socket unit kavrel32-lpd.socket, or choose a port of "
                   "1024 or more."}));
  network.refusal.reset();
  ASSERT_TRUE(parts.reopen.Fire());
  EXPECT_EQ(log.Take(),
            (Lines{"listening " + std::string(kUri) + ": Listening on socket://0.0.0.0:9100"}));
}

}  // namespace
}  // namespace kavrel::testing
