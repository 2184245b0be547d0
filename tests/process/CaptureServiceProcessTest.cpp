// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

#include "BmpFixture.h"
#include "CaptureProcess.h"
#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "FileBytes.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "SerialLocks.h"
#include "SettingsFile.h"
#include "TemporaryFolder.h"
#include "platform/files/UniqueFileDescriptor.h"
#include "platform/parts/PlatformParts.h"
#include "platform/serial/SerialLockFiles.h"
#include "settings/StoredRecords.h"
#include "sources/SerialSource.h"
#include "stamp/StampSettings.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Reads one of the virtual-scope tool's sample hardcopies from the source tree.
std::vector<std::uint8_t> Sample(const std::string& name) {
  return ReadFileBytes(KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/" + name);
}

// Reads a file as lines without their newlines. A file that cannot be opened gives no lines.
Lines FileLines(const std::string& path) {
  std::ifstream file(path);
  Lines lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Builds the line the service prints on standard output for a delivery. For example,
// Written("serial:X", 10, "/t/a.bmp") gives "serial:X: 10 bytes written to /t/a.bmp".
std::string Written(const std::string& source, std::size_t bytes, const std::string& file) {
  return source + ": " + std::to_string(bytes) + " bytes written to " + file;
}

// An instrument on a pseudo-terminal, sending in the background at a line's pace.
class Instrument {
 public:
  const std::string& Device() const { return line_->DevicePath(); }
  PseudoTerminal& Line() { return *line_; }
  void Send(std::vector<std::uint8_t> bytes, std::uint32_t baud = 921600,
            std::optional<std::size_t> cutAfter = std::nullopt) {
    // Joining the previous sender first keeps the sends of one instrument from overlapping on its
    // line.
    Join();
    sender_ =
        std::jthread([this, bytes = std::move(bytes), baud, cutAfter](const std::stop_token& stop) {
          // The bytes are moved into the lambda, so the thread owns them. The stop token is the
          // one the jthread's destructor requests before it joins.
          PacedSender({.baud = baud}, {}, cutAfter)
              .Send(line_->MasterFd(), std::as_bytes(std::span(bytes)), stop);
        });
  }
  void Join() {
    if (sender_.joinable()) sender_.join();
  }
  // Unplugged, and plugged back as a new device reachable by the same link.
  void Unplug() {
    // Join comes first so that no sender still writes to the master descriptor of the terminal
    // being destroyed.
    Join();
    line_.reset();
  }
  void PlugIn(const fs::path& link) {
    // The new pseudo-terminal is another device. The link lets a source given by the old path
    // reach it.
    line_ = std::make_unique<PseudoTerminal>();
    line_->LinkAs(link);
  }

 private:
  // Every instrument starts with a pseudo-terminal of its own.
  std::unique_ptr<PseudoTerminal> line_ = std::make_unique<PseudoTerminal>();
  std::jthread sender_;
};

// The socket systemd hands a Type=notify service in $NOTIFY_SOCKET.
class NotifySocket {
 public:
  explicit NotifySocket(const fs::path& path)
      : path_(path), socket_(::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path is cut to fit sun_path with room for a terminating zero, which the zeroed address
    // already holds.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bound_ =
        ::bind(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  bool Bound() const { return bound_; }
  QString Path() const { return QString::fromStdString(path_.string()); }
  // Waits, at most 20 s, for the message; every message before it is kept.
  bool WaitFor(const std::string& message) {
    return ProcessEventsUntil(
        [&] {
          char buffer[256];
          // Each datagram is one message. recv fails once nothing is queued, which ends the loop
          // until the next check.
          for (ssize_t n; (n = ::recv(socket_.Get(), buffer, sizeof buffer, 0)) > 0;) {
            heard.emplace_back(buffer, static_cast<std::size_t>(n));
          }
          return std::ranges::find(heard, message) != heard.end();
        },
        20000);
  }

  // Every message received, in order. This includes any that came after the awaited one in the
  // same drain.
  Lines heard;

 private:
  fs::path path_;
  UniqueFileDescriptor socket_;
  bool bound_ = false;
};

// kavrel32-capture as a process on real pseudo-terminals, with settings, runtime folder and
// targets of the test's own.
class CaptureServiceProcessTest : public ::testing::Test {
 protected:
  // The folder of home holds both the settings and the runtime folder of each test.
  void SetUp() override { ASSERT_TRUE(home.isValid()); }

  CaptureProcess::Options Options(QMap<QString, QString> environment = {}) const {
    // The runtime folder is the test's own, so whatever the service keeps there stays out of the
    // user's.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // The fields are Config, Environment, ErrorFile and Wrapper. There is no error file and no
    // wrapper.
    return {Config(), environment, {}, {}};
  }
  QString Config() const { return home.filePath(QStringLiteral("config")); }
  fs::path SettingsFolder() const { return fs::path(Config().toStdString()) / "Selvane"; }
  void WriteSettingsFile(const std::string& name, const std::string& text) const {
    fs::create_directories(SettingsFolder());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the service can read it.
    std::ofstream(SettingsFolder() / name) << text;
  }

  QTemporaryDir home;
  TemporaryFolder targets;
  // The samples are read once for each test and compared with the files the service writes.
  const std::vector<std::uint8_t> mono = Sample("tds-mono-640x480.bmp");
  const std::vector<std::uint8_t> colour = Sample("tds-colour-640x480.bmp");
};

// Two instruments on a bench print at the same moment; each hardcopy lands whole in its own
// series, each is said on its own line, and a stop leaves no line open and no lock behind.
TEST_F(CaptureServiceProcessTest, TwoInstrumentsSendingAtOnceEachLandInTheirOwnSeries) {
  Instrument tds;
  Instrument ths;
  // Options follow the "?" and are joined by "+".
  const std::string a = "serial:" + tds.Device() + "?baud=115200+activity=300";
  const std::string b = "serial:" + ths.Device() + "?baud=460800+buffer=200+activity=300";
  CaptureProcess service(
      {"--source", QString::fromStdString(a), "--target",
       QString::fromStdString(targets / "tds##.bmp"), "--source", QString::fromStdString(b),
       "--target", QString::fromStdString(targets / "ths##.bmp")},
      Options());
  // Both lines must be listening before anything is sent, or the first bytes could arrive at a
  // line not yet open.
  ASSERT_TRUE(service.WaitForErr(a + ": Listening on " + tds.Device() + " at 115200 baud"));
  ASSERT_TRUE(service.WaitForErr(b + ": Listening on " + ths.Device() + " at 460800 baud"));
  // Lock files are checked only where the service made one while listening.
  const bool locked = !SerialLocks(tds.Device()).empty();

  tds.Send(mono, 115200);
  ths.Send(colour, 460800);
  // The first hardcopy of each series replaces "##" with "00".
  ASSERT_TRUE(service.WaitForOut(Written(a, mono.size(), targets / "tds00.bmp")));
  ASSERT_TRUE(service.WaitForOut(Written(b, colour.size(), targets / "ths00.bmp")));
  EXPECT_EQ(ReadFileBytes(targets / "tds00.bmp"), mono);
  EXPECT_EQ(ReadFileBytes(targets / "ths00.bmp"), colour);

  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  EXPECT_EQ(service.Out().size(), 2u);
  // Each stream holds exactly two lines: one delivery for each source on standard output, and one
  // listening line for each source on standard error.
  EXPECT_EQ(service.Err().size(), 2u) << "nothing but the two lines listening";
  if (locked) {
    EXPECT_EQ(SerialLocks(tds.Device()), std::vector<fs::path>{});
    EXPECT_EQ(SerialLocks(ths.Device()), std::vector<fs::path>{});
  }
}

// Whatever goes wrong on one line is said once in the window's words, and the other line goes
// on delivering meanwhile.
TEST_F(CaptureServiceProcessTest, FaultsOnOneSourceAreSaidWhileTheOtherDelivers) {
  Instrument faulty;
  Instrument good;
  // This source gets a buffer of only 4 for the overflow case. Both sources use the default baud,
  // which the listening lines show as 9600.
  const std::string a = "serial:" + faulty.Device() + "?buffer=4+activity=200";
  const std::string b = "serial:" + good.Device() + "?activity=200";
  CaptureProcess service(
      {"--source", QString::fromStdString(a), "--target",
       QString::fromStdString(targets / "a##.bmp"), "--source", QString::fromStdString(b),
       "--target", QString::fromStdString(targets / "b##.bmp")},
      Options());
  const std::string listening = a + ": Listening on " + faulty.Device() + " at 9600 baud";
  ASSERT_TRUE(service.WaitForErr(listening));
  ASSERT_TRUE(service.WaitForErr(b + ": Listening on " + good.Device() + " at 9600 baud"));
  const auto hardcopy = MakeBmp(32, 16, 8);
  std::vector<std::uint8_t> garbage(3000);
  // Each byte is i * 131 cut to 8 bits. For example, i = 2 gives 262, stored as 6.
  for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 131);
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J',  'F',
                                          'I',  'F',  0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
                                          0x00, 0x01, 0x00, 0x00, 0xFF, 0xD9};
  struct Fault {
    std::string what;
    std::vector<std::uint8_t> bytes;
    // The line is pulled after so many bytes.
    std::optional<std::size_t> cutAfter;
    std::string said;
    // The source closed its line and opens it again.
    bool reopens;
  };
  // Faults run in this order on the faulty line, and in every round the good line delivers one
  // hardcopy meanwhile.
  const Fault faults[] = {
      {"garbage", garbage, std::nullopt, "Error: Not a valid bitmap", false},
      {"a picture of another kind", jpeg, std::nullopt, "Error: Not a valid bitmap", false},
      {"a hardcopy larger than the buffer", MakeBmp(80, 60, 8), std::nullopt,
       "Buffer overflow. Setup larger buffer", true},
      {"the line going away", hardcopy, 500, "Com error. Check com parameters", false},
  };
  int delivered = 0;
  // The number of listening lines expected from the faulty source so far. The start counts the one
  // already seen.
  int listens = 1;
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    faulty.Send(fault.bytes, 921600, fault.cutAfter);
    good.Send(hardcopy);
    // For the cut case, the sender must first finish its partial send. Closing the line afterwards
    // makes it go away while a hardcopy is unfinished.
    if (fault.cutAfter) {
      faulty.Join();
      faulty.Line().CloseLine();
    }
    EXPECT_TRUE(service.WaitForErr(a + ": " + fault.said));
    // Deliveries go to b00, b01, b02 and b03. Building the name with "b0" holds for up to ten
    // rounds.
    const std::string file = targets / ("b0" + std::to_string(delivered++) + ".bmp");
    EXPECT_TRUE(service.WaitForOut(Written(b, hardcopy.size(), file)));
    EXPECT_EQ(ReadFileBytes(file), hardcopy);
    // A line closed by the fault listens again before the next one.
    if (fault.reopens) ++listens;
    // Waiting for the listen count here lets each fault settle before the next fault's bytes go
    // out.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return std::ranges::count(service.Err(), listening) == listens; }, 20000));
    faulty.Join();
  }
  // No fault ever produced a file from the faulty source.
  EXPECT_FALSE(fs::exists(targets / "a00.bmp"));
  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  // Both the garbage and the other picture were said, each exactly once.
  EXPECT_EQ(std::ranges::count(service.Err(), a + ": Error: Not a valid bitmap"), 2);
  EXPECT_EQ(std::ranges::count(service.Err(), a + ": Buffer overflow. Setup larger buffer"), 1);
}

// A line the service cannot use is said once, not on every attempt, and holds nothing up.
TEST_F(CaptureServiceProcessTest, LinesThatCannotBeUsedAreSaidOnceWhileTheOtherDelivers) {
  Instrument good;
  // A regular file, named as if it were a serial device.
  const std::string plain = targets / "plain-file";
  WriteFileBytes(plain, {1, 2, 3});
  Instrument refused;
  struct Case {
    std::string source;
    std::string said;
  };
  // Three unusable lines: a baud rate of 0, a device that is not a terminal, and a regular file.
  const Case cases[] = {
      {"serial:" + refused.Device() + "?baud=0",
       "The line refuses baud rate 0. System Error.  Code: 22. Invalid argument"},
      {"serial:/dev/null",
       "Invalid communications setup: /dev/null could not be opened: Inappropriate ioctl for "
       "device."},
      {"serial:" + plain, "Invalid communications setup: " + plain +
                              " could not be opened: Inappropriate ioctl for device."},
  };
  QStringList arguments;
  for (const Case& c : cases) {
    // All the unusable sources share never.bmp as their target, which must never be created.
    arguments << "--source" << QString::fromStdString(c.source) << "--target"
              << QString::fromStdString(targets / "never.bmp");
  }
  const std::string b = "serial:" + good.Device() + "?activity=200";
  arguments << "--source" << QString::fromStdString(b) << "--target"
            << QString::fromStdString(targets / "b.bmp");
  CaptureProcess service(arguments, Options());
  // Each reason must be said even though the good source is also served.
  for (const Case& c : cases) EXPECT_TRUE(service.WaitForErr(c.source + ": " + c.said));
  const auto hardcopy = MakeBmp(32, 16, 4);
  good.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written(b, hardcopy.size(), targets / "b.bmp")));
  // Long enough for the lines that cannot be had to be tried again.
  good.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written(b, hardcopy.size(), targets / "b.bmp")));
  // The condition never holds, so the full 2.5 s passes with events processed, leaving time for
  // retries of the unusable lines.
  ProcessEventsUntil([] { return false; }, 2500);
  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  for (const Case& c : cases) {
    // Exactly one line for each case, however many attempts were made.
    EXPECT_EQ(std::ranges::count(service.Err(), c.source + ": " + c.said), 1) << c.source;
  }
  EXPECT_FALSE(fs::exists(targets / "never.bmp"));
}

