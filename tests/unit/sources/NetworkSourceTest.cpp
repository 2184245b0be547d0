// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeNetworkListener.h"
#include "FakeServiceParts.h"
#include "sources/NetworkSource.h"
#include "sources/SourceUri.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps each refusal text in the order said.
class RecordingIncidents final : public NetworkSource::Incidents {
 public:
  void Refused(const std::string& text) override { said.push_back(text); }
  std::vector<std::string> said;
};

class NetworkSourceTest : public ::testing::Test {
 protected:
  // Listens as the URI says.
  void ListenOn(const std::string& uri) {
    // std::get throws if the URI does not parse to network settings, so a bad URI fails the test
    // here.
    ASSERT_TRUE(source.Listen(std::get<NetworkSettings>(ParseSourceUri(uri))));
  }
  // The clock moves to the next quiet deadline, which comes.
  void QuietDeadlineComes() {
    // The clock is moved forward by the delay the source asked for, then the wake-up fires, as a
    // real timer would.
    ASSERT_TRUE(quiet.due);
    time.now += static_cast<std::uint32_t>(quiet.due->count());
    quiet.Fire();
  }

  FakeNetworkListener listener;
  FakeTime time;
  FakeWakeUp quiet;
  RecordingView view;
  RecordingSink sink;
  RecordingIncidents incidents;
  // Declared last so every part it is given is built before it.
  NetworkSource source{listener, time, quiet, view, sink, incidents};
};

// A raw connection's bytes build up until the peer closes, then go out as one transfer; the ticks
// of its first and last bytes differ by the 30 the clock moved.
TEST_F(NetworkSourceTest, ARawConnectionIsOneTransferEndedByThePeersClose) {
  ListenOn("socket://0.0.0.0:9100");
  EXPECT_EQ(listener.listening, "0.0.0.0:9100");
  EXPECT_EQ(view.Status(), "Listening on socket://0.0.0.0:9100");
  const ConnectionId id = listener.Connect("192.0.2.7", 51234);
  listener.Arrive(id, "BM12");
  EXPECT_TRUE(view.IsReceiving());
  time.now += 30;
  listener.Arrive(id, "34");
  EXPECT_TRUE(sink.handedOver.empty());
  listener.PeerCloses(id);
  ASSERT_EQ(sink.handedOver.size(), 1U);
  const Transfer& transfer = sink.handedOver[0];
  EXPECT_EQ(transfer.Bytes, Bytes({'B', 'M', '1', '2', '3', '4'}));
  EXPECT_EQ(transfer.Origin, "socket://0.0.0.0:9100");
  EXPECT_EQ(transfer.Peer, "socket://192.0.2.7:51234");
  EXPECT_EQ(transfer.LastByteTick - transfer.FirstByteTick, 30U);
  EXPECT_FALSE(view.IsReceiving());
  EXPECT_EQ(source.Connections(), 0U);
  EXPECT_FALSE(quiet.due);
  EXPECT_TRUE(incidents.said.empty());
}

// The silent peer came at 0 and the sender's bytes at 200; a deadline falls at 501, one past 500
// ms of quiet, so the first wake is 501 - 200 = 301 ms away, and the sender's, at 200 + 501 = 701,
// is 200 ms later.
TEST_F(NetworkSourceTest, APeerQuietForLongerThanTheActivityTimeIsEndedAndWhatItSentDelivered) {
  ListenOn("socket://0.0.0.0:9100?activity=500");
  const ConnectionId silent = listener.Connect("192.0.2.7");
  time.now += 200;
  const ConnectionId sender = listener.Connect("192.0.2.8");
  listener.Arrive(sender, "BM");
  // Not one millisecond before the silent peer's time is up.
  EXPECT_EQ(quiet.due, std::chrono::milliseconds(301));
  QuietDeadlineComes();
  EXPECT_FALSE(listener.IsOpen(silent));
  EXPECT_TRUE(listener.IsOpen(sender));
  EXPECT_TRUE(sink.handedOver.empty());
  EXPECT_EQ(quiet.due, std::chrono::milliseconds(200));
  QuietDeadlineComes();
  EXPECT_FALSE(listener.IsOpen(sender));
  ASSERT_EQ(sink.transfers.size(), 1U);
  EXPECT_EQ(sink.transfers[0], Bytes({'B', 'M'}));
  EXPECT_FALSE(quiet.due);
}

