// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/RadioGroupBox.h"

#include <QEvent>
#include <QRadioButton>

namespace kavrel {
namespace {

// Qt keeps one tab stop per exclusive group, the button that last had the focus: a button
// gaining the focus takes the tab stop from the others, which this one skips.
class TabStopRadioButton final : public QRadioButton {
 public:
  TabStopRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);  // NOLINT(bugprone-parent-virtual-call)
  }
};

}  // namespace

RadioGroupBox::RadioGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

QRadioButton* RadioGroupBox::AddButton(const QString& text) {
  auto* button = new TabStopRadioButton(text, this);
  buttons_.push_back(button);
  // Each new button of the group took the tab stop from the others.
  for (QRadioButton* member : buttons_) member->setFocusPolicy(Qt::StrongFocus);
  return button;
}

bool RadioGroupBox::event(QEvent* event) {
  if (event->type() != QEvent::Shortcut || buttons_.empty()) return QGroupBox::event(event);
  QRadioButton* target = buttons_.front();
  for (QRadioButton* button : buttons_) {
    if (button->isChecked()) target = button;
  }
  target->setFocus(Qt::ShortcutFocusReason);
  return true;
}

}  // namespace kavrel