TEST_F(CaptureServiceProcessTest,
       ATargetFolderThatDisappearsIsSaidAndTheNextHardcopyLandsOnceBack) {
  Instrument scope;
  const fs::path folder = targets.Path() / "scope";
  fs::create_directory(folder);
  const std::string source = "serial:" + scope.Device() + "?activity=200";
  CaptureProcess service({"--source", QString::fromStdString(source), "--target",
                          QString::fromStdString((folder / "Tek##.bmp").string())},
                         Options());
  ASSERT_TRUE(service.WaitForErr(source + ": Listening on " + scope.Device() + " at 9600 baud"));
  // The folder is removed only after listening begins, so the first hardcopy arrives with nowhere
  // to go.
  fs::remove(folder);
  const auto hardcopy = MakeBmp(16, 16, 8);
  scope.Send(hardcopy);
  EXPECT_TRUE(service.WaitForErr(source + ": Cannot create file \"" +
                                 (folder / "Tek00.bmp").string() +
                                 "\". No such file or directory"));
  // The second hardcopy is still expected as Tek00, so the failed write did not use up the number.
  fs::create_directory(folder);
  scope.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written(source, hardcopy.size(), folder / "Tek00.bmp")));
  EXPECT_EQ(ReadFileBytes(folder / "Tek00.bmp"), hardcopy);
}

