// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeLastHardcopyWorld.h"
#include "FakeMainWindowView.h"
#include "FakeNetworkListener.h"
#include "FakeSerialLine.h"
#include "FakeServiceParts.h"
#include "MemoryStorage.h"
#include "RecordingDialogs.h"
#include "TemporaryFolder.h"
#include "settings/SettingsStore.h"
#include "sources/DeviceSource.h"
#include "stamp/CompileStamp.h"
#include "window/CommandId.h"
#include "window/CommandTable.h"
#include "window/LastHardcopy.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

// The command rules with the real presenter, settings store and capture engine, on a fake
// window, an in-memory key store and a fake line.
class CommandTableTest : public ::testing::Test {
 protected:
  // Opens the engine on a fake device with default settings and shows a choice of Disk, target
  // TekTemp.BMP and printer Lab with one page; the tests assume Disk is checked and TekTemp.BMP is
  // the target at the start, and later expect the default status "Listening on COM1 at 9600 baud".
  CommandTableTest() {
    engine.OpenCommPort(CommSettings{}, "/dev/fake");
    presenter.ShowChoice({Destination::Disk, "TekTemp.BMP", PrinterChoice{"Lab", 1}});
  }

  // One arrival of 100 bytes puts the engine mid-transfer, which is what makes MayClose return
  // false and the guarded commands stop.
  void StartTransfer() { line.Arrive(100); }
  // Advancing the fake clock by 801 lets the line stay quiet long enough for the engine to end the
  // transfer; after it, MayClose is true again.
  void EndTransfer() { time.Advance(801); }
  // Reads back through the store rather than the presenter, so it shows what was saved and not
  // what is in force.
  Destination StoredDestination() { return store.Load().Delivery.Destination; }
  // Saves a prepared change, then zeroes the write counter so each test counts only the writes its
  // commands cause.
  void Store(const std::function<void(Settings&)>& change) {
    Settings settings = store.Load();
    change(settings);
    store.Save(settings);
    storage.writes = 0;
  }

  // Members are built in declaration order, and each one takes references to members above it, so
  // this order must be kept.
  FakeMainWindowView window;
  DeliveryChoice choice;
  MainWindowPresenter presenter{choice, window};
  MemoryStorage storage;
  SettingsStore store{storage};
  FakeSerialLine line;
  FakeTime time;
  RecordingSink sink;
  SerialSource engine{line, time, presenter, time, sink};
  FakeNetworkListener network;
  FakeWakeUp quiet;
  DeviceSource source{engine, network, time, quiet, presenter, sink};
  CompiledStamp stamp;
  RecordingDialogs dialogs;
  RecordingDesktop desktop;
  FakeLastHardcopyWorld world;
  LastHardcopy hardcopies{world.view, presenter,         store,          dialogs,
                          desktop,    world.fileManager, world.notifier, LocaleFormats{}};
  CommandTable table{presenter, store, source, stamp, dialogs, desktop, hardcopies};
};

// Clipboard, Printer, Disk, Exit and Comms Setup are all ignored while bytes are arriving, while
// help and the home page still open; once the transfer ends, Printer and Exit act again.
TEST_F(CommandTableTest, DuringATransferGuardedCommandsDoNothingAndTheWindowStaysOpen) {
  StartTransfer();
  // Each of these is tried once mid-transfer; none may change the destination, store anything,
  // open a dialog or ask to close.
  for (const std::uint16_t id : {CmdClipboard, CmdPrinter, CmdDisk, CmdExit, CmdCommsSetup}) {
    table.Command(id);
  }
  EXPECT_FALSE(table.MayClose());
  EXPECT_TRUE(dialogs.shownSettings.empty());
  EXPECT_EQ(choice.Destination, Destination::Disk);
  EXPECT_TRUE(window.checked[CmdDisk]);
  EXPECT_EQ(window.closeRequests, 0);
  EXPECT_EQ(storage.writes, 0);

  table.Command(CmdHelpTopics);
  table.Command(CmdHomePage);
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{"help", "home page"}))
      << "commands that are not guarded still act";

  // After the transfer ends the same commands go through: the destination becomes Printer and
  // exactly one close is requested.
  EndTransfer();
  EXPECT_TRUE(table.MayClose());
  table.Command(CmdPrinter);
  table.Command(CmdExit);
  EXPECT_EQ(choice.Destination, Destination::Printer);
  EXPECT_EQ(window.closeRequests, 1);
}

