// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <string>
#include <vector>

#include "QStringPrinter.h"
#include "formats/version/VersionResource.h"
#include "ui/window/MainWindow.h"
#include "window/CommandId.h"
#include "window/CommandSink.h"
#include "window/VersionLine.h"

namespace kavrel::testing {
namespace {

// A destination button, found as the user finds it among the window's radio buttons.
QAbstractButton* DestinationButton(const MainWindow& window, std::uint16_t command) {
  // The object name is picked from the command: CmdPrinter gives "Printer", CmdDisk gives "Disk",
  // and any other id falls through to "Clipboard". findChild returns nullptr when no child has
  // that name.
  const QString name = command == CmdPrinter ? "Printer"
                       : command == CmdDisk  ? "Disk"
                                             : "Clipboard";
  return window.findChild<QAbstractButton*>(name);
}

// Stands in for the program behind the window. It keeps every command id in the order it arrives,
// and it answers close requests with mayClose, which a test can set to false to refuse a close.
class RecordingSink final : public CommandSink {
 public:
  void Command(std::uint16_t id) override { ids.push_back(id); }
  bool MayClose() const override { return mayClose; }
  std::vector<std::uint16_t> ids;
  bool mayClose = true;
};

// Key clicks only reach a window that has focus, so the helper waits until the window manager has
// made the window active.
void ShowActive(MainWindow& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Walks each top-level menu and keeps its leaf items. Separators and entries that open a submenu
// are skipped, because triggering them sends no command.
std::vector<QAction*> MenuItems(const MainWindow& window) {
  std::vector<QAction*> items;
  for (const QAction* menu : window.menuBar()->actions()) {
    for (QAction* item : menu->menu()->actions()) {
      if (!item->isSeparator() && item->menu() == nullptr) items.push_back(item);
    }
  }
  return items;
}

// The key a menu item shows after its tab, as Qt reads it; Alt-F4 is the desktop's own.
QKeySequence ShownKey(const QAction* item) {
  // Takes the text after the first tab. For example "Save\tCtrl-S" gives "Ctrl-S", and the dash
  // becomes a plus ("Ctrl+S") so QKeySequence can parse it. A text with no tab gives an empty
  // section and so an empty sequence.
  const QString shown = item->text().section(QLatin1Char('\t'), 1);
  if (shown.isEmpty() || shown == QStringLiteral("Alt-F4")) return {};
  return QKeySequence(QString(shown).replace(QLatin1Char('-'), QLatin1Char('+')));
}

class MainWindowTest : public ::testing::Test {
 protected:
  // The sink is connected before the window is shown, so every command sent from then on is
  // recorded.
  MainWindowTest() {
    window.ForwardCommandsTo(sink);
    ShowActive(window);
  }
  // Clears the sink first, so the result holds only the commands caused by this one key click.
  std::vector<std::uint16_t> CommandsOf(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    sink.ids.clear();
    QTest::keyClick(&window, key, modifiers);
    return sink.ids;
  }

  MainWindow window;
  RecordingSink sink;
};

// Eleven leaf items are expected. Each one must send exactly one command when triggered. Its shown
// key, if any, must send that same single command; only the key's first chord is pressed.
TEST_F(MainWindowTest, EveryMenuItemActsAndItsShownKeyDoesTheSame) {
  const std::vector<QAction*> items = MenuItems(window);
  ASSERT_EQ(items.size(), 11u);
  for (QAction* item : items) {
    SCOPED_TRACE(item->text().toStdString());
    sink.ids.clear();
    item->trigger();
    ASSERT_EQ(sink.ids.size(), 1u);
    const std::uint16_t command = sink.ids.front();
    const QKeySequence key = ShownKey(item);
    if (key.isEmpty()) continue;
    EXPECT_EQ(CommandsOf(key[0].key(), key[0].keyboardModifiers()),
              std::vector<std::uint16_t>{command});
  }
}

// Shift must not change what a letter does. Alt+C and Alt+D must still reach their commands,
// Escape exits, and P and S send nothing.
TEST_F(MainWindowTest, LettersActAloneAndWithShift) {
  struct Letter {
    Qt::Key key;
    std::uint16_t command;
  };
  for (const Letter letter : {Letter{Qt::Key_B, CmdTargetFile},
                              {Qt::Key_M, CmdMessage},
                              {Qt::Key_C, CmdClipboard},
                              {Qt::Key_D, CmdDisk},
                              {Qt::Key_O, CmdOpenFile}}) {
    SCOPED_TRACE(QKeySequence(letter.key).toString().toStdString());
    EXPECT_EQ(CommandsOf(letter.key), std::vector<std::uint16_t>{letter.command});
    EXPECT_EQ(CommandsOf(letter.key, Qt::ShiftModifier),
              std::vector<std::uint16_t>{letter.command});
  }
  EXPECT_EQ(CommandsOf(Qt::Key_C, Qt::AltModifier), std::vector<std::uint16_t>{CmdClipboard});
  EXPECT_EQ(CommandsOf(Qt::Key_D, Qt::AltModifier), std::vector<std::uint16_t>{CmdDisk});
  EXPECT_EQ(CommandsOf(Qt::Key_Escape), std::vector<std::uint16_t>{CmdExit});
  EXPECT_TRUE(CommandsOf(Qt::Key_P).empty()) << "no key chooses the printer destination";
  EXPECT_TRUE(CommandsOf(Qt::Key_S).empty());
}

// Each button is enabled first so that the click is delivered. The click must report the button's
// id but leave the button unchecked: check marks change only through SetButtonChecked.
TEST_F(MainWindowTest, ButtonsReportTheirCommandAndLeaveTheirCheckMarks) {
  for (const std::uint16_t id : {CmdPrinter, CmdDisk, CmdClipboard}) {
    SCOPED_TRACE(id);
    sink.ids.clear();
    window.SetButtonEnabled(id, true);
    QTest::mouseClick(DestinationButton(window, id), Qt::LeftButton);
    EXPECT_EQ(sink.ids, std::vector<std::uint16_t>{id});
    EXPECT_FALSE(DestinationButton(window, id)->isChecked())
        << "only the program moves a check mark";
  }
}

// close() returns false when the sink refuses and the window stays visible. Once the sink allows
// it, the same call succeeds.
TEST_F(MainWindowTest, ClosingIsRefusedWhileTheSinkSaysSo) {
  sink.mayClose = false;
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(window.isVisible());
  sink.mayClose = true;
  EXPECT_TRUE(window.close());
}

// Each setter is checked against the widget it drives; the File menu is taken as the menu bar's
// first action. The disk button's "&Disk" mnemonic must not take Alt+D away from the window's own
// Alt+D command.
TEST_F(MainWindowTest, ShowsWhatItIsTold) {
  window.ShowStatus("received 1024 bytes...");
  window.SetProgress(15);
  window.SetTitle("Kavrel32 [Receiving]");
  window.SetButtonText(CmdDisk, "&Disk: /lab/Tek##.bmp");
  window.SetButtonChecked(CmdDisk, true);
  window.SetButtonEnabled(CmdClipboard, false);
  window.SetFileMenuEnabled(false);
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("StatusLine"))->text(),
            "received 1024 bytes...");
  EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->value(), 15);
  EXPECT_EQ(window.windowTitle(), "Kavrel32 [Receiving]");
  EXPECT_EQ(DestinationButton(window, CmdDisk)->text(), "&Disk: /lab/Tek##.bmp");
  EXPECT_TRUE(DestinationButton(window, CmdDisk)->isChecked());
  EXPECT_FALSE(DestinationButton(window, CmdClipboard)->isEnabled());
  EXPECT_FALSE(window.menuBar()->actions().front()->isEnabled());
  EXPECT_EQ(CommandsOf(Qt::Key_D, Qt::AltModifier), std::vector<std::uint16_t>{CmdDisk})
      << "the label's mnemonic does not take Alt+D from the accelerator";
}

