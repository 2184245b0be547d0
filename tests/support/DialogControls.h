// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include <QWidget>

namespace kavrel::testing {

// The control of that kind with this text, as a user finds it by its label.
template <typename Control>
Control* ControlLabelled(const QWidget& dialog, const QString& text) {
  for (Control* control : dialog.findChildren<Control*>()) {
    if (control->text() == text) return control;
  }
  ADD_FAILURE() << "no control labelled " << text.toStdString();
  return nullptr;
}

// The control with the keyboard focus: a button by its text, any other by its name.
inline QString FocusedControl() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return {};
  if (auto* button = qobject_cast<QAbstractButton*>(focus)) return button->text();
  return focus->objectName();
}

}  // namespace kavrel::testing
