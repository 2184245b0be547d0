// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "CaptureProcess.h"
#include "CupsScheduler.h"
#include "EventLoop.h"
#include "FileBytes.h"
#include "NetworkPeer.h"
#include "TemporaryFolder.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reads one of the virtual scope's sample files from the source tree; the CUPS test below names
// the same folder directly so that lp can print from it.
Bytes Sample(const std::string& name) {
  return ReadFileBytes(KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/" + name);
}

// Builds one LPD file subcommand: the code byte, the byte count of the contents in decimal, a
// space, the file name, a newline, the contents and one zero byte. For example
// FileSubcommand('\x02', "cfA1h", "Hh\nPp\nldfA1h\n") gives "\x02" "13 cfA1h\n", the 3 + 3 + 7 =
// 13 bytes, then "\0".
std::string FileSubcommand(char code, const std::string& name, const std::string& contents) {
  return std::string(1, code) + std::to_string(contents.size()) + " " + name + "\n" + contents +
         std::string(1, '\0');
}

// kavrel32-capture listening on loopback ports of the test's own, with targets of its own.
class NetworkCaptureProcessTest : public ::testing::Test {
 protected:
  // Every service keeps its config and runtime folders under home, so a folder that could not be
  // made stops the test before any process starts.
  void SetUp() override { ASSERT_TRUE(home.isValid()); }

  // The service's config folder is home/config and its runtime folder is home itself, so neither
  // is the developer's own; the other two members are left empty, and the systemd test adds a
  // wrapper on top of these.
  CaptureProcess::Options Options() const {
    return {home.filePath(QStringLiteral("config")),
            {{QStringLiteral("XDG_RUNTIME_DIR"), home.path()}},
            {},
            {}};
  }
  // The service serving one source into the target; it is listening when this returns.
  std::unique_ptr<CaptureProcess> Serve(const std::string& uri, const std::string& target) {
    // The target joins the fixture's folder with a pattern such as Tek##.bmp; as the tests below
    // show, ## becomes a two-digit counter from 00, so the first job lands in Tek00.bmp.
    auto service = std::make_unique<CaptureProcess>(
        QStringList{"--source", QString::fromStdString(uri), "--target",
                    QString::fromStdString(targets / target)},
        Options());
    const std::string name = uri.substr(0, uri.find('?'));
    // EXPECT and not ASSERT, because gtest's ASSERT cannot be used in a function that returns a
    // value; the caller gets the service either way, and this message shows all that the service
    // wrote to standard error.
    EXPECT_TRUE(service->WaitForErr(uri + ": Listening on " + name)) << Said(*service);
    return service;
  }
  // Joins the service's standard error lines so far, one per line, for failure messages.
  static std::string Said(CaptureProcess& service) {
    std::string said;
    for (const std::string& line : service.Err()) said += line + "\n";
    return said;
  }

  QTemporaryDir home;
  TemporaryFolder targets;
  const Bytes mono = Sample("tds-mono-640x480.bmp");
  const Bytes colour = Sample("tds-colour-640x480.bmp");
  // Every test gets a free port of its own; a test that needs a second port asks FreePort again.
  const std::uint16_t port = NetworkPeer::FreePort();
};

TEST_F(NetworkCaptureProcessTest, ARawConnectionLandsByteForByteAndItsLineNamesThePeer) {
  const std::string uri = "socket://127.0.0.1:" + std::to_string(port);
  const auto service = Serve(uri, "Tek##.bmp");
  NetworkPeer instrument(port);
  ASSERT_TRUE(instrument.Connected());
  ASSERT_TRUE(instrument.Send(mono));
  // Closing the sending side marks the end of the job's bytes; the connection stays open for the
  // service to close.
  instrument.CloseSending();
  // The line gives the byte count, the file written and the instrument's own address and port,
  // which is read back from the peer with LocalPort.
  EXPECT_TRUE(service->WaitForOut(
      uri + ": " + std::to_string(mono.size()) + " bytes written to " + (targets / "Tek00.bmp") +
      " from socket://127.0.0.1:" + std::to_string(instrument.LocalPort())))
      << service->Out().front();
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.bmp"), mono);
  // SIGTERM is the ordinary way to stop the service, and it must end with code 0.
  service->Signal(SIGTERM);
  EXPECT_EQ(service->ExitCode(), 0);
}

// A job too large, a peer not allowed and a peer that sends nothing are each ended and said,
// and the next job lands.
TEST_F(NetworkCaptureProcessTest, JobsAndPeersRefusedAreSaidAndTheNextJobLands) {
  // buffer=100 caps a job at 100 kB, as the refusal line below shows, and activity=300 is what
  // ends the silent peer.
  const std::string uri = "socket://127.0.0.1:" + std::to_string(port) + "?buffer=100+activity=300";
  const auto service = Serve(uri, "Tek##.bmp");
  // The colour sample must be larger than 100 × 1024 bytes, or the first job would land instead of
  // being refused.
  ASSERT_GT(colour.size(), 100U * 1024);
  NetworkPeer tooLarge(port);
  tooLarge.Send(colour);
  Bytes answer;
  EXPECT_TRUE(tooLarge.ReceiveUntilClosed(answer));
  NetworkPeer silent(port);
  // This peer sends nothing, so only the activity limit can end its connection, and no bytes come
  // back to it.
  EXPECT_TRUE(silent.ReceiveUntilClosed(answer));
  EXPECT_TRUE(answer.empty());
  NetworkPeer next(port);
  next.Send(mono);
  next.CloseSending();
  // One output line means one job was written; the refused and silent connections write none.
  ASSERT_TRUE(service->WaitForOutLines(1));
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.bmp"), mono);
  // The refused job took no file number: the next job got Tek00 and no Tek01 exists.
  EXPECT_FALSE(fs::exists(targets / "Tek01.bmp"));
  EXPECT_TRUE(service->WaitForErr(
      uri + ": a job from socket://127.0.0.1:" + std::to_string(tooLarge.LocalPort()) +
      " larger than the buffer of 100 kB: refused"))
      << Said(*service);

  const std::uint16_t guardedPort = NetworkPeer::FreePort();
  const std::string guardedUri =
      "socket://127.0.0.1:" + std::to_string(guardedPort) + "?clients=192.0.2.0/24";
  const auto guarded = Serve(guardedUri, "Guarded##.bmp");
  NetworkPeer outsider(guardedPort);
  EXPECT_TRUE(outsider.ReceiveUntilClosed(answer));
  ASSERT_TRUE(guarded->WaitForErr(guardedUri +
                                  ": socket://127.0.0.1:" + std::to_string(outsider.LocalPort()) +
                                  " refused: not among the clients allowed"))
      << Said(*guarded);
}

// An LPD client of the test's own, for what no real one sends.
TEST_F(NetworkCaptureProcessTest, MalformedLpdConnectionsAreRefusedWithANegativeAcknowledgement) {
  // An LPD source with queue scope and a 100 kB buffer. Each expected answer is the one-byte reply
  // to each command or subcommand, 0 accepting and 1 refusing, so {0, 1} means the job line was
  // accepted and the next subcommand refused.
  const std::string uri = "lpd://127.0.0.1:" + std::to_string(port) + "/scope?buffer=100";
  const auto service = Serve(uri, "Lpd##.bmp");
  struct Case {
    std::string name;
    std::string stream;
    Bytes answer;
  };
  // Opens a job for the queue scope; the cases that must get past the queue name start with it.
  const std::string job = "\x02scope\n";
  const Case cases[] = {
      {"another queue", "\x02lp\n", {1}},
      {"a queue name of 10,000 bytes", "\x02" + std::string(10000, 'q') + "\n", {1}},
      {"an unknown subcommand", job + "\x07x\n", {0, 1}},
      {"a malformed file line", job + "\x03twelve dfA\n", {0, 1}},
      {"a data file longer than its count",
       job + "\x03"
             "2 dfA\nBMxx",
       {0, 0, 1}},
      {"a job larger than the buffer",
       job + "\x03"
             "200000 dfA\n",
       {0, 1}},
  };
  // Each case uses a fresh connection that the service must close after its last reply. {1} is for
  // a wrong or oversized queue name, and {0, 0, 1} is for the data file whose 2 announced bytes BM
  // are followed by xx where the zero byte should be.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkPeer client(port);
    client.Send(c.stream);
    Bytes answer;
    EXPECT_TRUE(client.ReceiveUntilClosed(answer));
    EXPECT_EQ(answer, c.answer);
  }
  // A job whose data file comes short of its count is dropped when the client goes.
  NetworkPeer shortFile(port);
  // A 13-byte control file is sent whole, then a data file that announces 40 bytes and sends only
  // BM. The literal is split after \x03 because a hex escape takes every hex digit after it, so
  // "\x0340" would be one character and not code 3 followed by 40.
  shortFile.Send(job + FileSubcommand('\x02', "cfA1h", "Hh\nPp\nldfA1h\n") +
                 "\x03"
                 "40 dfA1h\nBM");
  // Closing here ends the connection 2 bytes into the data file.
  shortFile.CloseSending();
  Bytes answer;
  EXPECT_TRUE(shortFile.ReceiveUntilClosed(answer));
  ASSERT_TRUE(service->WaitForErr(uri +
                                  ": lpd://127.0.0.1:" + std::to_string(shortFile.LocalPort()) +
                                  ": the LPD connection ended inside the file \"dfA1h\" after 2 "
                                  "of its 40 bytes: its job is dropped"))
      << Said(*service);
  // Dropped means nothing at all: no output line and no file, not even a partial one.
  EXPECT_TRUE(service->Out().empty());
  EXPECT_TRUE(fs::is_empty(targets.Path()));
}

