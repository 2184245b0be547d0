// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "CupsScheduler.h"
#include "DialogControls.h"
#include "QStringPrinter.h"
#include "ui/dialogs/QtDialogs.h"

namespace kavrel {
namespace {

TEST(QtDialogsTest, SeriesEraseAsksWithOkAndCancelUnderAQuestionIcon) {
  // Each pass pairs a button with the answer it must give: Ok gives true and Cancel gives false.
  for (const auto& [button, answer] :
       {std::pair{QMessageBox::Ok, true}, {QMessageBox::Cancel, false}}) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // A zero-delay timer fires once the box's own modal loop is running. It records what the box
    // shows and then clicks the chosen button, which ends the blocking call below. The
    // init-capture copies the button into the lambda.
    QTimer::singleShot(0, [&, choice = button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(choice)->click();
    });
    // This call blocks in the modal box until the timer's click returns control with the answer.
    EXPECT_EQ(QtDialogs(nullptr).ConfirmSeriesErase(
                  "Are you sure you want to delete the series Tek##.bmp?"),
              answer);
    EXPECT_EQ(title, "Confirm series delete");
    EXPECT_EQ(text, "Are you sure you want to delete the series Tek##.bmp?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  }
}

TEST(QtDialogsTest, AnErrorComesInABoxUnderErrorWithItsPathShownAsTyped) {
  // The message holds a tag and an ampersand, so it passes only if the box shows it as plain text.
  const std::string message = "No program is set up to open /lab/<b>R&D</b>.bmp.";
  QString title;
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    icon = box->icon();
    box->accept();
  });
  QtDialogs(nullptr).ShowError(message);
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(text.toStdString(), message);
  EXPECT_EQ(format, Qt::PlainText) << "not read as markup";
  EXPECT_EQ(icon, QMessageBox::Critical);
}

// The print dialog on the queues of a scheduler of the test's own: it opens on the default
// queue and yields the chosen queue's whole name and the copies.
TEST(QtDialogsTest, ThePrintDialogYieldsTheChosenQueueWholeWithTheCopies) {
  testing::CupsScheduler scheduler;
  // The test is skipped when no scheduler can be started on this machine. A scheduler that starts
  // but reports a problem fails the test instead.
  if (!scheduler.CannotStart().empty()) GTEST_SKIP() << scheduler.CannotStart();
  ASSERT_EQ(scheduler.Problem(), "");
  // The long name is 6 + 121 = 127 characters, which checks that the chosen name comes back whole.
  const std::string longQueue = "Bench-" + std::string(121, 'q');
  for (const std::string& queue : {std::string("Lab"), longQueue}) {
    ASSERT_TRUE(scheduler.AddQueue(queue, "socket://127.0.0.1:9"));
  }
  ASSERT_TRUE(scheduler.MakeDefault("Lab"));

  QString openedOn;
  QStringList offered;
  QStringList choices;
  // The timer records the queue the dialog opened on and every queue it offers. It then picks the
  // long queue with 3 copies, expands the options, and collects the buttons visible to the dialog
  // before accepting.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
    ASSERT_TRUE(printers && copies);
    openedOn = printers->currentText();
    for (int i = 0; i < printers->count(); ++i) offered << printers->itemText(i);
    printers->setCurrentIndex(printers->findText(QString::fromStdString(longQueue)));
    copies->setValue(3);
    testing::ControlLabelled<QPushButton>(*dialog, "&Options >>")->click();
    for (const auto* choice : dialog->findChildren<QAbstractButton*>()) {
      if (choice->isVisibleTo(dialog)) choices << choice->text();
    }
    dialog->accept();
  });
  EXPECT_EQ(QtDialogs(nullptr).ChoosePrinter(), (PrinterChoice{longQueue, 3}));
  EXPECT_EQ(openedOn, "Lab");
  // The combo box order is not fixed, so the list is sorted before comparing; "Bench-…" sorts
  // ahead of "Lab".
  offered.sort();
  EXPECT_EQ(offered, (QStringList{QString::fromStdString(longQueue), "Lab"}))
      << "queues only, no printing to a file";
  EXPECT_EQ(choices, (QStringList{"&Print", "Cancel", "&Options <<"}))
      << "no page range, selection or layout";

  // Rejecting the dialog must yield no choice at all.
  QTimer::singleShot(0,
                     [] { qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject(); });
  EXPECT_EQ(QtDialogs(nullptr).ChoosePrinter(), std::nullopt);
}

}  // namespace
}  // namespace kavrel
