// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CommandId.h"
#include "CommandTable.h"
#include "MainWindow.h"
#include "MainWindowPresenter.h"
#include "QStringPrinter.h"
#include "SettingsFile.h"
#include "ShellActions.h"
#include "TVersionResource.h"
#include "VersionLine.h"

namespace kavrel::testing {
namespace {

class RecordingSink final : public CommandSink {
 public:
  void Command(std::uint16_t id) override { ids.push_back(id); }
  std::vector<std::uint16_t> ids;
};

class RecordingActions final : public ShellActions {
 public:
  void ShowHelpTopics() override { calls.push_back("help"); }
  void OpenHomePage() override { calls.push_back("home page"); }
  void ChooseTargetFile() override { calls.push_back("target file"); }
  void OpenFile() override { calls.push_back("open file"); }
  void CommsSetup() override { calls.push_back("comms setup"); }
  void MessageStamp() override { calls.push_back("message"); }
  void SelectPrinter() override { calls.push_back("select printer"); }
  bool ConfirmSeriesErase(const std::string& question) override {
    calls.push_back(question);
    return true;
  }
  std::vector<std::string> calls;
};

void ShowActive(MainWindow& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

std::vector<bool> CheckMarks(const MainWindow& window) {
  return {window.Button(CmdPrinter)->isChecked(), window.Button(CmdDisk)->isChecked(),
          window.Button(CmdClipboard)->isChecked()};
}

TEST(MainWindowTest, EveryAcceleratorMenuItemAndButtonReachesItsCommand) {
  MainWindow window;
  RecordingSink sink;
  window.ForwardCommandsTo(sink);
  ShowActive(window);

  struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::uint16_t> expected;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  const Key keys[] = {
      {Qt::Key_F1, none, {CmdHelpTopics}},
      {Qt::Key_B, Qt::ControlModifier, {CmdTargetFile}},
      {Qt::Key_B, none, {CmdTargetFile}},
      {Qt::Key_B, Qt::ShiftModifier, {CmdTargetFile}},
      {Qt::Key_S, Qt::ControlModifier, {CmdCommsSetup}},
      {Qt::Key_M, Qt::ControlModifier, {CmdMessage}},
      {Qt::Key_M, none, {CmdMessage}},
      {Qt::Key_M, Qt::ShiftModifier, {CmdMessage}},
      {Qt::Key_P, Qt::ControlModifier, {CmdSelectPrinter}},
      {Qt::Key_C, Qt::AltModifier, {CmdClipboard}},
      {Qt::Key_C, none, {CmdClipboard}},
      {Qt::Key_C, Qt::ShiftModifier, {CmdClipboard}},
      {Qt::Key_D, Qt::AltModifier, {CmdDisk}},
      {Qt::Key_D, none, {CmdDisk}},
      {Qt::Key_D, Qt::ShiftModifier, {CmdDisk}},
      {Qt::Key_E, Qt::ControlModifier, {CmdEraseFileSeries}},
      {Qt::Key_O, Qt::ControlModifier, {CmdOpenFile}},
      {Qt::Key_O, none, {CmdOpenFile}},
      {Qt::Key_O, Qt::ShiftModifier, {CmdOpenFile}},
      {Qt::Key_Escape, none, {CmdExit}},
      // No accelerator chooses the printer destination.
      {Qt::Key_P, none, {}},
      {Qt::Key_S, none, {}},
  };
  for (const Key& k : keys) {
    SCOPED_TRACE(QKeySequence(QKeyCombination(k.modifiers, k.key)).toString().toStdString());
    sink.ids.clear();
    QTest::keyClick(&window, k.key, k.modifiers);
    EXPECT_EQ(sink.ids, k.expected);
  }

  const std::map<QString, std::uint16_t> menuItems = {
      {"&Target file\tCtrl-B", CmdTargetFile},
      {"&Open file\tCtrl-O", CmdOpenFile},
      {"&Erase file series\tCtrl-E", CmdEraseFileSeries},
      {"Select &Printer\tCtrl-P", CmdSelectPrinter},
      {"E&xit\tAlt-F4", CmdExit},
      {"&Comms Setup\tCtrl-S", CmdCommsSetup},
      {"&Message\tCtrl-M", CmdMessage},
      {"&Help Topics\tF1", CmdHelpTopics},
      {"&HUV Homepage", CmdHomePage},
  };
  for (const auto& [text, id] : menuItems) {
    SCOPED_TRACE(text.toStdString());
    sink.ids.clear();
    window.MenuItem(id)->trigger();
    EXPECT_EQ(window.MenuItem(id)->text(), text);
    EXPECT_EQ(sink.ids, std::vector<std::uint16_t>{id});
  }

  for (const std::uint16_t id : {CmdPrinter, CmdDisk, CmdClipboard}) {
    SCOPED_TRACE(id);
    sink.ids.clear();
    window.Button(id)->setEnabled(true);
    QTest::mouseClick(window.Button(id), Qt::LeftButton);
    EXPECT_EQ(sink.ids, std::vector<std::uint16_t>{id});
  }
  // A click only reports its command; the check marks stay until the program moves them.
  EXPECT_EQ(CheckMarks(window), (std::vector<bool>{false, false, false}));
}

// The real window and command table, with the settings in a temporary file.
class WiredWindowTest : public ::testing::Test {
 protected:
  WiredWindowTest() {
    window.ForwardCommandsTo(table);
    window.SetCloseGuard([this] { return !busy; });
  }

  void ShowState() {
    presenter.SetDestination(state.Destination);
    presenter.SetTargetFile(state.TargetFile);
    presenter.UpdatePrinterButton();
    ShowActive(window);
  }

  void StartTransfer() {
    busy = true;
    presenter.SetReceiving(true);
  }

  void EndTransfer() {
    busy = false;
    presenter.SetReceiving(false);
  }

  SettingsFile file;
  MainWindowState state;
  MainWindow window;
  MainWindowPresenter presenter{state, window};
  RecordingActions actions;
  bool busy = false;
  CommandTable table{state, presenter, file.Store(), actions, [this] { return busy; }};
};

TEST_F(WiredWindowTest, DuringATransferGuardedCommandsAndClosingChangeNothing) {
  state.PrinterName = "Lab";
  state.Pages = 1;
  ShowState();
  StartTransfer();
  EXPECT_EQ(window.windowTitle(), "Kavrel32 [Receiving]");
  EXPECT_FALSE(window.Button(CmdDisk)->isEnabled());
  EXPECT_FALSE(window.Button(CmdClipboard)->isEnabled());
  EXPECT_TRUE(window.Button(CmdPrinter)->isEnabled());
  EXPECT_FALSE(window.FileMenu()->menuAction()->isEnabled());

  QTest::keyClick(&window, Qt::Key_C);
  QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
  QTest::mouseClick(window.Button(CmdPrinter), Qt::LeftButton);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Escape);
  window.MenuItem(CmdExit)->trigger();
  EXPECT_FALSE(window.close());

  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(state.Destination, DestDisk);
  EXPECT_EQ(CheckMarks(window), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
  EXPECT_TRUE(actions.calls.empty());

  // Commands that are not guarded still act.
  QTest::keyClick(&window, Qt::Key_M);
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(actions.calls, (std::vector<std::string>{"message", "help"}));

  EndTransfer();
  EXPECT_EQ(window.windowTitle(), "Kavrel32");
  EXPECT_TRUE(window.Button(CmdDisk)->isEnabled());
  EXPECT_TRUE(window.Button(CmdClipboard)->isEnabled());
  EXPECT_TRUE(window.FileMenu()->menuAction()->isEnabled());
}

TEST_F(WiredWindowTest, WhenIdleGuardedCommandsActAndEscCloses) {
  state.PrinterName = "Lab";
  state.Pages = 2;
  ShowState();
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(actions.calls, std::vector<std::string>{"comms setup"});

  QTest::mouseClick(window.Button(CmdPrinter), Qt::LeftButton);
  EXPECT_EQ(CheckMarks(window), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(LoadDestination(file.Store()), DestPrinter);

  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.isVisible());
}

TEST_F(WiredWindowTest, ChoosingTheDestinationAlreadySetStoresNothing) {
  file.WriteValues("\"Destination\"=dword:00000001");
  state.Destination = DestClipboard;
  ShowState();
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uint8_t destination;
    bool stored;
  };
  const Step steps[] = {
      {Qt::Key_C, Qt::NoModifier, DestClipboard, false},
      {Qt::Key_C, Qt::AltModifier, DestClipboard, false},
      {Qt::Key_D, Qt::NoModifier, DestDisk, true},
      {Qt::Key_D, Qt::ShiftModifier, DestDisk, false},
      {Qt::Key_C, Qt::ShiftModifier, DestClipboard, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(QKeySequence(QKeyCombination(step.modifiers, step.key)).toString().toStdString());
    const std::string before = file.Text();
    QTest::keyClick(&window, step.key, step.modifiers);
    EXPECT_EQ(state.Destination, step.destination);
    EXPECT_EQ(CheckMarks(window), (std::vector<bool>{false, step.destination == DestDisk,
                                                     step.destination == DestClipboard}));
    EXPECT_EQ(file.Text() != before, step.stored);
    EXPECT_EQ(LoadDestination(file.Store()), step.destination);
  }
}

TEST_F(WiredWindowTest, EraseFileSeriesAsksAndErasesTheSeriesOfTheTarget) {
  const TemporaryFolder folder;
  std::ofstream(folder.Path() / "Tek00.bmp") << "BM";
  state.TargetFile = (folder.Path() / "Tek##.bmp").string();
  ShowState();
  QTest::keyClick(&window, Qt::Key_E, Qt::ControlModifier);
  ASSERT_EQ(actions.calls.size(), 1u);
  EXPECT_NE(actions.calls[0].find("Tek##.bmp"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Tek00.bmp"));
}

TEST(MainWindowPresenterTest, PrinterButtonFollowsThePrinterChoice) {
  struct Case {
    std::uint8_t destination;
    std::int32_t pages;
    QString label;
    bool enabled;
    std::uint8_t destinationAfter;
  };
  const Case cases[] = {
      {DestPrinter, 0, "No printer", false, DestDisk},
      {DestClipboard, 0, "No printer", false, DestClipboard},
      {DestPrinter, 1, "Print to \"Lab Printer\"", true, DestPrinter},
      {DestDisk, 3, "Print 3 pages to Lab Printer", true, DestDisk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label.toStdString());
    MainWindow window;
    MainWindowState state{
        .Destination = c.destination, .PrinterName = "Lab Printer", .Pages = c.pages};
    MainWindowPresenter presenter(state, window);
    presenter.SetDestination(state.Destination);
    presenter.UpdatePrinterButton();
    EXPECT_EQ(window.Button(CmdPrinter)->text(), c.label);
    EXPECT_EQ(window.Button(CmdPrinter)->isEnabled(), c.enabled);
    EXPECT_EQ(state.Destination, c.destinationAfter);
    EXPECT_EQ(CheckMarks(window),
              (std::vector<bool>{c.destinationAfter == DestPrinter, c.destinationAfter == DestDisk,
                                 c.destinationAfter == DestClipboard}));
  }
}

TEST(MainWindowPresenterTest, OnlyAPlaceholderInTheFileNameEnablesEraseFileSeries) {
  struct Case {
    std::string target;
    bool enabled;
  };
  const Case cases[] = {
      {"/home/lab/Tek##.bmp", true},
      {"Tek##.bmp", true},
      {"/home/lab##/Tek.bmp", false},
      {"/home/lab/Tek#.bmp", false},
  };
  MainWindow window;
  MainWindowState state;
  MainWindowPresenter presenter(state, window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    presenter.SetTargetFile(c.target);
    EXPECT_EQ(window.MenuItem(CmdEraseFileSeries)->isEnabled(), c.enabled);
    EXPECT_EQ(window.Button(CmdDisk)->text().toStdString(), "&Disk: " + c.target);
  }
}

TEST(MainWindowTest, VersionLineComesFromTheProgramFile) {
  MainWindow window;
  window.SetVersionLine(VersionLine(TVersionResource(KAVREL32_PATH)));
  EXPECT_EQ(window.VersionLineText(), "v 2.0.5.21 Copyright (C) 2026 The Kavrel32 developers");
}

TEST(MainWindowTest, ProgressBarRunsFromZeroToThirty) {
  MainWindow window;
  const auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 30);
  EXPECT_EQ(window.ProgressPosition(), 0);
}

}  // namespace
}  // namespace kavrel::testing
