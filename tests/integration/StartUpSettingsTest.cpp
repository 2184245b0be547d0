// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <csignal>
#include <fstream>

#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "FakeMainWindowView.h"
#include "FileBytes.h"
#include "PacedSender.h"
#include "PseudoTerminal.h"
#include "SettingsFile.h"
#include "StampFakes.h"
#include "TemporaryFolder.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"
#include "platform/settings/RegFile.h"
#include "settings/SettingsStore.h"
#include "settings/StoredRecords.h"
#include "window/CommandId.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;

TEST(StartUpSettingsTest, PrinterDestinationWithoutAPrinterComesUpAsDiskAndStaysStored) {
  struct Case {
    std::string destination;
    std::string pages;
    Destination expected;
  };
  // Destination 2 with a printer name reads as Printer only when Pages is non-zero, and 0x102
  // behaves as 2. With Pages 0 the choice becomes Disk, while Clipboard is unaffected.
  const Case cases[] = {
      {"00000002", "00000000", Destination::Disk},
      {"00000002", "00000001", Destination::Printer},
      {"00000102", "00000001", Destination::Printer},
      {"00000001", "00000000", Destination::Clipboard},
  };
  SettingsFile file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination + ", pages " + c.pages);
    // Each case rewrites the file with a destination, the printer name "Lab" and a page count.
    file.WriteValues("\"Destination\"=dword:" + c.destination + "\n\"Printer\"=\"Lab\"\n" +
                     "\"Pages\"=dword:" + c.pages);
    // Kept to show that loading and showing the choice leave the stored file unchanged.
    const std::string stored = file.Text();
    DeliveryChoice choice;
    FakeMainWindowView window;
    // The presenter applies the loaded delivery both to choice and to the window's checked
    // commands.
    MainWindowPresenter(choice, window).ShowChoice(file.Store().Load().Delivery);
    EXPECT_EQ(choice.Destination, c.expected);
    EXPECT_EQ(window.checked[CmdDisk], c.expected == Destination::Disk);
    EXPECT_EQ(window.checked[CmdPrinter], c.expected == Destination::Printer);
    // A printer stays chosen only when Pages is non-zero.
    EXPECT_EQ(choice.Printer.has_value(), c.pages != "00000000");
    EXPECT_EQ(choice.TargetFile, "TekTemp.BMP");
    EXPECT_EQ(file.Text(), stored);
  }
}

TEST(StartUpSettingsTest, PortsWithoutAUsableMappingAreTheBuiltInDevices) {
  struct Case {
    std::string ports;
    std::int32_t port;
    std::string device;
  };
  // With no usable mapping, port n is /dev/ttyS(n-1). A mapping for another port doesn't apply, a
  // name in lower case still matches, and an empty string or a non-string value is ignored.
  const Case cases[] = {
      {"", 1, "/dev/ttyS0"},
      {"", 7, "/dev/ttyS6"},
      {R"("COM1"="/dev/ttyUSB0")", 2, "/dev/ttyS1"},
      {R"("com2"="/dev/ttyACM0")", 2, "/dev/ttyACM0"},
      {R"("COM1"="")", 1, "/dev/ttyS0"},
      {R"("COM1"=hex(2):2f,64,00)", 1, "/dev/ttyS0"},
  };
  SettingsFile file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ports);
    const std::string portsKey = "\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n";
    // An empty case writes no Ports key at all, rather than an empty one.
    file.WriteValues(c.ports.empty() ? "" : portsKey + c.ports);
    EXPECT_EQ(DevicePathOf(file.Store().Load(), c.port), c.device);
  }
}

// The stored settings and port mapping as start-up applies them, on real pseudo-terminals.
class StoredPortTest : public ::testing::Test {
 protected:
  // Ends the capture before any member is destroyed, so the pipeline lets go of the port first.
  ~StoredPortTest() override { pipeline.Source().EndCapture(std::nullopt); }