// The target's disk is a file system of 16 kB, mounted for the service alone.
TEST_F(CaptureServiceProcessTest, AFullDiskIsSaidAndTheOtherSourceDelivers) {
  // If unshare -r -m succeeds on a trivial command, user and mount namespaces are available to the
  // wrapper.
  if (std::system("unshare -r -m true 2>/dev/null") != 0) {
    GTEST_SKIP() << "no user and mount namespaces here for a small disk of the test's own";
  }
  Instrument full;
  Instrument fine;
  const fs::path disk = targets.Path() / "disk";
  fs::create_directory(disk);
  const std::string a = "serial:" + full.Device() + "?buffer=64+activity=200";
  const std::string b = "serial:" + fine.Device() + "?buffer=64+activity=200";
  CaptureProcess::Options options = Options();
  // Inside new user and mount namespaces, sh mounts a 16 kB tmpfs on disk, which is $0 (the
  // argument after the script). It then execs the service command that CaptureProcess appends as
  // "$@". The mount exists only in that namespace, so for the test, disk stays an ordinary folder.
  options.Wrapper = {QStringLiteral("unshare"),
                     QStringLiteral("-r"),
                     QStringLiteral("-m"),
                     QStringLiteral("sh"),
                     QStringLiteral("-c"),
                     QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\" && exec \"$@\""),
                     QString::fromStdString(disk.string())};
  CaptureProcess service(
      {"--source", QString::fromStdString(a), "--target",
       QString::fromStdString((disk / "Tek##.bmp").string()), "--source", QString::fromStdString(b),
       "--target", QString::fromStdString(targets / "Tek##.bmp")},
      options);
  ASSERT_TRUE(service.WaitForErr(b + ": Listening on " + fine.Device() + " at 9600 baud"));
  full.Send(mono);
  fine.Send(mono);
  // Writing into the tmpfs fails for lack of space. Source b targets the test's folder outside the
  // mount, so it still delivers.
  EXPECT_TRUE(service.WaitForErr(a + ": Cannot create file \"" + (disk / "Tek00.bmp").string() +
                                 "\". No space left on device"));
  ASSERT_TRUE(service.WaitForOut(Written(b, mono.size(), targets / "Tek00.bmp")));
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.bmp"), mono);
  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
}

