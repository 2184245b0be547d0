// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <optional>

#include "DialogControls.h"
#include "EventLoop.h"
#include "MessageBoxes.h"
#include "QStringPrinter.h"
#include "TemporaryFolder.h"
#include "ui/dialogs/CommsDialog.h"
#include "ui/widgets/UpDown.h"

namespace kavrel::testing {
namespace {

// Each port number maps to a pair: the device chosen for it, then its built-in device. COM3 is the
// only port where the two differ, so tests can tell them apart; the other ports use the same path
// for both.
PortDevices Devices() {
  return {{1, {"/dev/ttyS0", "/dev/ttyS0"}},
          {2, {"/dev/ttyS1", "/dev/ttyS1"}},
          {3, {"/dev/ttyUSB0", "/dev/ttyS2"}},
          {4, {"/dev/ttyS3", "/dev/ttyS3"}}};
}

// The dialog as a user meets it: shown, active, and worked with keys and clicks.
class CommsDialogTest : public ::testing::Test {
 protected:
  // emplace destroys any dialog left from an earlier case. The wait makes the dialog the active
  // window, so the key clicks that follow reach it. A failed ASSERT here returns only from this
  // helper.
  void Open(const CommSettings& stored, PortDevices devices = Devices(),
            std::vector<SerialDeviceOffer> present = {}) {
    dialog.emplace(nullptr, stored, std::move(devices), std::move(present));
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&*dialog));
  }

  QRadioButton* Radio(const QString& text) const {
    return ControlLabelled<QRadioButton>(*dialog, text);
  }
  QPushButton* Button(const QString& text) const {
    return ControlLabelled<QPushButton>(*dialog, text);
  }
  // Fields and the device list are found by object name, not by label.
  QLineEdit* Field(const char* name) const { return dialog->findChild<QLineEdit*>(name); }
  QComboBox* Device() const { return dialog->findChild<QComboBox*>("Device"); }
  // Selecting all and deleting first makes the typed text replace the field's content instead of
  // adding to it.
  void Type(const char* field, const QString& text) {
    Field(field)->selectAll();
    QTest::keyClick(Field(field), Qt::Key_Delete);
    QTest::keyClicks(Field(field), text);
  }

  // Clicks OK and answers the error box it raises, if any.
  std::optional<SeenBox> ClickOk() {
    // AnswerMessageBoxes runs the click and answers each box it raises. Only the last box is
    // returned, or nothing when no box appeared.
    const std::vector<SeenBox> boxes = AnswerMessageBoxes([&] { Button("OK")->click(); });
    if (boxes.empty()) return std::nullopt;
    return boxes.back();
  }
  // Accepted needs both conditions: an error box leaves the dialog visible, and it must not have
  // been dismissed some other way.
  bool Accepted() const { return !dialog->isVisible() && dialog->result() == QDialog::Accepted; }

  std::optional<CommsDialog> dialog;
};

TEST_F(CommsDialogTest, DefaultsResetTheLineButKeepPortBufferAndDevice) {
  // Defaults resets baud, parity, stop bits and activity time to 9600, None, 1 bit and 800. It
  // keeps port 3 and the 64 kB buffer, which has no preset, so Custom is checked and the field
  // stays editable.
  Open({3, 38400, Parity::Odd, StopBits::Two, 1500, 64});
  Button("&Defaults")->click();
  for (const char* text : {"9600", "None", "1 bit", "COM3", "Custom"}) {
    EXPECT_TRUE(Radio(text)->isChecked()) << text;
  }
  EXPECT_EQ(Field("ActivityTime")->text(), "800");
  EXPECT_EQ(Field("BufferKB")->text(), "64");
  EXPECT_TRUE(Field("BufferKB")->isEnabled());
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Choice().Settings,
            (CommSettings{3, 9600, Parity::None, StopBits::One, 800, 64}));
  EXPECT_EQ(dialog->Choice().DevicePath, "/dev/ttyUSB0");
}