  void StoreMapping(const PseudoTerminal& com1) {
    // Port 1 at 38400 baud, no parity and one stop bit, the line the status text checks.
    const CommSettings settings{1, 38400, Parity::None, StopBits::One, 100, 40};
    file.WriteValues("\"Setup\"=hex:" + HexList(StoredRecord(settings)) +
                     "\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n" +
                     "\"COM1\"=\"" + com1.DevicePath() + "\"");
  }
  bool Receives(const PseudoTerminal& scope, std::string_view hardcopy) {
    // Removing the target first means the wait below ends only on a new delivery.
    fs::remove(choice.TargetFile);
    if (::write(scope.MasterFd(), hardcopy.data(), hardcopy.size()) !=
        static_cast<ssize_t>(hardcopy.size())) {
      return false;
    }
    // The delivered file must appear within the 10000 limit and hold exactly the bytes written.
    // Those bytes begin with "BM", like a bitmap file.
    return ProcessEventsUntil([&] { return fs::exists(choice.TargetFile); }, 10000) &&
           ReadFileBytes(choice.TargetFile) ==
               std::vector<std::uint8_t>(hardcopy.begin(), hardcopy.end());
  }

  SettingsFile file;
  TemporaryFolder series;
  // Deliveries go to disk, into a folder that is deleted afterwards.
  DeliveryChoice choice{Destination::Disk, series / "Tek.bmp", std::nullopt};
  const CompiledStamp stamp;
  RecordingView view;
  PlatformParts real{"Kavrel32"};
  // Declared last: members are built in declaration order and destroyed in reverse, so the
  // pipeline is built after the parts, choice, stamp and view it is given and destroyed before
  // them.
  Pipeline pipeline{real.Parts(), choice, stamp, view};

  PortOutcome OpenStoredPort() {
    // Loaded afresh on each open, so a mapping stored since the last open is the one used.
    const Settings stored = file.Store().Load();
    return pipeline.Source().OpenCommPort(stored.Comm, DevicePathOf(stored, stored.Comm.Port));
  }
};

TEST_F(StoredPortTest, StoredMappingIsTheDeviceThatOpensEachTime) {
  const PseudoTerminal first;
  const PseudoTerminal second;
  StoreMapping(first);
  ASSERT_EQ(OpenStoredPort(), PortOutcome::Listening);
  EXPECT_EQ(view.Status(), "Listening on COM1 at 38400 baud");
  EXPECT_TRUE(Receives(first, "BM from the first scope"));

  // Rewriting the mapping to the second terminal must move the next open there.
  StoreMapping(second);
  ASSERT_EQ(OpenStoredPort(), PortOutcome::Listening);
  EXPECT_TRUE(Receives(second, "BM from the second scope"));
}

speed_t LineSpeed(const std::string& device) {
  // O_NONBLOCK keeps the open from waiting on the line, and O_NOCTTY keeps the terminal from
  // becoming the test's controlling terminal. B0 stands for a device that couldn't be opened or
  // read.
  const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  termios attributes{};
  const bool read = fd >= 0 && ::tcgetattr(fd, &attributes) == 0;
  if (fd >= 0) ::close(fd);
  return read ? ::cfgetospeed(&attributes) : B0;
}

