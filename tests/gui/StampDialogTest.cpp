// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "DialogControls.h"
#include "MessageBoxes.h"
#include "QStringPrinter.h"
#include "ui/dialogs/StampDialog.h"
#include "ui/widgets/UpDown.h"

namespace kavrel::testing {
namespace {

// The dialog as a user meets it: shown, active, and worked with keys and clicks.
class StampDialogTest : public ::testing::Test {
 protected:
  // Emplacing destroys any dialog from an earlier Open and builds a new one. The helper then waits
  // until the dialog is active so that keys reach it.
  void Open(const StampSettings& stored) {
    dialog.emplace(nullptr, stored);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog));
  }

  // Finds the check box as the dialog's first QCheckBox child, and finds each field by its object
  // name.
  QCheckBox* Enabled() const { return dialog->findChild<QCheckBox*>(); }
  QLineEdit* Field(const char* name) const { return dialog->findChild<QLineEdit*>(name); }
  QPushButton* Button(const QString& text) const {
    return ControlLabelled<QPushButton>(*dialog, text);
  }
  // Types character by character, letters beyond ASCII too, as an input method hands them in.
  void Type(const char* field, const QString& text) {
    // Selecting everything and pressing Delete empties the field before typing.
    Field(field)->selectAll();
    QTest::keyClick(Field(field), Qt::Key_Delete);
    for (const QChar c : text) {
      // Each character is sent as Key_unknown carrying its text. Letters that have no key code,
      // such as "é", still arrive as text.
      QTest::sendKeyEvent(QTest::Click, Field(field), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  std::vector<SeenBox> ClickOk() {
    // Clicks OK and returns the message boxes that the click raised, as AnswerMessageBoxes records
    // them.
    return AnswerMessageBoxes([&] { Button("OK")->click(); });
  }
  // Accepted means the dialog has closed and its result is Accepted.
  bool Accepted() const { return !dialog->isVisible() && dialog->result() == QDialog::Accepted; }

  std::optional<StampDialog> dialog;
};

TEST_F(StampDialogTest, ShowsTheRecordAndKeepsWhatTheUserSetEvenBeyondTheArrows) {
  const StampSettings stored;
  // A default-built record shows unchecked with "~d ~t", 200, 10 and 10, and focus starts on the
  // check box.
  Open(stored);
  EXPECT_FALSE(Enabled()->isChecked());
  EXPECT_EQ(Field("MsgText")->text(), "~d ~t");
  EXPECT_EQ(Field("PosX")->text(), "200");
  EXPECT_EQ(Field("PosY")->text(), "10");
  EXPECT_EQ(Field("FontSize")->text(), "10");
  EXPECT_EQ(FocusedControl(), "A&dd message to image");

  QTest::keyClick(Enabled(), Qt::Key_Space);
  Type("MsgText", "Taken ~t~non ~d");
  // 1000 and -4 lie outside the arrow ranges used further on, yet typed values must be kept as
  // typed.
  Type("PosX", "1000");
  Type("PosY", "-4");
  Type("FontSize", "30");
  Enabled()->setFocus();
  QTest::keyClick(Enabled(), Qt::Key_Return);
  ASSERT_TRUE(Accepted()) << "Enter gives OK, even on the check box";
  StampSettings expected = stored;
  expected.Enabled = true;
  expected.PosX = 1000;
  expected.PosY = -4;
  expected.FontSize = 30;
  expected.Markup = "Taken ~t~non ~d";
  EXPECT_EQ(dialog->Settings(), expected);

  // The record just confirmed must show again as it was stored. Unchecking and confirming changes
  // only Enabled.
  Open(expected);
  EXPECT_TRUE(Enabled()->isChecked());
  EXPECT_EQ(Field("PosX")->text(), "1000");
  EXPECT_EQ(Field("FontSize")->text(), "30");
  QTest::keyClick(Enabled(), Qt::Key_Space);
  EXPECT_TRUE(ClickOk().empty());
  ASSERT_TRUE(Accepted());
  expected.Enabled = false;
  EXPECT_EQ(dialog->Settings(), expected) << "confirming again keeps what was shown";
}

TEST_F(StampDialogTest, OkReadsPosXPosYAndFontSizeInTurnAndStopsAtTheFirstRefusal) {
  struct Case {
    const char* posX;
    const char* posY;
    const char* fontSize;
    std::optional<std::int32_t> acceptedX;
    QString complaint;  // empty: no box
  };
  // "$1F4" is hex 1*256+15*16+4 = 500, "  7" loses its leading spaces, and "0x10" is 16. An empty
  // entry refuses without any box. "1e3" is the first refusal, so "abc" and "ten" after it are
  // never reported.
  const Case cases[] = {
      {"$1F4", "  7", "0x10", 500, ""},
      {"200", "10", "", std::nullopt, ""},
      {"200", "10", "ten", std::nullopt, "ten is not a valid number"},
      {"1e3", "abc", "ten", std::nullopt, "1e3 is not a valid number"},
      {"", "abc", "10", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.posX) + ", " + c.posY + ", " + c.fontSize);
    Open(StampSettings{});
    Type("PosX", c.posX);
    Type("PosY", c.posY);
    Type("FontSize", c.fontSize);
    const std::vector<SeenBox> boxes = ClickOk();
    // A case with an empty complaint expects no box; otherwise exactly one error box is expected.
    ASSERT_EQ(boxes.size(), c.complaint.isEmpty() ? 0u : 1u);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes.front().title, "Error");
      EXPECT_EQ(boxes.front().text, c.complaint);
      EXPECT_EQ(boxes.front().icon, QMessageBox::Critical);
    }
    EXPECT_EQ(Accepted(), c.acceptedX.has_value());
    if (c.acceptedX) {
      EXPECT_EQ(dialog->Settings().PosX, *c.acceptedX);
      EXPECT_EQ(dialog->Settings().PosY, 7);
      EXPECT_EQ(dialog->Settings().FontSize, 16);
    } else {
      EXPECT_TRUE(dialog->isVisible());
      EXPECT_EQ(Field("FontSize")->text(), c.fontSize) << "entries stay as they were";
    }
  }
}