TEST_F(CaptureServiceProcessTest, WhatCannotBeServedIsRefusedAtStartWithExitCodeTwo) {
  struct Case {
    QStringList arguments;
    std::string said;
  };
  // Each case must be refused at start with exit code 2, with the reason as the first line on
  // standard error.
  const Case cases[] = {
      {{"--source", "serial:/dev/ttyUSB0?speed=19200", "--target", "a.bmp"},
       "Source \"serial:/dev/ttyUSB0?speed=19200\" is not understood: unknown option \"speed\"; "
       "serial: takes baud, parity, stop, buffer and activity"},
      {{"--source", "ipp://0.0.0.0:631", "--target", "a.bmp"},
       "Source \"ipp://0.0.0.0:631\" is not understood: its scheme \"ipp\" is not served; "
       "serial:, socket: and lpd: are"},
      {{"--source", "serial:/dev/ttyUSB0"},
       "kavrel32-capture: --source 'serial:/dev/ttyUSB0' has no --target."},
      {{"--serial", "/dev/ttyUSB0"}, "kavrel32-capture: Unknown option '--serial'."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    // Each process is created and destroyed within its own round.
    CaptureProcess service(c.arguments, Options());
    EXPECT_EQ(service.ExitCode(), 2);
    ASSERT_FALSE(service.Err().empty());
    EXPECT_EQ(service.Err().front(), c.said);
  }
  CaptureProcess help({"--help"}, Options());
  EXPECT_EQ(help.ExitCode(), 0);
  EXPECT_EQ(help.Out().front(),
            "Usage: kavrel32-capture [--json] [--source URI --target PATTERN [--stamp TEXT]]...");
  CaptureProcess version({"--version"}, Options());
  EXPECT_EQ(version.ExitCode(), 0);
  // KAVREL_VERSION is joined to the literal at compile time.
  EXPECT_EQ(version.Out(), Lines{"kavrel32-capture " KAVREL_VERSION});
}

// A USB adapter pulled and plugged back comes back under its /dev/serial/by-id name as
// another device; the service listens to it again by itself.
TEST_F(CaptureServiceProcessTest, AnAdapterPluggedBackIsListenedToAgain) {
  Instrument scope;
  const fs::path byId = targets.Path() / "usb-Tektronix_TDS-if00-port0";
  // The source names the link, not the device, just as a by-id name would be used.
  scope.Line().LinkAs(byId);
  const std::string source = "serial:" + byId.string() + "?activity=200";
  CaptureProcess service({"--source", QString::fromStdString(source), "--target",
                          QString::fromStdString(targets / "Tek##.bmp")},
                         Options());
  const std::string listening = source + ": Listening on " + byId.string() + " at 9600 baud";
  ASSERT_TRUE(service.WaitForErr(listening));

  // Unplugging should produce a com error and then a device that does not exist, each said once.
  scope.Unplug();
  EXPECT_TRUE(service.WaitForErr(source + ": Com error. Check com parameters"));
  EXPECT_TRUE(service.WaitForErr(source + ": Invalid communications setup: " + byId.string() +
                                 " does not exist: plug it in, or choose another device in "
                                 "Comms Setup."));
  scope.PlugIn(byId);
  // The second listening line is the service opening the new device through the same link.
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return std::ranges::count(service.Err(), listening) == 2; }, 20000));
  const auto hardcopy = MakeBmp(40, 30, 1);
  scope.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written(source, hardcopy.size(), targets / "Tek00.bmp")));
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.bmp"), hardcopy);
  // The four lines are listening, com error, device missing and listening again.
  EXPECT_EQ(service.Err().size(), 4u) << "each change said once";
}