// Port 7 and 115200 baud have no radio button, so none is checked. OK still returns them
// unchanged, with only parity taken from the click.
TEST_F(CommsDialogTest, StoredValuesWithoutARadioButtonAreKept) {
  PortDevices devices = Devices();
  devices[7] = {"/dev/ttyACM1", "/dev/ttyS6"};
  Open({7, 115200, Parity::None, StopBits::One, 800, 40}, devices);
  for (const char* text :
       {"COM1", "COM2", "COM3", "COM4", "38400", "19200", "9600", "4800", "2400", "1200", "600"}) {
    EXPECT_FALSE(Radio(text)->isChecked()) << text;
  }
  EXPECT_EQ(Device()->currentText(), "/dev/ttyACM1");
  Radio("Even")->click();
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Choice().Settings,
            (CommSettings{7, 115200, Parity::Even, StopBits::One, 800, 40}));
  EXPECT_EQ(dialog->Choice().DevicePath, "/dev/ttyACM1");
}

// Default settings use a 40 kB buffer, which matches the TDS preset. A preset both writes its size
// into the field and disables the field.
TEST_F(CommsDialogTest, BufferPresetsSetAndLockTheSizeAndCustomFreesIt) {
  Open(CommSettings{});
  EXPECT_TRUE(Radio("40kB (TDS type)")->isChecked());
  EXPECT_FALSE(Field("BufferKB")->isEnabled());
  Radio("11kB (THS type)")->click();
  EXPECT_EQ(Field("BufferKB")->text(), "11");
  EXPECT_FALSE(Field("BufferKB")->isEnabled());
  Radio("40kB (TDS type)")->click();
  Radio("Custom")->click();
  EXPECT_TRUE(Field("BufferKB")->isEnabled());
  // Custom keeps the size the preset last wrote, 40, and only unlocks the field.
  EXPECT_EQ(Field("BufferKB")->text(), "40");
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  const CommSettings confirmed = dialog->Choice().Settings;
  EXPECT_EQ(confirmed.BufferKB, 40);

  Open(confirmed);
  // A stored size equal to a preset's size reopens with that preset checked, not with Custom.
  EXPECT_TRUE(Radio("40kB (TDS type)")->isChecked()) << "40 kB reopens as its preset";
}

TEST_F(CommsDialogTest, OkReadsTheNumberFieldsOrSaysWhatIsWrong) {
  // The string is 38 zeros followed by "40z". The case below using it expects 40.
  const std::string fortyOne = std::string(38, '0') + "40z";
  struct Case {
    const char* activity;
    std::string buffer;
    std::optional<std::int32_t> acceptedKB;
    QString complaint;  // empty: no box
  };
  // $28 and 0x28 are both hexadecimal for 40, and leading spaces are accepted while a trailing
  // space is not. An empty field refuses OK without any box. Typed activity times of 50 and 5000
  // are accepted even though the arrows keep the value within 100 to 2000.
  const Case cases[] = {
      {"800", "  40", 40, ""},
      {"800", "$28", 40, ""},
      {"800", "0x28", 40, ""},
      {"800", fortyOne, 40, ""},
      {"800", "40 ", std::nullopt, "40  is not a valid number"},
      {"800", "abc", std::nullopt, "abc is not a valid number"},
      {"800", "", std::nullopt, ""},
      {"", "abc", std::nullopt, ""},
      {"x", "abc", std::nullopt, "x is not a valid number"},
      {"50", "40", 40, ""},
      {"5000", "40", 40, ""},
      {"-1", "40", std::nullopt, "-1 ms is not a valid activity check time: it cannot be negative"},
      {"800", "0", std::nullopt,
       "0 kB is not a valid buffer size: it must be from 1 to 4194303 kB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.activity) + " ms, \"" + c.buffer + "\" kB");
    // Each case opens a fresh dialog, and Custom is clicked so the buffer field can be typed into.
    Open(CommSettings{});
    Radio("Custom")->click();
    Type("ActivityTime", c.activity);
    Type("BufferKB", QString::fromStdString(c.buffer));
    const std::optional<SeenBox> box = ClickOk();
    EXPECT_EQ(box.has_value(), !c.complaint.isEmpty());
    if (box) {
      EXPECT_EQ(box->title, "Error");
      EXPECT_EQ(box->text, c.complaint);
      EXPECT_EQ(box->icon, QMessageBox::Critical);
    }
    EXPECT_EQ(Accepted(), c.acceptedKB.has_value());
    if (c.acceptedKB) {
      EXPECT_EQ(dialog->Choice().Settings.BufferKB, *c.acceptedKB);
      // This line is reached only for accepted cases, and every accepted case has a numeric
      // activity time, so stoi does not throw.
      EXPECT_EQ(dialog->Choice().Settings.ActivityTime, std::stoi(c.activity));
    } else {
      EXPECT_TRUE(dialog->isVisible());
      // A refused OK leaves what was typed as it was, with the trailing space included.
      EXPECT_EQ(Field("BufferKB")->text(), QString::fromStdString(c.buffer))
          << "entries stay as they were";
    }
  }
}