// buffer=1 is 1024 bytes; 4 * 256 fills it exactly and the connection stays open, one byte more
// refuses it. Each gap of 499 ms stays under the activity time of 500.
TEST_F(NetworkSourceTest, AJobLargerThanTheBufferIsRefusedAndTheNextOneTaken) {
  ListenOn("socket://0.0.0.0:9100?buffer=1+activity=500");
  const ConnectionId large = listener.Connect("192.0.2.7", 4000);
  // A peer that sends slowly for ever is ended by the buffer, whatever the activity time.
  for (int i = 0; i < 4; ++i) {
    time.now += 499;
    listener.Arrive(large, std::string(256, 'x'));
  }
  EXPECT_TRUE(listener.IsOpen(large));
  listener.Arrive(large, "x");
  EXPECT_FALSE(listener.IsOpen(large));
  EXPECT_EQ(incidents.said, std::vector<std::string>{"a job from socket://192.0.2.7:4000 larger "
                                                     "than the buffer of 1 kB: refused"});
  EXPECT_FALSE(view.IsReceiving());
  const ConnectionId next = listener.Connect("192.0.2.7", 4001);
  listener.Arrive(next, std::string(1024, 'y'));
  listener.PeerCloses(next);
  ASSERT_EQ(sink.transfers.size(), 1U);
  EXPECT_EQ(sink.transfers[0].size(), 1024U);
}

// As for a line: a step of the bar for every thirtieth of the buffer, back to nothing at the end.
TEST_F(NetworkSourceTest, ProgressIsShownAsTheBufferFillsAndClearedWhenTheJobEnds) {
  // buffer=3 is 3072 bytes, and a thirtieth is 102.4: 102 bytes show nothing, 103 bytes show step
  // 1, and 1127 bytes show step 11 (1127 / 102.4 = 11.006).
  ListenOn("socket://0.0.0.0:9100?buffer=3");
  const ConnectionId id = listener.Connect("192.0.2.7");
  listener.Arrive(id, std::string(102, 'x'));
  EXPECT_EQ(view.Status(), "Listening on socket://0.0.0.0:9100");
  listener.Arrive(id, "x");
  EXPECT_EQ(view.Status(), "received 103 bytes...");
  EXPECT_EQ(view.progress, 1);
  listener.Arrive(id, std::string(1024, 'x'));
  EXPECT_EQ(view.Status(), "received 1127 bytes...");
  EXPECT_EQ(view.progress, 11);
  listener.PeerCloses(id);
  EXPECT_EQ(view.progress, 0);
}

TEST_F(NetworkSourceTest, PeersOutsideTheClientsAllowedAreClosedAtOnceAndSaid) {
  ListenOn("socket://0.0.0.0:9100?clients=192.0.2.0/24,198.51.100.9");
  const ConnectionId outsider = listener.Connect("198.51.100.10", 999);
  const ConnectionId inRange = listener.Connect("192.0.2.200");
  const ConnectionId named = listener.Connect("198.51.100.9");
  EXPECT_FALSE(listener.IsOpen(outsider));
  EXPECT_TRUE(listener.IsOpen(inRange));
  EXPECT_TRUE(listener.IsOpen(named));
  EXPECT_EQ(incidents.said,
            std::vector<std::string>{
                "socket://198.51.100.10:999 refused: not among the clients allowed"});
  EXPECT_EQ(source.Connections(), 2U);
}

// Accepting stops while two connections are open and resumes when one closes.
TEST_F(NetworkSourceTest, NoMoreThanMaxConnectionsAreAcceptedAtOnce) {
  ListenOn("socket://0.0.0.0:9100?max=2");
  const ConnectionId first = listener.Connect("192.0.2.7");
  EXPECT_TRUE(listener.accepting);
  listener.Connect("192.0.2.7");
  EXPECT_FALSE(listener.accepting);
  listener.Arrive(first, "BM");
  listener.PeerCloses(first);
  EXPECT_TRUE(listener.accepting);
  EXPECT_EQ(sink.transfers.size(), 1U);
}