// The window and the service never read one device at once: whichever comes second hears who
// has it, and the service takes the line once it is free.
TEST_F(CaptureServiceProcessTest, TheWindowAndTheServiceNeverReadOneDeviceAtOnce) {
  Instrument scope;
  QtSerialLine window;
  // The window opens the device before the service starts, so the service comes second.
  ASSERT_TRUE(window.Open(scope.Device()));
  // Everything below relies on the lock file that QSerialPort leaves.
  if (!LiveLockHolder(scope.Device())) GTEST_SKIP() << "QSerialPort keeps no lock file here";
  const std::string source = "serial:" + scope.Device();
  CaptureProcess service({"--source", QString::fromStdString(source), "--target",
                          QString::fromStdString(targets / "Tek##.bmp")},
                         Options());
  // The window runs in this test process, so the holder named is the test executable's file name
  // and the test's pid.
  const std::string self = fs::read_symlink("/proc/self/exe").filename().string();
  EXPECT_TRUE(service.WaitForErr(source + ": " + scope.Device() + " is used by " + self + " (pid " +
                                 std::to_string(::getpid()) + ")"));

  window.Close();
  ASSERT_TRUE(service.WaitForErr(source + ": Listening on " + scope.Device() + " at 9600 baud"));
  PlatformParts parts("Kavrel32");
  RecordingView view;
  RecordingSink sink;
  // A serial source built from the platform parts, as the window's would be, now tries the line
  // the service holds.
  SerialSource windowSource(parts.Line, parts.Clock, view, parts.Timer, sink);
  EXPECT_EQ(windowSource.OpenCommPort(CommSettings{}, scope.Device()),
            PortOutcome::PortUnavailable);
  // The status names the holder by program name and by the service's pid.
  EXPECT_EQ(view.Status(),
            "COM1 is used by kavrel32-capture (pid " + std::to_string(service.Pid()) + ")");
}