TEST_F(StampDialogTest, TheTextTakes256CharactersAndKeeps255BytesOfWholeCharacters) {
  const QString a253(253, 'a');
  struct Case {
    QString typed;
    std::string stored;
  };
  // The field takes 256 characters and stores at most 255 UTF-8 bytes, without splitting a
  // character. For example, 253 "a" plus "é" (2 bytes) fills 255 bytes exactly, so "b" is dropped.
  // With 254 "a", the 2-byte "é" would reach 256 bytes and is dropped. The 3-byte "€" after 253
  // "a" would reach 256 bytes and is dropped too.
  const Case cases[] = {
      {QString(257, 'x'), std::string(255, 'x')},
      {a253 + QStringLiteral("\u00e9b"), std::string(253, 'a') + "\u00e9"},
      {a253 + QStringLiteral("a\u00e9"), std::string(254, 'a')},
      {a253 + QStringLiteral("\u20ac"), std::string(253, 'a')},
      {QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.size());
    Open(StampSettings{});
    Type("MsgText", c.typed);
    EXPECT_LE(Field("MsgText")->text().size(), 256);
    EXPECT_TRUE(ClickOk().empty());
    ASSERT_TRUE(Accepted());
    EXPECT_EQ(dialog->Settings().Markup, c.stored);
  }
}

TEST_F(StampDialogTest, ATextLeftAloneKeepsItsStoredBytes) {
  StampSettings stored;
  // The byte "\xb0" is not valid UTF-8 on its own. The literal is split so that "C" is not read as
  // another hex digit of the escape.
  stored.Markup =
      "~d 25\xb0"
      "C";
  Open(stored);
  Type("PosX", "300");
  EXPECT_TRUE(ClickOk().empty());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Settings().Markup,
            "~d 25\xb0"
            "C");
}