// The five zero replies answer the command, the control file's line and end, and the data file's
// line and end; the transfer's peer names the job and user@host from the control file.
TEST_F(NetworkSourceTest, AnLpdJobsDataFileIsATransferNamingTheJobAndItsSender) {
  ListenOn("lpd://0.0.0.0:515/scope");
  const ConnectionId id = listener.Connect("192.0.2.7", 721);
  const std::string control = "Hlab-scope\nProot\nJScreen 3\nldfA001lab-scope\n";
  listener.Arrive(id, "\x02scope\n\x02" + std::to_string(control.size()) + " cfA001lab-scope\n" +
                          control + std::string(1, '\0') +
                          "\x03"
                          "2 dfA001lab-scope\nBM");
  EXPECT_TRUE(view.IsReceiving());
  listener.Arrive(id, std::string(1, '\0'));
  EXPECT_EQ(listener.sent[id], Bytes(5, 0));
  ASSERT_EQ(sink.handedOver.size(), 1U);
  EXPECT_EQ(sink.handedOver[0].Bytes, Bytes({'B', 'M'}));
  EXPECT_EQ(sink.handedOver[0].Origin, "lpd://0.0.0.0:515/scope");
  EXPECT_EQ(sink.handedOver[0].Peer, "lpd://192.0.2.7:721 (job \"Screen 3\" of root@lab-scope)");
  listener.PeerCloses(id);
  EXPECT_TRUE(incidents.said.empty());
}

// A wrong queue gets the byte 1 and is closed; each incident is prefixed with the peer's URI.
TEST_F(NetworkSourceTest, AnLpdConnectionRefusedOrEndedEarlySaysWhy) {
  ListenOn("lpd://0.0.0.0:515/scope");
  const ConnectionId wrongQueue = listener.Connect("192.0.2.7", 721);
  listener.Arrive(wrongQueue, "\x02lp\n");
  EXPECT_EQ(listener.sent[wrongQueue], Bytes({1}));
  EXPECT_FALSE(listener.IsOpen(wrongQueue));
  const ConnectionId early = listener.Connect("192.0.2.7", 722);
  listener.Arrive(early,
                  "\x02scope\n\x03"
                  "10 dfA\nBM");
  listener.PeerCloses(early);
  EXPECT_EQ(incidents.said,
            (std::vector<std::string>{
                "lpd://192.0.2.7:721: LPD queue \"lp\" is not served; the queue here is \"scope\"",
                "lpd://192.0.2.7:722: the LPD connection ended inside the file \"dfA\" after 2 of "
                "its 10 bytes: its job is dropped"}));
  EXPECT_TRUE(sink.handedOver.empty());
}

// The refusal reason names the port and a command to find what holds it.
TEST_F(NetworkSourceTest, AnAddressThatCannotBeHadIsShownWithWhatToDo) {
  listener.refusal = ListenRefusal{ListenRefusal::AddressInUse, "The bound address is in use"};
  EXPECT_FALSE(source.Listen(std::get<NetworkSettings>(ParseSourceUri("socket://0.0.0.0:9100"))));
  EXPECT_EQ(view.Status(), "Cannot listen on socket://0.0.0.0:9100");
  EXPECT_EQ(view.reason,
            "port 9100 is taken by another program (ss -ltnp 'sport = :9100' names it): stop it, "
            "or choose another port.");
  EXPECT_FALSE(source.Listening());
}

// Ending capture stops listening and closes the connection; the 2 bytes in progress are not handed
// over.
TEST_F(NetworkSourceTest, EndingCaptureClosesEveryConnectionWithoutDelivering) {
  ListenOn("socket://0.0.0.0:9100");
  const ConnectionId id = listener.Connect("192.0.2.7");
  listener.Arrive(id, "BM");
  EXPECT_EQ(source.BytesInProgress(), 2U);
  source.EndCapture();
  EXPECT_EQ(listener.listening, "");
  EXPECT_FALSE(listener.IsOpen(id));
  EXPECT_FALSE(view.IsReceiving());
  EXPECT_FALSE(quiet.due);
  EXPECT_TRUE(sink.handedOver.empty());
}

}  // namespace
}  // namespace kavrel::testing
