// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>
#include <new>

#include "QStringPrinter.h"
#include "app/ApplicationError.h"
#include "app/GuardedApplication.h"
#include "base/KavrelError.h"
#include "base/SystemError.h"

namespace kavrel {
namespace {

// Relies on the test program's application object being a GuardedApplication; the static cast does
// not check this.
GuardedApplication& Application() {
  return *static_cast<GuardedApplication*>(qApp);
}

TEST(LastChanceTest, NamesTheFailureTypeAndItsMessage) {
  struct Case {
    std::exception_ptr failure;
    QString text;
  };
  // For the exception types the program knows and for std::exception, the text is "Exception
  // <type>: <message>"; a thrown int has no message and gives only its type.
  const Case cases[] = {
      {std::make_exception_ptr(KavrelError("Failed to create mutex")),
       "Exception KavrelError: Failed to create mutex"},
      {std::make_exception_ptr(SystemError(22)),
       "Exception SystemError: System Error.  Code: 22. Invalid argument"},
      {std::make_exception_ptr(std::bad_alloc()), "Exception std::bad_alloc: std::bad_alloc"},
      {std::make_exception_ptr(42), "Exception int"},
  };
  for (const Case& c : cases) EXPECT_EQ(ApplicationErrorText(c.failure), c.text);
}

TEST(LastChanceTest, ShowsAModalBoxTitledApplicationError) {
  QString title;
  QString text;
  // Fires inside the message box's modal loop, reads the box and accepts it so that
  // ShowApplicationError returns.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    box->accept();
  });
  ShowApplicationError(std::make_exception_ptr(KavrelError("boom")));
  EXPECT_EQ(title, "Application Error");
  EXPECT_EQ(text, "Exception KavrelError: boom");
}

TEST(LastChanceTest, FailureInAHandlerLeavesEveryEventLoopAndIsRethrown) {
  bool innerLoopLeft = false;
  QTimer::singleShot(0, [&] {
    // The outer timer runs a nested loop, and the inner timer throws while that loop is running.
    QEventLoop dialogLoop;  // a modal dialog's nested loop
    QTimer::singleShot(0, [] { throw KavrelError("from a tick"); });
    dialogLoop.exec();
    innerLoopLeft = true;
  });
  // A failure that escapes a handler ends exec with 1 and also makes the nested loop return, so
  // innerLoopLeft is set.
  EXPECT_EQ(Application().exec(), 1);
  EXPECT_TRUE(innerLoopLeft);
  // The stored failure is thrown again once with its own type and then cleared, so the second call
  // throws nothing.
  EXPECT_THROW(Application().RethrowEscapedFailure(), KavrelError);
  EXPECT_NO_THROW(Application().RethrowEscapedFailure()) << "rethrown once";
}

}  // namespace
}  // namespace kavrel