// A lab's instruments print at once; with max=16 the rest wait their turn and none is lost.
TEST_F(NetworkCaptureProcessTest, AHundredConnectionsAtOnceAreAllDeliveredSixteenAtATime) {
  // max=16 lets the service serve 16 connections at once; the other 84 must wait and not be
  // refused.
  const auto service =
      Serve("socket://127.0.0.1:" + std::to_string(port) + "?max=16", "Many##.bmp");
  std::vector<std::jthread> instruments;
  instruments.reserve(100);
  for (int i = 0; i < 100; ++i) {
    // Each thread is one instrument; capturing this gives it the fixture's port.
    instruments.emplace_back([this] {
      NetworkPeer instrument(port);
      instrument.Send(mono);
      instrument.CloseSending();
      Bytes answer;
      // A 60 s wait for the close leaves time for a peer queued behind the first 16 to be served.
      instrument.ReceiveUntilClosed(answer, std::chrono::seconds(60));
    });
  }
  // Destroying a jthread joins it, so clearing the vector waits until all 100 peers are done.
  instruments.clear();
  ASSERT_TRUE(service->WaitForOutLines(100)) << service->Out().size() << " of 100";
  for (int i = 0; i < 100; ++i) {
    // Matches the two-digit counter: i = 7 gives Many07.bmp and i = 42 gives Many42.bmp. All 100
    // numbers must exist and each must hold the whole sample, so no job was lost or merged.
    const std::string name = (i < 10 ? "Many0" : "Many") + std::to_string(i) + ".bmp";
    EXPECT_EQ(ReadFileBytes(targets / name), mono) << name;
  }
}

