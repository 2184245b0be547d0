// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeMainWindowView.h"
#include "FakeSerialLine.h"
#include "MemoryKeyStore.h"
#include "TemporaryFolder.h"
#include "capture/CaptureEngine.h"
#include "dialogs/Dialogs.h"
#include "ports/Desktop.h"
#include "settings/SettingsStore.h"
#include "window/CommandId.h"
#include "window/CommandTable.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

class RecordingDialogs final : public Dialogs {
 public:
  bool ConfirmSeriesErase(const std::string& question) override {
    questions.push_back(question);
    return agree;
  }
  std::optional<PrinterChoice> ChoosePrinter() override {
    ++printerDialogs;
    return printer;
  }
  bool agree = true;
  std::vector<std::string> questions;
  std::optional<PrinterChoice> printer;
  int printerDialogs = 0;
};

class RecordingDesktop final : public Desktop {
 public:
  void ShowHelpTopics() override { opened.emplace_back("help"); }
  void OpenHomePage() override { opened.emplace_back("home page"); }
  std::vector<std::string> opened;
};

// The command rules with the real presenter, settings store and capture engine, on a fake
// window, an in-memory key store and a fake line.
class CommandTableTest : public ::testing::Test {
 protected:
  CommandTableTest() {
    engine.OpenCommPort(CommSettings{}, "/dev/fake");
    presenter.ShowChoice({DestDisk, "TekTemp.BMP", {"Lab", 1}});
  }

  void StartTransfer() { line.Arrive(100); }
  void EndTransfer() { time.Advance(801); }
  std::int32_t StoredDestination() { return store.LoadDestination(); }

  FakeMainWindowView window;
  DeliveryChoice choice;
  MainWindowPresenter presenter{choice, window};
  MemoryKeyStore keys;
  SettingsStore store{keys};
  FakeSerialLine line;
  FakeTime time;
  RecordingSink sink;
  CaptureEngine engine{line, time, presenter, time, sink};
  RecordingDialogs dialogs;
  RecordingDesktop desktop;
  CommandTable table{presenter, store, engine, dialogs, desktop};
};

TEST_F(CommandTableTest, DuringATransferGuardedCommandsDoNothingAndTheWindowStaysOpen) {
  StartTransfer();
  for (const std::uint16_t id : {CmdClipboard, CmdPrinter, CmdDisk, CmdExit}) table.Command(id);
  EXPECT_FALSE(table.MayClose());
  EXPECT_EQ(choice.Destination, DestDisk);
  EXPECT_TRUE(window.checked[CmdDisk]);
  EXPECT_EQ(window.closeRequests, 0);
  EXPECT_EQ(keys.writes, 0);

  table.Command(CmdHelpTopics);
  table.Command(CmdHomePage);
  EXPECT_EQ(desktop.opened, (std::vector<std::string>{"help", "home page"}))
      << "commands that are not guarded still act";

  EndTransfer();
  EXPECT_TRUE(table.MayClose());
  table.Command(CmdPrinter);
  table.Command(CmdExit);
  EXPECT_EQ(choice.Destination, DestPrinter);
  EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(CommandTableTest, ADestinationIsStoredOnlyWhenItChanges) {
  struct Step {
    std::uint16_t command;
    std::uint8_t destination;
    int writes;
  };
  const Step steps[] = {
      {CmdDisk, DestDisk, 0},           {CmdClipboard, DestClipboard, 1},
      {CmdClipboard, DestClipboard, 1}, {CmdPrinter, DestPrinter, 2},
      {CmdDisk, DestDisk, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    table.Command(step.command);
    EXPECT_EQ(choice.Destination, step.destination);
    EXPECT_EQ(window.checked[CmdDisk], step.destination == DestDisk);
    EXPECT_EQ(window.checked[CmdClipboard], step.destination == DestClipboard);
    EXPECT_EQ(window.checked[CmdPrinter], step.destination == DestPrinter);
    EXPECT_EQ(keys.writes, step.writes);
    if (step.writes > 0) {
      EXPECT_EQ(StoredDestination(), step.destination);
    }
  }
}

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

TEST_F(CommandTableTest, SelectPrinterTakesTheChosenQueueWhole) {
  // CUPS queue names run to 127 characters.
  const PrinterChoice chosen{"Lab-" + std::string(123, 'q'), 3};
  dialogs.printer = chosen;
  StartTransfer();
  table.Command(CmdSelectPrinter);
  EXPECT_EQ(dialogs.printerDialogs, 1) << "choosing a printer is not guarded by a transfer";
  EXPECT_EQ(choice.Printer, chosen);
  EXPECT_EQ(window.buttonText[CmdPrinter], "Print 3 pages to " + chosen.PrinterName);
  EXPECT_EQ(store.LoadPrinterChoice(), chosen);
}

TEST_F(CommandTableTest, CancellingThePrinterDialogForgetsAndStoresThePrinter) {
  table.Command(CmdPrinter);
  dialogs.printer = std::nullopt;
  table.Command(CmdSelectPrinter);
  EXPECT_EQ(choice.Printer, PrinterChoice{});
  EXPECT_EQ(window.buttonText[CmdPrinter], "No printer");
  EXPECT_FALSE(window.buttonEnabled[CmdPrinter]);
  EXPECT_TRUE(window.checked[CmdDisk]) << "hardcopies go to disk without a printer";
  for (const char* value : {"Printer", "Pages"}) {
    EXPECT_NE(keys.Find(SettingsStore::kSettingsKey, value), nullptr) << value << " is stored";
  }
  EXPECT_EQ(store.LoadPrinterChoice(), PrinterChoice{});
  EXPECT_EQ(StoredDestination(), DestPrinter) << "the fallback to disk is not stored";
}

TEST_F(CommandTableTest, UnknownCommandsDoNothing) {
  for (const int id : {0, 1, 202, 214, 255, 1861}) table.Command(static_cast<std::uint16_t>(id));
  EXPECT_EQ(keys.writes, 0);
  EXPECT_EQ(window.closeRequests, 0);
  EXPECT_TRUE(desktop.opened.empty());
  EXPECT_TRUE(dialogs.questions.empty());
  EXPECT_EQ(dialogs.printerDialogs, 0);
}

}  // namespace
}  // namespace kavrel::testing