// Without --source the service serves what the window would; a reload reads the settings and
// the sources file again, and systemd hears of each step.
TEST_F(CaptureServiceProcessTest, TheWindowsSettingsAndTheSourcesFileAreServedAndReadAgain) {
  Instrument com1;
  Instrument second;
  StampSettings stamp;
  stamp.Enabled = true;
  // A REGEDIT4 settings file gives the target pattern, a stored comm setup at 19200 baud, an
  // enabled stamp, and a Ports section mapping COM1 to the instrument's device.
  WriteSettingsFile(
      "Kavrel32.reg",
      "REGEDIT4\n\n" + std::string(kSettingsSection) + "\n\"Target Filename\"=\"" +
          (targets / "Tek##.png") + "\"\n\"Setup\"=hex:" +
          HexList(StoredRecord(CommSettings{1, 19200, Parity::None, StopBits::One, 200, 40})) +
          "\n\"Message\"=hex:" + HexList(StoredRecord(stamp, {})) +
          "\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n\"COM1\"=\"" +
          com1.Device() + "\"\n");
  NotifySocket systemd(home.filePath(QStringLiteral("notify")).toStdString());
  ASSERT_TRUE(systemd.Bound());
  // Without arguments, the service serves what the settings file describes. NOTIFY_SOCKET is put
  // back after CaptureProcess removed it.
  CaptureProcess service({}, Options({{QStringLiteral("NOTIFY_SOCKET"), systemd.Path()}}));
  ASSERT_TRUE(systemd.WaitFor("READY=1"));
  ASSERT_TRUE(service.WaitForErr("serial:COM1: Listening on COM1 at 19200 baud"));
  const auto hardcopy = MakeBmp(64, 48, 4);
  com1.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written("serial:COM1", hardcopy.size(), targets / "Tek00.png")));
  // Byte 1 of a PNG signature is 'P', so the BMP that was received was stored as PNG.
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.png").at(1), 'P') << "a PNG file";

  const std::string b = "serial:" + second.Device() + "?activity=200";
  // The sources file has a comment line, COM1 with a quoted target containing a space, and the
  // second line with its target and a third field.
  WriteSettingsFile("kavrel32-capture.sources", "# the bench\nserial:COM1 \"" +
                                                    (targets / "one ##.bmp") + "\"\n" + b + " " +
                                                    (targets / "two##.bmp") + " ~d\n");
  service.Signal(SIGHUP);
  ASSERT_TRUE(service.WaitForErr(b + ": Listening on " + second.Device() + " at 9600 baud"));
  // After the reload, COM1 is expected at 9600 baud rather than the stored 19200, since its URI in
  // the sources file gives no baud.
  ASSERT_TRUE(service.WaitForErr("serial:COM1: Listening on COM1 at 9600 baud"));
  com1.Send(hardcopy);
  second.Send(hardcopy);
  EXPECT_TRUE(service.WaitForOut(Written("serial:COM1", hardcopy.size(), targets / "one 00.bmp")));
  EXPECT_TRUE(service.WaitForOut(Written(b, hardcopy.size(), targets / "two00.bmp")));
  EXPECT_EQ(ReadFileBytes(targets / "one 00.bmp"), hardcopy);

  const std::string sources = (SettingsFolder() / "kavrel32-capture.sources").string();
  // A broken sources file: the quote is never closed.
  WriteSettingsFile("kavrel32-capture.sources", "serial:COM1 \"/never\n");
  service.Signal(SIGHUP);
  // The error is said with the file's path and line number.
  EXPECT_TRUE(service.WaitForErr(sources + ":1: a quote is not closed"));
  second.Send(hardcopy);
  // The second source still delivers after the failed reload, and its series goes on at 01.
  EXPECT_TRUE(service.WaitForOut(Written(b, hardcopy.size(), targets / "two01.bmp")));

  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  // The result is ignored because the next check compares the whole list.
  systemd.WaitFor("STOPPING=1");
  // Each reload, even the failed one, is framed by RELOADING=1 and READY=1.
  EXPECT_EQ(systemd.heard,
            (Lines{"READY=1", "RELOADING=1", "READY=1", "RELOADING=1", "READY=1", "STOPPING=1"}));
}