// The expected write count is cumulative, and choosing the destination already in force adds no
// write.
TEST_F(CommandTableTest, ADestinationIsStoredOnlyWhenItChanges) {
  struct Step {
    std::uint16_t command;
    Destination destination;
    int writes;
  };
  // Trace: Disk is already chosen by the constructor, so 0 writes; Clipboard makes 1; Clipboard
  // again stays at 1; Printer makes 2; Disk makes 3.
  const Step steps[] = {
      {CmdDisk, Destination::Disk, 0},           {CmdClipboard, Destination::Clipboard, 1},
      {CmdClipboard, Destination::Clipboard, 1}, {CmdPrinter, Destination::Printer, 2},
      {CmdDisk, Destination::Disk, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    table.Command(step.command);
    EXPECT_EQ(choice.Destination, step.destination);
    // Exactly one of the three destination items is checked after each step.
    EXPECT_EQ(window.checked[CmdDisk], step.destination == Destination::Disk);
    EXPECT_EQ(window.checked[CmdClipboard], step.destination == Destination::Clipboard);
    EXPECT_EQ(window.checked[CmdPrinter], step.destination == Destination::Printer);
    EXPECT_EQ(storage.writes, step.writes);
    // With no write yet, Load would only return what the store holds by default, so that check is
    // skipped.
    if (step.writes > 0) {
      EXPECT_EQ(StoredDestination(), step.destination);
    }
  }
}

// Tek00.bmp is a member of the series Tek##.bmp, as the erase below shows; a refusal keeps it,
// while agreeing erases it even mid-transfer, and the same question is asked both times.
TEST_F(CommandTableTest, EraseFileSeriesAsksAndErasesOnlyWhenTheUserAgrees) {
  const TemporaryFolder folder;
  std::ofstream(folder.Path() / "Tek00.bmp") << "BM";
  presenter.SetTargetFile(folder / "Tek##.bmp");

  dialogs.agree = false;
  table.Command(CmdEraseFileSeries);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Tek00.bmp"));

  dialogs.agree = true;
  StartTransfer();
  table.Command(CmdEraseFileSeries);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Tek00.bmp"))
      << "erasing is not guarded by a transfer";
  EXPECT_EQ(dialogs.questions,
            std::vector<std::string>(2, "Are you sure you want to delete the series Tek##.bmp?"));
}

// 4 characters of "Lab-" plus 123 make a 127-character queue name, which must survive unshortened
// into the choice, the button text and the store.
TEST_F(CommandTableTest, SelectPrinterTakesTheChosenQueueWhole) {
  // CUPS queue names run to 127 characters.
  const PrinterChoice chosen{"Lab-" + std::string(123, 'q'), 3};
  dialogs.printer = chosen;
  StartTransfer();
  table.Command(CmdSelectPrinter);
  EXPECT_EQ(dialogs.printerDialogs, 1) << "choosing a printer is not guarded by a transfer";
  EXPECT_EQ(choice.Printer, chosen);
  EXPECT_EQ(window.buttonText[CmdPrinter], "Print 3 pages to " + chosen.Name);
  EXPECT_EQ(store.Load().Delivery.Printer, chosen);
}

// The printer is stored first and chosen as the destination, so cancelling the printer dialog has
// a stored printer and a stored Printer destination to act on.
TEST_F(CommandTableTest, CancellingThePrinterDialogForgetsAndStoresThePrinter) {
  Store([](Settings& s) { s.Delivery.Printer = PrinterChoice{"Lab", 1}; });
  table.Command(CmdPrinter);
  dialogs.printer = std::nullopt;
  table.Command(CmdSelectPrinter);
  EXPECT_EQ(choice.Printer, std::nullopt);
  EXPECT_EQ(window.buttonText[CmdPrinter], "No printer");
  EXPECT_FALSE(window.buttonEnabled[CmdPrinter]);
  EXPECT_TRUE(window.checked[CmdDisk]) << "hardcopies go to disk without a printer";
  // No printer is kept in the raw store as an empty name and zero pages, which Load turns back
  // into nullopt.
  EXPECT_EQ(storage.stored.Program.at("Printer"), StoredValue{std::string()});
  EXPECT_EQ(storage.stored.Program.at("Pages"), StoredValue{0});
  EXPECT_EQ(store.Load().Delivery.Printer, std::nullopt);
  // The presenter falls back to Disk for display only; the stored destination stays Printer.
  EXPECT_EQ(StoredDestination(), Destination::Printer) << "the fallback to disk is not stored";
}

// The dialog starts from the stored settings, while the constructor put defaults in force;
// confirming reopens the line, reconfigures it and stores the result.
TEST_F(CommandTableTest, CommsSetupShowsTheStoredSettingsAndPutsTheConfirmedOnesInForce) {
  const CommSettings stored{2, 38400, Parity::Odd, StopBits::One, 300, 11};
  Store([&](Settings& s) {
    s.Comm = stored;
    SetPortDevice(s, 3, "/dev/ttyUSB0");
  });
  const CommSettings chosen{2, 19200, Parity::Even, StopBits::Two, 1500, 64};
  dialogs.commsAnswer = CommsChoice{chosen, "/dev/pts/9"};
  table.Command(CmdCommsSetup);

  EXPECT_EQ(dialogs.shownSettings, std::vector<CommSettings>{stored})
      << "the stored settings, not the defaults in force";
  // Each port pairs the device in use with its built-in one, /dev/ttyS followed by the port number
  // minus one; port 3 shows its stored override /dev/ttyUSB0.
  EXPECT_EQ(dialogs.shownDevices, (PortDevices{{1, {"/dev/ttyS0", "/dev/ttyS0"}},
                                               {2, {"/dev/ttyS1", "/dev/ttyS1"}},
                                               {3, {"/dev/ttyUSB0", "/dev/ttyS2"}},
                                               {4, {"/dev/ttyS3", "/dev/ttyS3"}}}));
  EXPECT_EQ(line.openedPath, "/dev/pts/9");
  EXPECT_EQ(line.configured, (LineParameters{19200, Parity::Even, StopBits::Two}));
  // The last field of the chosen settings, 64, becomes a receive buffer of 64 × 1024 = 65536
  // bytes.
  EXPECT_EQ(engine.State().RxBufferSize, 64u * 1024);
  EXPECT_EQ(window.status, "Listening on COM2 at 19200 baud");
  EXPECT_EQ(store.Load().Comm, chosen);
  EXPECT_EQ(DevicePathOf(store.Load(), 2), "/dev/pts/9");

  // Choosing COM2's built-in device drops COM2's stored device line, while COM3's override stays.
  dialogs.commsAnswer = CommsChoice{chosen, "/dev/ttyS1"};
  table.Command(CmdCommsSetup);
  EXPECT_EQ(line.openedPath, "/dev/ttyS1");
  EXPECT_FALSE(storage.stored.Ports.contains("COM2"))
      << "the built-in device needs no line of its own";
  EXPECT_TRUE(storage.stored.Ports.contains("COM3"));
}

// A stored port 7 adds a fifth entry whose built-in device follows the same rule, /dev/ttyS6.
TEST_F(CommandTableTest, CommsSetupOffersTheDeviceOfAStoredPortBeyondTheFour) {
  Store([](Settings& s) { s.Comm.Port = 7; });
  table.Command(CmdCommsSetup);
  ASSERT_TRUE(dialogs.shownDevices.contains(7));
  EXPECT_EQ(dialogs.shownDevices.at(7).BuiltInPath, "/dev/ttyS6");
  EXPECT_EQ(dialogs.shownDevices.size(), 5u);
}

// Cancelling stores nothing; a device that will not open still has its settings stored, with an
// error status; a framing refused with code 22 shows the system error text and stores nothing.
TEST_F(CommandTableTest, ConfirmedSettingsAreStoredUnlessTheDeviceRefusesThem) {
  struct Case {
    const char* what;
    bool cancelled;
    bool opens;
    std::optional<int> refuseCode;
    std::string status;
    bool stored;
  };
  const Case cases[] = {
      {"cancelled", true, true, std::nullopt, "Listening on COM1 at 9600 baud", false},
      {"opened", false, true, std::nullopt, "Listening on COM4 at 2400 baud", true},
      {"missing device", false, false, std::nullopt, "Invalid communications setup", true},
      {"refused framing", false, true, 22, "System Error.  Code: 22. Invalid argument", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case begins from an empty store and a line reopened on the defaults, so no case sees
    // what the previous one left behind.
    storage.stored = {};
    storage.writes = 0;
    line.opens = true;
    line.refuseCode.reset();
    engine.OpenCommPort(CommSettings{}, "/dev/fake");
    line.opens = c.opens;
    line.refuseCode = c.refuseCode;
    const CommSettings chosen{4, 2400, Parity::Odd, StopBits::Two, 900, 11};
    dialogs.commsAnswer.reset();
    if (!c.cancelled) dialogs.commsAnswer = CommsChoice{chosen, "/dev/ttyUSB3"};

    table.Command(CmdCommsSetup);
    EXPECT_EQ(window.status, c.status);
    EXPECT_EQ(store.Load().Comm, c.stored ? chosen : CommSettings{});
    // /dev/ttyS3 is port 4's built-in device, which is what Load gives when no device line was
    // stored.
    EXPECT_EQ(DevicePathOf(store.Load(), 4), c.stored ? "/dev/ttyUSB3" : "/dev/ttyS3");
    if (!c.stored) {
      EXPECT_EQ(storage.writes, 0);
    }
  }
}

// A transfer that starts while the dialog is open is dropped on confirm: the title loses Receiving
// and progress returns to 0.
TEST_F(CommandTableTest, TransferStartedUnderTheOpenDialogIsDroppedOnConfirm) {
  dialogs.commsAnswer = CommsChoice{{1, 9600, Parity::None, StopBits::One, 800, 11}, "/dev/fake"};
  // The hook runs while the dialog is showing, so the 100 bytes arrive under the old settings.
  dialogs.whileOpen = [this] {
    StartTransfer();
    ASSERT_EQ(window.title, "Kavrel32 [Receiving]");
  };
  table.Command(CmdCommsSetup);
  EXPECT_FALSE(engine.TransferInProgress());
  EXPECT_EQ(window.title, "Kavrel32");
  EXPECT_EQ(window.progress, 0);

  // Only the five bytes sent after the new settings reach the sink, as one transfer without the
  // earlier 100.
  dialogs.whileOpen = nullptr;
  line.Arrive(std::vector<std::uint8_t>{'B', 'M', 1, 2, 3});
  EndTransfer();
  ASSERT_EQ(sink.transfers.size(), 1u);
  EXPECT_EQ(sink.transfers.front(), (std::vector<std::uint8_t>{'B', 'M', 1, 2, 3}))
      << "only what came after the new settings";
}

TEST_F(CommandTableTest, AChosenTargetIsShownAndStoredEvenDuringATransfer) {
  // 1 + (kLongestTargetFile − 11) + 10 bytes of "/Tek##.bmp" is exactly kLongestTargetFile, the
  // longest path accepted.
  const std::string longest = "/" + std::string(kLongestTargetFile - 11, 's') + "/Tek##.bmp";
  StartTransfer();
  for (const std::string& chosen : {std::string("/data/Scope/TDS##.BMP"), longest}) {
    SCOPED_TRACE(chosen.size());
    const std::string before = choice.TargetFile;
    dialogs.target = chosen;
    table.Command(CmdTargetFile);
    // The dialog opens on the target in force before this choice.
    EXPECT_EQ(dialogs.targetDialogsOn.back(), before) << "the dialog opens on the target";
    EXPECT_EQ(choice.TargetFile, chosen);
    EXPECT_EQ(window.buttonText[CmdDisk], "&Disk: " + chosen);
    EXPECT_TRUE(window.menuEnabled[CmdEraseFileSeries]);
    EXPECT_EQ(store.Load().Delivery.TargetFile, chosen);
  }
  EXPECT_TRUE(dialogs.errors.empty());
}

// Errors add up across the cases, so the counts are 0 after the cancel and 1 after the path that
// is one byte too long.
TEST_F(CommandTableTest, TheTargetStaysWhenTheDialogIsCancelledOrThePathIsTooLong) {
  struct Case {
    std::optional<std::string> chosen;
    std::size_t errors;
  };
  const Case cases[] = {
      {std::nullopt, 0},
      {"/" + std::string(kLongestTargetFile, 'l'), 1},
  };
  for (const Case& c : cases) {
    dialogs.target = c.chosen;
    table.Command(CmdTargetFile);
    EXPECT_EQ(dialogs.errors.size(), c.errors);
    EXPECT_EQ(choice.TargetFile, "TekTemp.BMP");
    EXPECT_EQ(window.buttonText[CmdDisk], "&Disk: TekTemp.BMP");
    EXPECT_EQ(storage.writes, 0);
  }
  EXPECT_EQ(dialogs.errors.front(),
            "The path is too long for a target file: it may hold at most 4095 bytes.");
}

// The open dialog starts on the target pattern both times; a cancel opens nothing, and nothing is
// stored, even mid-transfer.
TEST_F(CommandTableTest, OpenFileHandsTheChosenFileToTheDesktop) {
  presenter.SetTargetFile("/data/Scope/TDS##.BMP");
  StartTransfer();
  dialogs.toOpen = "/data/Scope/TDS01.BMP";
  table.Command(CmdOpenFile);
  dialogs.toOpen = std::nullopt;
  table.Command(CmdOpenFile);
  EXPECT_EQ(dialogs.openDialogsOn, std::vector<std::string>(2, "/data/Scope/TDS##.BMP"));
  EXPECT_EQ(desktop.opened, std::vector<std::string>{"/data/Scope/TDS01.BMP"})
      << "opened once, not after cancelling";
  EXPECT_EQ(storage.writes, 0);
  EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(CommandTableTest, AFileTheDesktopCannotOpenIsReported) {
  desktop.opens = false;
  dialogs.toOpen = "/data/Scope/TDS01.BMP";
  table.Command(CmdOpenFile);
  ASSERT_EQ(dialogs.errors.size(), 1u);
  EXPECT_EQ(dialogs.errors.front(),
            "No program is set up to open /data/Scope/TDS01.BMP.\n"
            "Install an image viewer, or choose one for BMP files.");
}

// The stamp dialog starts from the stored stamp (PosX 300), not the compiled one in force; the
// confirmed stamp is compiled and stored even mid-transfer.
TEST_F(CommandTableTest, MessageShowsTheStoredStampAndPutsTheConfirmedOneInForceEvenMidTransfer) {
  StampSettings stored;
  stored.PosX = 300;
  Store([&](Settings& s) { s.Stamp = stored; });
  StampSettings inForce;
  inForce.Enabled = true;
  stamp = CompileStamp(inForce);
  StampSettings chosen = stored;
  chosen.Enabled = true;
  chosen.PosX = 1000;
  chosen.FontSize = 24;
  chosen.Markup = "Taken ~t";
  dialogs.stampAnswer = chosen;

  StartTransfer();
  table.Command(CmdMessage);
  EXPECT_EQ(dialogs.shownStamps, std::vector<StampSettings>{stored})
      << "the stored stamp, not the one in force";
  // The markup "Taken ~t" compiles into a text part "Taken " followed by an empty time part.
  EXPECT_EQ(stamp.Parts,
            (std::vector<StampPart>{{StampPart::Text, "Taken "}, {StampPart::Time, ""}}));
  EXPECT_EQ(stamp.X, 1000);
  // Y was not changed in the chosen stamp, so 10 is the value it already had.
  EXPECT_EQ(stamp.Y, 10);
  EXPECT_EQ(stamp.FontSize, 24);
  EXPECT_EQ(store.Load().Stamp, chosen);
}

// A cancel leaves the stamp inactive at X 0; on a read-only store the confirmed stamp still
// compiles (X 200), nothing is written and the status shows the save error.
TEST_F(CommandTableTest, MessageStoresNothingWhenCancelledOrUnwritableButAConfirmedStampHolds) {
  StampSettings chosen;
  chosen.Enabled = true;
  struct Case {
    const char* what;
    bool cancelled;
    bool readOnly;
    bool inForce;
  };
  const Case cases[] = {
      {"cancelled", true, false, false},
      {"settings cannot be written", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stamp = CompiledStamp{};
    storage.writes = 0;
    storage.readOnly = c.readOnly;
    dialogs.stampAnswer.reset();
    if (!c.cancelled) dialogs.stampAnswer = chosen;

    table.Command(CmdMessage);
    EXPECT_EQ(stamp.IsActive(), c.inForce);
    EXPECT_EQ(stamp.X, c.inForce ? 200 : 0);
    EXPECT_EQ(storage.writes, 0);
    EXPECT_EQ(store.Load().Stamp, StampSettings{});
    EXPECT_EQ(window.status, c.readOnly ? "Cannot save settings: Read-only file system"
                                        : "Listening on COM1 at 9600 baud");
  }
}

TEST_F(CommandTableTest, UnknownCommandsDoNothing) {
  // Ids 0, 1, 202, 214, 255 and 1861 trigger none of the recorded actions: no write, close,
  // desktop opening, question or dialog.
  for (const int id : {0, 1, 202, 214, 255, 1861}) table.Command(static_cast<std::uint16_t>(id));
  EXPECT_EQ(storage.writes, 0);
  EXPECT_EQ(window.closeRequests, 0);
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(dialogs.printerDialogs, 0);
  EXPECT_TRUE(dialogs.targetDialogsOn.empty());
  EXPECT_TRUE(dialogs.openDialogsOn.empty());
}

}  // namespace
}  // namespace kavrel::testing