TEST_F(CommsDialogTest, ArrowsWritePlainDigitsWithinTheirRange) {
  struct Case {
    const char* typed;
    Qt::Key key;
    const char* shown;
  };
  // Arrows step by 20 and clamp into 100 to 2000: 980 up gives 1000, 5000 up gives 2000, and 50
  // down gives 100. Unreadable text steps as if from 800, so up gives 820.
  const Case cases[] = {
      {"980", Qt::Key_Up, "1000"},  {"1990", Qt::Key_Up, "2000"}, {"110", Qt::Key_Down, "100"},
      {"5000", Qt::Key_Up, "2000"}, {"50", Qt::Key_Down, "100"},  {"abc", Qt::Key_Up, "820"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open(CommSettings{});
    Type("ActivityTime", c.typed);
    QTest::keyClick(Field("ActivityTime"), c.key);
    EXPECT_EQ(Field("ActivityTime")->text(), c.shown);
  }
  Open(CommSettings{});
  Type("ActivityTime", "980");
  // Clicking the up arrow with the mouse takes the same 20 step as the key: 980 becomes 1000.
  QTest::mouseClick(dialog->ActivityArrows()->UpArrow(), Qt::LeftButton);
  EXPECT_EQ(Field("ActivityTime")->text(), "1000");
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Choice().Settings.ActivityTime, 1000);
}

TEST_F(CommsDialogTest, HeldArrowsStepByTwentyThenByTwoHundredAfterTwoSeconds) {
  Open(CommSettings{});
  std::chrono::milliseconds now{5000};
  // The injected clock makes hold times exact. The starting value of 5000 ms has no meaning of its
  // own; only the differences between presses count.
  dialog->ActivityArrows()->SetClock([&] { return now; });
  QLineEdit* field = Field("ActivityTime");
  // Each call first moves the clock forward by later, then sends one Up press or release, and
  // returns the field text after it.
  const auto key = [&](QEvent::Type type, std::chrono::milliseconds later, bool repeated) {
    now += later;
    QKeyEvent event(type, Qt::Key_Up, Qt::NoModifier, QString(), repeated);
    QApplication::sendEvent(field, &event);
    return field->text();
  };
  using std::chrono::milliseconds;
  // The trace runs from 800. The first press adds 20 (820). Repeats 1000 ms and 1999 ms into the
  // hold still add 20 (840, 860). At exactly 2000 ms the step becomes 200 (1060), and it stays at
  // 200 after that (1260).
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(0), false), "820");
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(1000), true), "840");
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(999), true), "860");
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(1), true), "1060");
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(500), true), "1260");
  key(QEvent::KeyRelease, milliseconds(0), false);
  // Releasing the key ends the hold, so the next press steps by 20 again.
  EXPECT_EQ(key(QEvent::KeyPress, milliseconds(0), false), "1280") << "a new hold starts slow";
}