// Ready means every source has spoken: the lines are written before systemd hears it.
TEST_F(CaptureServiceProcessTest, TheServiceIsReadyOnceEverySourceIsListeningOrSaidWhyNot) {
  Instrument scope;
  NotifySocket systemd(home.filePath(QStringLiteral("notify")).toStdString());
  ASSERT_TRUE(systemd.Bound());
  CaptureProcess::Options options = Options({{QStringLiteral("NOTIFY_SOCKET"), systemd.Path()}});
  // Standard error goes to a file, so reading it right after READY=1 shows what had already been
  // written at that moment.
  const std::string errors = targets / "stderr";
  options.ErrorFile = QString::fromStdString(errors);
  const std::string a = "serial:" + scope.Device();
  const std::string missing = "serial:/dev/kavrel-test-missing";
  CaptureProcess service({"--source", QString::fromStdString(a), "--target", "a.bmp", "--source",
                          QString::fromStdString(missing), "--target", "b.bmp"},
                         options);
  ASSERT_TRUE(systemd.WaitFor("READY=1"));
  // Exactly these two lines, in source order, must be written by the time READY=1 arrives.
  EXPECT_EQ(FileLines(errors),
            (Lines{a + ": Listening on " + scope.Device() + " at 9600 baud",
                   missing + ": Invalid communications setup: /dev/kavrel-test-missing does not "
                             "exist: plug it in, or choose another device in Comms Setup."}));
}

// On the journal each line on standard error starts with its syslog priority.
TEST_F(CaptureServiceProcessTest, OnTheJournalEveryErrorLineCarriesItsPriority) {
  Instrument scope;
  const std::string errors = targets / "journal";
  // The file must exist before the service starts, because JOURNAL_STREAM names a stream by
  // "device:inode". The service's standard error is then this very file, which marks it as the
  // journal.
  WriteFileBytes(errors, {});
  struct stat status {};
  ASSERT_EQ(::stat(errors.c_str(), &status), 0);
  CaptureProcess::Options options =
      Options({{QStringLiteral("JOURNAL_STREAM"),
                QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino)}});
  options.ErrorFile = QString::fromStdString(errors);
  const std::string source = "serial:" + scope.Device() + "?activity=200";
  CaptureProcess service({"--source", QString::fromStdString(source), "--target",
                          QString::fromStdString(targets / "Tek##.bmp")},
                         options);
  const auto hardcopy = MakeBmp(16, 16, 8);
  // Leaving out the first byte makes the bytes an invalid bitmap.
  scope.Send({hardcopy.begin() + 1, hardcopy.end()});
  // The syslog priorities are 6, informational, for listening, and 3, error, for the fault.
  const Lines expected = {"<6>" + source + ": Listening on " + scope.Device() + " at 9600 baud",
                          "<3>" + source + ": Error: Not a valid bitmap"};
  // Waits until the file holds exactly these two lines and nothing else.
  EXPECT_TRUE(ProcessEventsUntil([&] { return FileLines(errors) == expected; }, 20000));
  scope.Send(hardcopy);
  ASSERT_TRUE(service.WaitForOut(Written(source, hardcopy.size(), targets / "Tek00.bmp")));
  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  // The later delivery and the stop add no line to standard error.
  EXPECT_EQ(FileLines(errors), expected);
}

