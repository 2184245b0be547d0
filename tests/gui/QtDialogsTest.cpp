// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "QStringPrinter.h"
#include "ui/dialogs/QtDialogs.h"

namespace kavrel {
namespace {

TEST(QtDialogsTest, SeriesEraseAsksWithOkAndCancelUnderAQuestionIcon) {
  for (const auto& [button, answer] :
       {std::pair{QMessageBox::Ok, true}, {QMessageBox::Cancel, false}}) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QTimer::singleShot(0, [&, choice = button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      box->button(choice)->click();
    });
    EXPECT_EQ(QtDialogs(nullptr).ConfirmSeriesErase(
                  "Are you sure you want to delete the series Tek##.bmp?"),
              answer);
    EXPECT_EQ(title, "Confirm series delete");
    EXPECT_EQ(text, "Are you sure you want to delete the series Tek##.bmp?");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, QMessageBox::Ok | QMessageBox::Cancel);
  }
}

}  // namespace
}  // namespace kavrel