TEST_F(CommsDialogTest, TabVisitsEveryRadioButtonAndOnlyCheckedOnesCount) {
  Open(CommSettings{});
  // Every radio button is its own tab stop, even within an exclusive group. The disabled BufferKB
  // field is missing from the order, and Device comes last, after Cancel.
  const QStringList order{"COM1",
                          "COM2",
                          "COM3",
                          "COM4",
                          "1 bit",
                          "2 bits",
                          "38400",
                          "19200",
                          "9600",
                          "4800",
                          "2400",
                          "1200",
                          "600",
                          "None",
                          "Odd",
                          "Even",
                          "11kB (THS type)",
                          "40kB (TDS type)",
                          "Custom",
                          "ActivityTime",
                          "&Defaults",
                          "OK",
                          "Cancel",
                          "Device"};
  // The list starts with whichever control has the focus when the dialog opens, then records each
  // control after one Tab press.
  QStringList visited{FocusedControl()};
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusedControl();
  }
  EXPECT_EQ(visited, order) << "the disabled buffer field is passed over";

  Radio("None")->setFocus();
  // Inside a group, Down moves both the focus and the check to the next button.
  QTest::keyClick(Radio("None"), Qt::Key_Down);
  EXPECT_TRUE(Radio("Odd")->isChecked()) << "arrows move the check within the group";
  EXPECT_EQ(FocusedControl(), "Odd");
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  // Tabbing only focuses COM4 and never checks it, so the default port 1 stays chosen.
  EXPECT_EQ(dialog->Choice().Settings.Port, 1) << "COM4 had the focus but not the check";
  EXPECT_EQ(dialog->Choice().Settings.Parity, Parity::Odd);
}

TEST_F(CommsDialogTest, MnemonicsReachTheirFieldsWhichCarryTheirLabelsNames) {
  Open({2, 9600, Parity::Even, StopBits::One, 800, 11});
  struct Case {
    Qt::Key key;
    QString focused;
  };
  // Alt+A and Alt+V reach their fields. Alt+C, Alt+P and Alt+Z land on the checked button of their
  // group: COM2, Even, and 11 kB, because the stored buffer is 11.
  for (const Case& c :
       {Case{Qt::Key_A, "ActivityTime"}, Case{Qt::Key_V, "Device"}, Case{Qt::Key_C, "COM2"},
        Case{Qt::Key_P, "Even"}, Case{Qt::Key_Z, "11kB (THS type)"}}) {
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(), c.focused);
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
  // The press that Alt+D starts completes through the event loop, so the None check is awaited
  // rather than read at once.
  EXPECT_TRUE(ProcessEventsUntil([&] { return Radio("None")->isChecked(); }))
      << "Alt+D pressed Defaults";

  for (QWidget* field : std::initializer_list<QWidget*>{Field("ActivityTime"), Device()}) {
    // Each field must have exactly one accessible label relation, and that label's name must be
    // the text shown.
    const auto labels = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1) << field->objectName().toStdString();
    EXPECT_EQ(labels.front().first->text(QAccessible::Name),
              field == Device() ? "Device" : "Activity check time");
  }
}