TEST_F(CaptureServiceProcessTest, AsJsonEachEventIsOneObjectWithWhatWasDelivered) {
  Instrument scope;
  const std::string source = "serial:" + scope.Device() + "?activity=200";
  CaptureProcess service({"--json", "--source", QString::fromStdString(source), "--target",
                          QString::fromStdString(targets / "Tek##.png"), "--stamp", "~d ~t"},
                         Options());
  scope.Send(mono);
  // Two events are awaited: listening, then delivered.
  ASSERT_TRUE(ProcessEventsUntil([&] { return service.Out().size() == 2; }, 20000));
  service.Signal(SIGTERM);
  EXPECT_EQ(service.ExitCode(), 0);
  // In JSON mode, nothing is expected on standard error.
  EXPECT_TRUE(service.Err().empty());
  const Lines& events = service.Out();
  const QJsonObject listening =
      QJsonDocument::fromJson(QByteArray::fromStdString(events[0])).object();
  EXPECT_EQ(listening.value("event").toString(), "listening");
  const QJsonObject delivered =
      QJsonDocument::fromJson(QByteArray::fromStdString(events[1])).object();
  EXPECT_EQ(delivered.value("event").toString(), "delivered");
  EXPECT_EQ(delivered.value("source").toString().toStdString(), source);
  EXPECT_EQ(delivered.value("path").toString().toStdString(), targets / "Tek00.png");
  EXPECT_EQ(delivered.value("bytes").toInteger(), static_cast<qint64>(mono.size()));
  // The format is that of the BMP received, although the file is stored as PNG.
  EXPECT_EQ(delivered.value("format").toString(), "BMP");
  EXPECT_TRUE(std::regex_match(delivered.value("captured").toString().toStdString(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
  EXPECT_GT(delivered.value("receiving_ms").toInteger(), 0);
  EXPECT_EQ(ReadFileBytes(targets / "Tek00.png").at(1), 'P');
}

// Nothing half-done: the hardcopy still arriving is dropped and said to be, the line is closed
// and its lock removed.
TEST_F(CaptureServiceProcessTest, AStopDuringATransferDropsItAndSaysSo) {
  Instrument scope;
  // The activity value is far above the other tests' 200, so the hardcopy is still being received
  // when the stop comes.
  const std::string source = "serial:" + scope.Device() + "?activity=60000";
  CaptureProcess service({"--source", QString::fromStdString(source), "--target",
                          QString::fromStdString(targets / "Tek##.bmp")},
                         Options());
  ASSERT_TRUE(service.WaitForErr(source + ": Listening on " + scope.Device() + " at 9600 baud"));
  const bool locked = !SerialLocks(scope.Device()).empty();
  scope.Send({mono.begin(), mono.begin() + 1000});
  scope.Join();
  // The service must have read all 1000 bytes before the signal, so that the dropped count is
  // exact.
  scope.Line().LetReaderCatchUp();

  service.Signal(SIGINT);
  EXPECT_EQ(service.ExitCode(), 0);
  // The drop is the last thing said.
  EXPECT_EQ(service.Err().back(), source + ": Stopped while receiving: 1000 bytes dropped");
  // No file, complete or partial, is left in the targets folder.
  EXPECT_TRUE(fs::is_empty(targets.Path()));
  if (locked) {
    EXPECT_EQ(SerialLocks(scope.Device()), std::vector<fs::path>{});
  }
}

}  // namespace
}  // namespace kavrel::testing