TEST_F(NetworkCaptureProcessTest, APortAlreadyTakenIsSaidAndEndsTheServiceWithExitCodeTwo) {
  // The first service holds the port; the second asks for the same port under the LPD scheme, so
  // the clash is on the port number alone.
  const auto first = Serve("socket://127.0.0.1:" + std::to_string(port), "A##.bmp");
  const std::string uri = "lpd://127.0.0.1:" + std::to_string(port) + "/scope";
  CaptureProcess second({"--source", QString::fromStdString(uri), "--target", "b.bmp"}, Options());
  // Exit code 2, with exactly one line on standard error that names the port and tells how to find
  // the program holding it.
  EXPECT_EQ(second.ExitCode(), 2);
  EXPECT_EQ(second.Err(),
            std::vector<std::string>{
                uri + ": Cannot listen on " + uri + ": port " + std::to_string(port) +
                " is taken by another program (ss -ltnp 'sport = :" + std::to_string(port) +
                "' names it): stop it, or choose another port."});
}

// The print system's own clients, as an instrument's network printing speaks: its socket and
// LPD backends print a sample with lp -o raw, and the file that lands is the sample.
TEST_F(NetworkCaptureProcessTest, CupsPrintsASampleToEachNetworkSourceByteForByte) {
  CupsScheduler scheduler;
  // A machine where no scheduler can start skips the test; a scheduler that started but reports a
  // problem fails it.
  if (!scheduler.CannotStart().empty()) GTEST_SKIP() << scheduler.CannotStart();
  ASSERT_EQ(scheduler.Problem(), "");
  const std::uint16_t lpdPort = NetworkPeer::FreePort();
  const std::string raw = "socket://127.0.0.1:" + std::to_string(port);
  const std::string lpd = "lpd://127.0.0.1:" + std::to_string(lpdPort) + "/scope";
  CaptureProcess service(
      {"--source", QString::fromStdString(raw), "--target",
       QString::fromStdString(targets / "Raw##.bmp"), "--source", QString::fromStdString(lpd),
       "--target", QString::fromStdString(targets / "Lpd##.bmp")},
      Options());
  ASSERT_TRUE(service.WaitForErr(raw + ": Listening on " + raw)) << Said(service);
  ASSERT_TRUE(service.WaitForErr(lpd + ": Listening on " + lpd)) << Said(service);
  // The queues are added only after both sources are listening, so no backend finds an empty port.
  ASSERT_TRUE(scheduler.AddQueue("scope-raw", raw));
  ASSERT_TRUE(scheduler.AddQueue("scope-lpd", lpd));
  const std::string sample =
      KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-colour-640x480.bmp";
  for (const char* queue : {"scope-raw", "scope-lpd"}) {
    QProcess lp;
    lp.setProcessChannelMode(QProcess::ForwardedChannels);
    // -h sends to the test's own scheduler through its socket, -o raw keeps the file from being
    // filtered, and -t sets the job title that the LPD line reports.
    lp.start(QStringLiteral("lp"), {"-h", QString::fromStdString(scheduler.Socket()), "-d", queue,
                                    "-o", "raw", "-t", "Screen 1", QString::fromStdString(sample)});
    // lp exit code 0 only means the job was queued, so the files are waited for below.
    ASSERT_TRUE(lp.waitForFinished(30000));
    ASSERT_EQ(lp.exitCode(), 0);
  }
  ASSERT_TRUE(service.WaitForOutLines(2)) << Said(service) << scheduler.ErrorLog();
  EXPECT_EQ(ReadFileBytes(targets / "Raw00.bmp"), colour);
  EXPECT_EQ(ReadFileBytes(targets / "Lpd00.bmp"), colour);
  const std::string lpdLine = lpd + ": " + std::to_string(colour.size()) + " bytes written to " +
                              (targets / "Lpd00.bmp") + " from lpd://127.0.0.1:";
  // The LPD peer's port is the backend's and is not known here, so the line is matched by its
  // start and by the job title given with -t.
  EXPECT_TRUE(std::ranges::any_of(service.Out(),
                                  [&](const std::string& line) {
                                    return line.starts_with(lpdLine) &&
                                           line.find("(job \"Screen 1\" of ") != std::string::npos;
                                  }))
      << service.Out()[0] << "\n"
      << service.Out()[1];
}