TEST_F(StampDialogTest, ArrowsKeepTheirRangesAndPositionsSpeedUpWhenHeld) {
  struct Case {
    const char* field;
    const char* typed;
    Qt::Key key;
    const char* shown;
  };
  // Arrows clamp at the ends of each range without moving: PosX runs 0 to 640, PosY tops out at
  // 480, and FontSize runs 8 to 24. A typed 1000 steps down to the top of the range, 640.
  const Case cases[] = {
      {"PosX", "640", Qt::Key_Up, "640"},   {"PosX", "1000", Qt::Key_Down, "640"},
      {"PosX", "0", Qt::Key_Down, "0"},     {"PosY", "480", Qt::Key_Up, "480"},
      {"FontSize", "24", Qt::Key_Up, "24"}, {"FontSize", "8", Qt::Key_Down, "8"},
      {"FontSize", "10", Qt::Key_Up, "11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    Open(StampSettings{});
    Type(c.field, c.typed);
    QTest::keyClick(Field(c.field), c.key);
    EXPECT_EQ(Field(c.field)->text(), c.shown);
  }

  Open(StampSettings{});
  std::chrono::milliseconds now{5000};
  // With the clock injected, the time a key is held is set exactly by the test.
  dialog->PosXArrows()->SetClock([&] { return now; });
  QLineEdit* field = Field("PosX");
  const auto held = [&](std::chrono::milliseconds later, bool repeated) {
    now += later;
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), repeated);
    QApplication::sendEvent(field, &event);
    return field->text();
  };
  using std::chrono::milliseconds;
  // Held time is counted from the first press. Each repeat steps 1 up to 1999 ms, then steps 5
  // from 2000 ms through 4999 ms, then steps 20 at 5000 ms: 201, 202, 207, 212, 232.
  EXPECT_EQ(held(milliseconds(0), false), "201");
  EXPECT_EQ(held(milliseconds(1999), true), "202");
  EXPECT_EQ(held(milliseconds(1), true), "207");
  EXPECT_EQ(held(milliseconds(2999), true), "212");
  EXPECT_EQ(held(milliseconds(1), true), "232");
}

TEST_F(StampDialogTest, TabFollowsTheRowsAndEveryLabelLeadsToItsField) {
  Open(StampSettings{});
  const QStringList order{
      "A&dd message to image", "MsgText", "PosX", "PosY", "FontSize", "OK", "Cancel"};
  QStringList visited{FocusedControl()};
  for (int i = 1; i < order.size(); ++i) {
    // Each Tab is sent to whichever widget holds focus now, so the chain is followed as a user
    // would follow it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusedControl();
  }
  EXPECT_EQ(visited, order);

  struct Case {
    Qt::Key key;
    const char* field;
    QString label;
  };
  for (const Case& c :
       {Case{Qt::Key_M, "MsgText", "Msg Text"}, Case{Qt::Key_X, "PosX", "Pos X"},
        Case{Qt::Key_Y, "PosY", "Pos Y"}, Case{Qt::Key_F, "FontSize", "Font size"}}) {
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(), c.field);
    // The accessibility label relation must name exactly one label per field, and the label's name
    // is its text without the '&'.
    const auto labels =
        QAccessible::queryAccessibleInterface(Field(c.field))->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << c.field;
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), c.label);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
  // The test waits for the check instead of reading it at once, since the toggle may land after
  // the key click returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Enabled()->isChecked(); })) << "Alt+D checks the box";
}

TEST_F(StampDialogTest, CancelEscAndTheCloseBoxRejectTheDialog) {
  const std::function<void(StampDialog&)> ways[] = {
      [](StampDialog& d) { ControlLabelled<QPushButton>(d, "Cancel")->click(); },
      [](StampDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("MsgText"), Qt::Key_Escape); },
      [](StampDialog& d) { d.close(); },
  };
  for (const auto& way : ways) {
    Open(StampSettings{});
    // The box is changed first so that each way closes a dialog that has pending edits.
    Enabled()->click();
    way(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
  }
}

}  // namespace
}  // namespace kavrel::testing