TEST_F(CommsDialogTest, CancelEscAndTheCloseBoxChangeNothing) {
  // Each way of leaving starts from a changed port, and each must end hidden with a Rejected
  // result.
  const std::function<void(CommsDialog&)> ways[] = {
      [](CommsDialog& d) { ControlLabelled<QPushButton>(d, "Cancel")->click(); },
      [](CommsDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](CommsDialog& d) { d.close(); },
  };
  for (const auto& way : ways) {
    Open(CommSettings{});
    Radio("COM2")->click();
    way(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
  }
}

TEST_F(CommsDialogTest, DeviceListFollowsTheCheckedPort) {
  const QString adapter = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  Open({2, 9600, Parity::None, StopBits::One, 800, 40}, Devices(),
       {{adapter, "FT232R USB UART (ttyUSB0, USB 0403:6001)"}, {"/dev/ttyS1", "serial port"}});
  QComboBox* device = Device();
  EXPECT_EQ(device->currentText(), "/dev/ttyS1");
  ASSERT_EQ(device->count(), 2) << "the built-in device is listed once";
  // Each item shows the path, an em dash, and the offer's description.
  EXPECT_EQ(device->itemText(0), adapter + " \u2014 FT232R USB UART (ttyUSB0, USB 0403:6001)");
  EXPECT_EQ(device->itemText(1), "/dev/ttyS1 \u2014 built-in serial port");
  EXPECT_EQ(Radio("COM3")->toolTip(), "/dev/ttyUSB0");

  device->setFocus();
  // Up moves to item 0. The field shows only that item's path, and COM2's tooltip now shows it
  // too.
  QTest::keyClick(device, Qt::Key_Up);
  EXPECT_EQ(device->currentText(), adapter) << "the path alone goes into the field";
  EXPECT_EQ(Radio("COM2")->toolTip(), adapter);

  // On COM3, /dev/ttyS1 becomes an ordinary offer, and COM3's built-in /dev/ttyS2 is listed as
  // built-in.
  Radio("COM3")->click();
  EXPECT_EQ(device->currentText(), "/dev/ttyUSB0");
  ASSERT_EQ(device->count(), 3);
  EXPECT_EQ(device->itemText(1), "/dev/ttyS1 \u2014 serial port");
  EXPECT_EQ(device->itemText(2), "/dev/ttyS2 \u2014 built-in serial port");
  device->lineEdit()->selectAll();
  QTest::keyClicks(device->lineEdit(), "/dev/pts/7");
  Radio("COM2")->click();
  // Each port remembers its own device choice, including text typed by hand, when the check moves
  // away and back.
  EXPECT_EQ(device->currentText(), adapter) << "each port keeps its own choice";
  Radio("COM3")->click();
  EXPECT_EQ(device->currentText(), "/dev/pts/7");

  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Choice().Settings.Port, 3);
  EXPECT_EQ(dialog->Choice().DevicePath, "/dev/pts/7");
}

TEST_F(CommsDialogTest, EmptyDeviceMeansTheBuiltInOne) {
  Open({4, 9600, Parity::None, StopBits::One, 800, 40});
  // A cleared field is answered with the port's built-in device, here /dev/ttyS3.
  Device()->lineEdit()->clear();
  EXPECT_FALSE(ClickOk());
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(dialog->Choice().DevicePath, "/dev/ttyS3");
}

TEST(SerialDeviceOffersTest, StableNameIsTheByIdLinkThatLeadsToTheDevice) {
  namespace fs = std::filesystem;
  // One folder holds plain files standing for devices. The other holds by-id links: one to
  // ttyUSB1, one dangling, and one to ttyUSB0.
  const TemporaryFolder devices;
  const TemporaryFolder byId;
  for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyACM0"}) std::ofstream(devices / name) << "";
  fs::create_symlink(devices / "ttyUSB1", byId / "usb-Other_Adapter-if00-port0");
  fs::create_symlink("../nowhere", byId / "usb-Gone-if00-port0");
  fs::create_symlink(devices / "ttyUSB0", byId / "usb-FTDI_FT232R-if00-port0");
  struct Case {
    std::string device;
    fs::path folder;
    std::string stable;
  };
  // Only a device with a link pointing to it gets the link's path. A device without a link, a link
  // folder that is missing, or a device that does not exist keeps its own path, even though a
  // dangling link is present.
  const Case cases[] = {
      {devices / "ttyUSB0", byId.Path(), byId / "usb-FTDI_FT232R-if00-port0"},
      {devices / "ttyACM0", byId.Path(), devices / "ttyACM0"},
      {devices / "ttyUSB0", byId.Path() / "missing", devices / "ttyUSB0"},
      {devices / "gone", byId.Path(), devices / "gone"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StableDevicePath(QString::fromStdString(c.device), c.folder).toStdString(), c.stable);
  }
}

}  // namespace
}  // namespace kavrel::testing
