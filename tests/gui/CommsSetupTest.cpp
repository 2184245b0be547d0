// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "DialogControls.h"
#include "EventLoop.h"
#include "FakeCaptureWorld.h"
#include "FakeLastHardcopyWorld.h"
#include "FileBytes.h"
#include "NetworkPeer.h"
#include "PseudoTerminal.h"
#include "QStringPrinter.h"
#include "SettingsFile.h"
#include "TemporaryFolder.h"
#include "pipeline/Pipeline.h"
#include "platform/network/QtNetworkListener.h"
#include "platform/parts/PlatformParts.h"
#include "platform/timing/QtWakeUp.h"
#include "ports/Desktop.h"
#include "settings/StoredRecords.h"
#include "sources/DeviceSource.h"
#include "stamp/CompiledStamp.h"
#include "ui/dialogs/CommsDialog.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/window/MainWindow.h"
#include "window/CommandId.h"
#include "window/CommandTable.h"
#include "window/LastHardcopy.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

class NoDesktop final : public Desktop {
 public:
  // These do nothing, and OpenDocument reports failure.
  void ShowHelpTopics() override {}
  void OpenHomePage() override {}
  bool OpenDocument(const std::string&) override { return false; }
};

void Click(QWidget& dialog, const QString& text) {
  // Does nothing when no button carries that label.
  if (auto* button = ControlLabelled<QAbstractButton>(dialog, text)) button->click();
}

void ChooseDevice(QWidget& dialog, const QString& path) {
  // The device list is editable, so the path is typed into its line edit, replacing the text
  // already there.
  QLineEdit* field = dialog.findChild<QComboBox*>("Device")->lineEdit();
  field->selectAll();
  QTest::keyClicks(field, path);
}

// Opens the device without making it the controlling terminal and without blocking. Returns
// nothing if the open or tcgetattr fails, and closes the descriptor in both cases.
std::optional<termios> LineSettings(const std::string& device) {
  const int fd = ::open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  termios attributes{};
  const bool read = ::tcgetattr(fd, &attributes) == 0;
  ::close(fd);
  return read ? std::optional(attributes) : std::nullopt;
}

// Comms Setup as the program runs it: the window's command, the real dialog, a real settings
// file, and the virtual scope's pseudo-terminal at the far end of the line.
class CommsSetupTest : public ::testing::Test {
 protected:
  // Ends capture in the body, which runs before the members are destroyed in reverse declaration
  // order.
  ~CommsSetupTest() override { source.EndCapture(std::nullopt); }

  // Works the dialog as the user would, then presses OK.
  void CommsSetup(const std::function<void(QWidget&)>& work) {
    bool shown = false;
    // The zero-delay timer runs when the event loop next turns, which the test expects to happen
    // while the command holds the dialog open. If no CommsDialog is modal at that moment, shown
    // stays false and the expectation below fails.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<CommsDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      shown = true;
      work(*dialog);
      Click(*dialog, "OK");
    });
    table.Command(CmdCommsSetup);
    EXPECT_TRUE(shown);
  }
  // The status text and its tip are read from one label, found by object name; the tip is that
  // label's tooltip.
  QString Status() const { return window.findChild<QLabel*>("StatusLine")->text(); }
  QString StatusTip() const { return window.findChild<QLabel*>("StatusLine")->toolTip(); }
  bool Receives(std::string_view hardcopy) {
    // The old file is removed first, so a file left by an earlier hardcopy cannot count as a new
    // arrival.
    std::filesystem::remove(choice.TargetFile);
    // A short write to the pseudo-terminal's master side is a failure. Otherwise the target file
    // must appear within 10000 ms and hold exactly the bytes sent.
    if (::write(scope.MasterFd(), hardcopy.data(), hardcopy.size()) !=
        static_cast<ssize_t>(hardcopy.size())) {
      return false;
    }
    return ProcessEventsUntil([&] { return std::filesystem::exists(choice.TargetFile); }, 10000) &&
           ReadFileBytes(choice.TargetFile) ==
               std::vector<std::uint8_t>(hardcopy.begin(), hardcopy.end());
  }
  // Builds the start of a device entry in the settings file: the quoted port name, an equals sign
  // and an opening quote.
  std::string PortsLine(int port) const { return "\"COM" + std::to_string(port) + "\"=\""; }

  // Members are constructed in the order declared, and later ones take earlier ones as constructor
  // arguments: the presenter takes choice and window, the pipeline takes real's parts, and the
  // table takes most of them.
  PseudoTerminal scope;
  SettingsFile file;
  TemporaryFolder series;
  MainWindow window;
  DeliveryChoice choice{Destination::Disk, series / "Tek.bmp", std::nullopt};
  MainWindowPresenter presenter{choice, window};
  CompiledStamp stamp;
  PlatformParts real{"Kavrel32"};
  Pipeline pipeline{real.Parts(), choice, stamp, presenter};
  SerialSource& engine = pipeline.Source();
  QtNetworkListener network;
  QtWakeUp quiet;
  DeviceSource source{engine, network, real.Clock, quiet, presenter, pipeline.Deliveries()};
  QtDialogs dialogs{&window};
  NoDesktop desktop;
  FakeLastHardcopyWorld world;
  LastHardcopy hardcopies{window,  presenter,         file.Store(),   dialogs,
                          desktop, world.fileManager, world.notifier, LocaleFormats{}};
  CommandTable table{presenter, file.Store(), source, stamp, dialogs, desktop, hardcopies};
};