// The program itself, offscreen, with its settings under configHome.
void StartOffscreen(QProcess& kavrel32, const fs::path& configHome, const fs::path& runtime) {
  // The XDG base directory rules require the runtime directory to be accessible to its owner
  // alone.
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(configHome.string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  kavrel32.setProcessEnvironment(environment);
  // The child's output appears in the test's own output.
  kavrel32.setProcessChannelMode(QProcess::ForwardedChannels);
  kavrel32.start(KAVREL32_PATH, {});
}

// Kavrel32 itself, started with a hand-written settings file: the stored port mapping, line
// settings and target series take effect, and a hardcopy from the scope lands in the series.
TEST(StartUpSettingsTest, HandWrittenSettingsFileTakesEffectInTheProgram) {
  const TemporaryFolder config;
  const TemporaryFolder runtime;
  const TemporaryFolder series;
  const PseudoTerminal scope;
  // The settings file goes to the folder under XDG_CONFIG_HOME from which the started program
  // loads its settings.
  std::filesystem::create_directories(config.Path() / "Selvane");
  std::ofstream(config.Path() / "Selvane" / "Kavrel32.reg")
      << "REGEDIT4\n\n"
      << kSettingsSection << "\n\"Target Filename\"=\"" << series / "Tek##.bmp"
      << "\"\n"
      << "\"Setup\"=hex:"
      << HexList(StoredRecord(CommSettings{1, 921600, Parity::None, StopBits::One, 300, 40}))
      << "\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
      << "\"COM1\"=\"" << scope.DevicePath() << "\"\n";

  QProcess kavrel32;
  StartOffscreen(kavrel32, config.Path(), runtime.Path());
  ASSERT_TRUE(kavrel32.waitForStarted());
  // Polls the slave's line speed until the program has opened COM1 at the stored 921600 baud.
  ASSERT_TRUE(ProcessEventsUntil([&] { return LineSpeed(scope.DevicePath()) == B921600; }, 20000))
      << "COM1 opened with the stored line settings";

  const auto hardcopy =
      ReadFileBytes(KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  // Sent at the line's own pace, as a scope on a real 921600-baud line would send it.
  PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
  // The ## in the target series becomes 00 for the first delivery.
  const auto delivered = series.Path() / "Tek00.bmp";
  EXPECT_TRUE(ProcessEventsUntil([&] { return std::filesystem::exists(delivered); }, 20000));
  EXPECT_EQ(ReadFileBytes(delivered), hardcopy);
  kavrel32.terminate();
  kavrel32.waitForFinished();
}

// Lists the entries whose names begin with ".kavrel-", the leftovers of saves that never finished.
std::vector<fs::path> Temporaries(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".kavrel-")) found.push_back(entry.path());
  }
  return found;
}

// A save in a child process that a file-size limit kills in the middle of its write, as
// a crash or a kill would, leaving its temporary behind.
::testing::AssertionResult SaveKilledMidway(const fs::path& settingsFile) {
  const pid_t child = ::fork();
  if (child == 0) {
    // With the default action, passing the file-size limit kills the child with SIGXFSZ instead of
    // failing the write, so the save stops partway.
    std::signal(SIGXFSZ, SIG_DFL);
    // 16 bytes is far below the text this save writes, so the limit is reached during the write.
    const rlimit tiny{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    RegFile storage(settingsFile);
    SettingsStore store(storage);
    Settings settings = store.Load();
    // A long target makes the saved text longer than the limit allows.
    settings.Delivery.TargetFile = "/lab/" + std::string(200, 'x') + ".bmp";
    store.Save(settings);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Success only when the child died of SIGXFSZ; an exit means the save finished under the limit.
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the save was not killed midway";
}

TEST(StartUpSettingsTest, WhatAKilledSaveLeftIsGoneAfterTheNextStart) {
  SettingsFile file;
  file.WriteValues(
      "\"Destination\"=dword:00000001\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
      "\"COM1\"=\"/nonexistent/kavrel-test-port\"");
  // The text before the killed saves, for showing they left the settings file itself unchanged.
  const std::string saved = file.Text();
  ASSERT_TRUE(SaveKilledMidway(file.Path()));
  ASSERT_TRUE(SaveKilledMidway(file.Path()));
  const std::vector<fs::path> left = Temporaries(file.Folder());
  // Each killed save leaves exactly one temporary behind.
  ASSERT_EQ(left.size(), 2u);
  // A minute and more ago; a temporary younger than that may be a save in progress.
  fs::last_write_time(left.front(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
  const TemporaryFolder runtime;

  QProcess kavrel32;
  // The settings file's folder sits under this path, so the program reads this test's file.
  StartOffscreen(kavrel32, file.Folder().parent_path(), runtime.Path());
  ASSERT_TRUE(kavrel32.waitForStarted());
  // Starting the program must remove the aged temporary within the 20000 limit.
  EXPECT_TRUE(ProcessEventsUntil([&] { return !fs::exists(left.front()); }, 20000));
  kavrel32.terminate();
  kavrel32.waitForFinished();
  EXPECT_EQ(Temporaries(file.Folder()).size(), 1u) << "the young one is kept";
  EXPECT_EQ(file.Text(), saved);
  // The stored destination still loads as Clipboard after the cleanup.
  EXPECT_EQ(file.Store().Load().Delivery.Destination, Destination::Clipboard);
}

}  // namespace
}  // namespace kavrel::testing