// As kavrel32-lpd.socket starts the service: systemd listens, and the service takes its socket
// for the source on that port. Holding 127.0.0.1, it leaves the service no port 0.0.0.0 of its
// own: only the socket handed over can serve.
TEST_F(NetworkCaptureProcessTest, TheListeningSocketSystemdHandsOverServesTheSourceOnItsPort) {
  // systemd-socket-activate listens in systemd's place and starts the wrapped command on the first
  // connection, handing it the listening socket.
  const QString activate =
      QStandardPaths::findExecutable(QStringLiteral("systemd-socket-activate"));
  ASSERT_FALSE(activate.isEmpty()) << "systemd-socket-activate is in the Debian package systemd";
  CaptureProcess::Options options = Options();
  options.Wrapper = {activate,
                     "-l",
                     QString::fromStdString("127.0.0.1:" + std::to_string(port)),
                     "-E",
                     "XDG_CONFIG_HOME=" + options.Config,
                     "-E",
                     "XDG_RUNTIME_DIR=" + home.path()};
  const std::string uri = "socket://0.0.0.0:" + std::to_string(port);
  CaptureProcess service({"--source", QString::fromStdString(uri), "--target",
                          QString::fromStdString(targets / "Tek##.bmp")},
                         options);
  std::unique_ptr<NetworkPeer> instrument;
  // The service itself starts with the first connection.
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        // Each try makes a new peer and the last one is kept; retrying covers the time before the
        // activator accepts, up to 20 s.
        instrument = std::make_unique<NetworkPeer>(port);
        return instrument->Connected();
      },
      20000));
  ASSERT_TRUE(instrument->Send(mono));
  instrument->CloseSending();
  ASSERT_TRUE(service.WaitForOutLines(1)) << Said(service);
  // The adopted socket still gives the usual listening line under the source's own URI.
  EXPECT_TRUE(service.WaitForErr(uri + ": Listening on " + uri));
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.bmp"), mono);
}

}  // namespace
}  // namespace kavrel::testing