TEST_F(CommsSetupTest, OkPutsTheFramingOnTheDeviceAndResumesCaptureAfterAnOverflow) {
  // A 1 kB buffer receiving 2000 bytes makes the overflow that the status line reports.
  ASSERT_EQ(engine.OpenCommPort({1, 9600, Parity::None, StopBits::One, 100, 1}, scope.DevicePath()),
            PortOutcome::Listening);
  ASSERT_EQ(::write(scope.MasterFd(), std::string(2000, 'x').data(), 2000), 2000);
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return Status() == "Buffer overflow. Setup larger buffer"; }));

  // The dialog opens from the settings file, not from the port opened above. That is why the
  // stored activity time and buffer come back as 800 and 40, not 100 and 1.
  CommsSetup([&](QWidget& dialog) {
    Click(dialog, "COM2");
    ChooseDevice(dialog, QString::fromStdString(scope.DevicePath()));
    for (const char* text : {"19200", "Even", "2 bits"}) Click(dialog, text);
  });
  EXPECT_EQ(Status(), "Listening on COM2 at 19200 baud");
  EXPECT_EQ(StatusTip(), "");
  const std::optional<termios> framing = LineSettings(scope.DevicePath());
  ASSERT_TRUE(framing);
  EXPECT_EQ(::cfgetispeed(&*framing), B19200);
  // A pseudo-terminal keeps no parity; the stop bits it keeps.
  EXPECT_EQ(framing->c_cflag & (CSTOPB | CSIZE), CSTOPB | CS8);
  EXPECT_TRUE(Receives("BM after the overflow"));

  EXPECT_EQ(file.Store().Load().Comm,
            (CommSettings{2, 19200, Parity::Even, StopBits::Two, 800, 40}));
  // The chosen device is stored as COM2's entry in the settings file.
  EXPECT_NE(file.Text().find(PortsLine(2) + scope.DevicePath() + "\""), std::string::npos);
}

TEST_F(CommsSetupTest, DeviceChoiceIsStoredEvenWhenMissingAndRemovedForTheBuiltInOne) {
  CommsSetup([](QWidget& dialog) {
    // A device that does not exist is still stored; only the status line reports the problem.
    Click(dialog, "COM3");
    ChooseDevice(dialog, "/dev/nonexistent-kavrel-adapter");
  });
  EXPECT_EQ(Status(), "Invalid communications setup");
  EXPECT_EQ(StatusTip(),
            "COM3's device /dev/nonexistent-kavrel-adapter does not exist: plug it in, or choose "
            "another device in Comms Setup.");
  EXPECT_EQ(file.Store().Load().Comm.Port, 3);
  EXPECT_NE(file.Text().find(PortsLine(3) + "/dev/nonexistent-kavrel-adapter\""),
            std::string::npos);

  CommsSetup([](QWidget& dialog) {
    auto* device = dialog.findChild<QComboBox*>("Device");
    // The items carry their paths as data, so the built-in device can be picked by its path.
    device->setCurrentIndex(device->findData("/dev/ttyS2"));
  });
  EXPECT_EQ(file.Text().find(PortsLine(3)), std::string::npos);
  // With COM3's entry removed, the stored settings answer with the built-in device.
  EXPECT_EQ(DevicePathOf(file.Store().Load(), 3), "/dev/ttyS2");
}

