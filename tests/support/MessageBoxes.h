// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <vector>

namespace kavrel::testing {

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon;
};

// Runs the action and presses OK in every message box it raises, as a user would: the boxes
// in the order they came.
inline std::vector<SeenBox> AnswerMessageBoxes(const std::function<void()>& action) {
  std::vector<SeenBox> seen;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.push_back({box->windowTitle(), box->text(), box->icon()});
    box->button(QMessageBox::Ok)->click();
  });
  watcher.start();
  action();
  return seen;
}

}  // namespace kavrel::testing
