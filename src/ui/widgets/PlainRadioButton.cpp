// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/PlainRadioButton.h"

namespace kavrel {

PlainRadioButton::PlainRadioButton(QWidget* parent) : QRadioButton(parent) {
  setAutoExclusive(false);
  setFocusPolicy(Qt::NoFocus);
}

// Empty, so a click emits clicked but never changes the check state; only setChecked moves the
// mark.
void PlainRadioButton::nextCheckState() {}

// Any point of the widget's rectangle counts as a hit.
bool PlainRadioButton::hitButton(const QPoint& position) const {
  return rect().contains(position);
}

}  // namespace kavrel