// A path or a system message may hold what a label would take for markup; it must show the
// characters themselves, drawn as a label of plain text draws them.
TEST_F(MainWindowTest, PathsAndMessagesShowAsTheCharactersTheyAre) {
  auto* status = window.findChild<QLabel*>(QStringLiteral("StatusLine"));
  auto* version = window.findChild<QLabel*>(QStringLiteral("VersionLine"));
  // The first text is a bare tag. The second holds a tag inside a path and also entities that a
  // rich-text label would turn into characters.
  for (const char* text :
       {"<b>x</b>", "Cannot create file \"/lab/<i>/&lt;a&gt;.bmp\". Is a directory"}) {
    SCOPED_TRACE(text);
    window.ShowStatus(text);
    window.SetVersionLine(text);
    for (QLabel* label : {status, version}) {
      // The reference label shows the same text as plain text, with the same palette, font,
      // alignment, wrapping and size. Any markup reading in the real label would therefore change
      // its pixels.
      QLabel characters;
      characters.setTextFormat(Qt::PlainText);
      characters.setText(QString::fromUtf8(text));
      characters.setPalette(label->palette());
      characters.setFont(label->font());
      characters.setAlignment(label->alignment());
      characters.setWordWrap(label->wordWrap());
      characters.resize(label->size());
      // Both grabs are converted to one pixel format so that the two images compare pixel by
      // pixel.
      const auto pixels = [](QWidget* widget) {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
      };
      EXPECT_EQ(pixels(label), pixels(&characters)) << label->objectName().toStdString();
    }
  }
}

// The line is built from the version resource of the program file at KAVREL32_PATH. The expected
// text joins the KAVREL_VERSION macro into the literal at compile time.
TEST(MainWindowVersionTest, VersionLineComesFromTheProgramFile) {
  MainWindow window;
  window.SetVersionLine(VersionLine(VersionResource(KAVREL32_PATH)));
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("VersionLine"))->text(),
            "v " KAVREL_VERSION " Copyright (C) 2026 The Kavrel32 developers");
}

// The bar must run from 0 to 30 and start at 0 on a new window.
TEST(MainWindowVersionTest, ProgressBarRunsFromZeroToThirty) {
  MainWindow window;
  const auto* bar = window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->minimum(), 0);
  EXPECT_EQ(bar->maximum(), 30);
  EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->value(), 0);
}

}  // namespace
}  // namespace kavrel::testing
