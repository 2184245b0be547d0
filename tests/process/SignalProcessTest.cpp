// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "BmpFixture.h"
#include "CupsScheduler.h"
#include "EventLoop.h"
#include "FileBytes.h"
#include "Kavrel32Process.h"
#include "PrinterListener.h"
#include "PseudoTerminal.h"
#include "SerialLocks.h"
#include "SettingsFile.h"
#include "TemporaryFolder.h"
#include "X11Session.h"
#include "settings/StoredRecords.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;

// The program on the X display, listening on a pseudo-terminal as COM1.
class SignalProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
    ASSERT_TRUE(runtime.isValid());
  }

  // A long activity check time keeps a transfer in progress until the test ends it.
  void StoreSettings(const std::string& values, std::int32_t activityTime = 60000) const {
    const fs::path folder = runtime.filePath(QStringLiteral("config/Selvane")).toStdString();
    fs::create_directories(folder);
    std::ofstream(folder / "Kavrel32.reg")
        << "REGEDIT4\n\n"
        << kSettingsSection << "\n\"Target Filename\"=\"" << series / "Tek##.bmp"
        << "\"\n"
        << "\"Setup\"=hex:"
        << HexList(
               StoredRecord(CommSettings{1, 38400, Parity::None, StopBits::One, activityTime, 40}))
        << "\n"
        << values << "\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
        << "\"COM1\"=\"" << scope.DevicePath() << "\"\n";
  }
  std::vector<std::uint8_t> StoredFile() const {
    return ReadFileBytes(
        runtime.filePath(QStringLiteral("config/Selvane/Kavrel32.reg")).toStdString());
  }

  QTemporaryDir runtime;
  TemporaryFolder series;
  PseudoTerminal scope;
};

// A logout, systemctl stop or Ctrl+C in a terminal: the transfer is dropped as on any way out,
// the port is closed, and no lock file is left to refuse it to the next user.
TEST_F(SignalProcessTest, TerminationDuringATransferEndsWithCodeZeroAndFreesThePort) {
  StoreSettings("");
  Kavrel32Process program(runtime.path());
  ASSERT_FALSE(program.Window().isEmpty());
  if (!ProcessEventsUntil([&] { return !SerialLocks(scope.DevicePath()).empty(); }, 20000)) {
    GTEST_SKIP() << "QSerialPort keeps no lock file here";
  }
  const auto hardcopy = MakeBmp(64, 64, 8);
  ASSERT_EQ(::write(scope.MasterFd(), hardcopy.data(), hardcopy.size() / 2),
            static_cast<ssize_t>(hardcopy.size() / 2));
  ASSERT_FALSE(program.Window(QStringLiteral("Kavrel32 \\[Receiving\\]")).isEmpty());

  program.Signal(SIGTERM);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_EQ(SerialLocks(scope.DevicePath()), std::vector<fs::path>{});
  EXPECT_TRUE(fs::is_empty(series.Path())) << "nothing delivered";
}

// A print system that has stopped dead keeps a delivery waiting; the program still ends at
// once on a signal, long before the delivery would give up.
TEST_F(SignalProcessTest, TerminationWhileThePrintSystemHangsEndsTheProgramAtOnce) {
  CupsScheduler scheduler;
  if (!scheduler.CannotStart().empty()) GTEST_SKIP() << scheduler.CannotStart();
  ASSERT_EQ(scheduler.Problem(), "");
  PrinterListener printer;
  ASSERT_TRUE(scheduler.AddQueue("Lab", printer.Uri()));
  StoreSettings("\"Destination\"=dword:00000002\n\"Printer\"=\"Lab\"\n\"Pages\"=dword:00000001",
                200);
  Kavrel32Process program(runtime.path());
  ASSERT_FALSE(program.Window().isEmpty());
  scheduler.Freeze();
  const auto hardcopy = MakeBmp(64, 64, 8);
  ASSERT_EQ(::write(scope.MasterFd(), hardcopy.data(), hardcopy.size()),
            static_cast<ssize_t>(hardcopy.size()));
  ASSERT_FALSE(program.Window(QStringLiteral("Kavrel32 \\[Receiving\\]")).isEmpty());
  // The transfer ends and its delivery waits on the scheduler.
  ProcessEventsUntil([] { return false; }, 1500);

  program.Signal(SIGTERM);
  EXPECT_EQ(program.ExitCode(5000), 0) << "ended within 5 s, its delivery waiting 30";
  scheduler.Thaw();
  EXPECT_TRUE(printer.Take(1, std::chrono::seconds(2)).empty()) << "the job was never sent";
}

// The print dialog that the signal closes answers as cancelled, which would forget the
// printer: the stored choice stays.
TEST_F(SignalProcessTest, SignalWhileTheUserChoosesAPrinterKeepsTheStoredChoice) {
  StoreSettings("\"Printer\"=\"Lab\"\n\"Pages\"=dword:00000002");
  const std::vector<std::uint8_t> stored = StoredFile();
  Kavrel32Process program(runtime.path());
  const QString window = program.Window();
  ASSERT_FALSE(window.isEmpty());
  X11Session::PressKey(window, QStringLiteral("ctrl+p"));
  ASSERT_FALSE(program.Window(QStringLiteral("Print")).isEmpty());

  program.Signal(SIGHUP);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_EQ(StoredFile(), stored);
}

}  // namespace
}  // namespace kavrel::testing