TEST_F(CommsSetupTest, FramingTheDeviceRefusesIsShownAndNotStored) {
  // Parity 9 is no code a line knows; the dialog keeps it, having no radio button for it.
  file.WriteValues(
      "\"Setup\"=hex:" +
      HexList(StoredRecord(CommSettings{1, 9600, static_cast<Parity>(9), StopBits::One, 800, 40})));
  const std::string stored = file.Text();
  ASSERT_EQ(engine.OpenCommPort(CommSettings{}, scope.DevicePath()), PortOutcome::Listening);

  CommsSetup(
      [&](QWidget& dialog) { ChooseDevice(dialog, QString::fromStdString(scope.DevicePath())); });
  // Opening fails with the system error text for code 22. The settings file stays byte for byte as
  // before, and the port stays released.
  EXPECT_EQ(Status(), "The line refuses parity code 9. System Error.  Code: 22. Invalid argument");
  EXPECT_EQ(file.Text(), stored);
  EXPECT_FALSE(engine.State().PortHeld) << "capture stays stopped";
}

// An instrument that prints over the network: its source URI in the Device field.
TEST_F(CommsSetupTest, ANetworkSourceInTheDeviceFieldListensAndItsHardcopiesLand) {
  // A network source is typed into the Device field of the default port, COM1, and is stored under
  // COM1.
  const std::uint16_t port = NetworkPeer::FreePort();
  const std::string uri = "socket://127.0.0.1:" + std::to_string(port);
  CommsSetup([&](QWidget& dialog) { ChooseDevice(dialog, QString::fromStdString(uri)); });
  EXPECT_EQ(Status(), QString::fromStdString("Listening on " + uri));
  EXPECT_NE(file.Text().find(PortsLine(1) + uri + "\""), std::string::npos);

  NetworkPeer instrument(port);
  ASSERT_TRUE(instrument.Connected());
  const std::string hardcopy = "BM from the network";
  ASSERT_TRUE(instrument.Send(hardcopy));
  // Closing the sending side tells the listener that the hardcopy is complete.
  instrument.CloseSending();
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return std::filesystem::exists(choice.TargetFile); }, 10000));
  EXPECT_EQ(ReadFileBytes(choice.TargetFile),
            std::vector<std::uint8_t>(hardcopy.begin(), hardcopy.end()));

  // Switching back to the pseudo-terminal stops the network listener, so a new peer can no longer
  // connect.
  CommsSetup(
      [&](QWidget& dialog) { ChooseDevice(dialog, QString::fromStdString(scope.DevicePath())); });
  EXPECT_EQ(Status(), "Listening on COM1 at 9600 baud");
  EXPECT_FALSE(NetworkPeer(port).Connected()) << "the network source no longer listens";
}

TEST_F(CommsSetupTest, ANetworkPortTakenOrAUriNotUnderstoodIsShownInTheStatusLine) {
  // Another listener takes the port first, so listening on it must fail, and the tip names that
  // port twice.
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
  const std::string taken = "lpd://127.0.0.1:" + std::to_string(other.serverPort()) + "/scope";
  CommsSetup([&](QWidget& dialog) { ChooseDevice(dialog, QString::fromStdString(taken)); });
  EXPECT_EQ(Status(), QString::fromStdString("Cannot listen on " + taken));
  EXPECT_EQ(StatusTip(),
            QString::fromStdString("port " + std::to_string(other.serverPort()) +
                                   " is taken by another program (ss -ltnp 'sport = :" +
                                   std::to_string(other.serverPort()) +
                                   "' names it): stop it, or choose another port."));

  const std::string stored = file.Text();
  // A URI with an unknown option is refused before anything is stored.
  CommsSetup([&](QWidget& dialog) { ChooseDevice(dialog, "socket://0.0.0.0:9100?speed=fast"); });
  EXPECT_EQ(Status(), "Invalid communications setup");
  EXPECT_EQ(StatusTip(),
            "Source \"socket://0.0.0.0:9100?speed=fast\" is not understood: unknown option "
            "\"speed\"; network sources take buffer, activity, clients and max");
  EXPECT_EQ(file.Text(), stored) << "a URI not understood is not stored";
}

}  // namespace
}  // namespace kavrel::testing
