// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/DialogLayout.h"

#include <QLabel>
#include <algorithm>

#include "ui/widgets/UpDown.h"

namespace kavrel {

// A control taller than its rectangle grows by half the difference above and the rest below. A
// 13-pixel rectangle for a 19-pixel control moves its top up 3, then setHeight adds the other 3
// below. With an odd difference of 7, the division truncates, so it grows 3 up and 4 down.
void Place(QWidget* widget, QRect rect) {
  const int needed = widget->sizeHint().height();
  if (needed > rect.height()) rect.adjust(0, -(needed - rect.height()) / 2, 0, 0);
  rect.setHeight(std::max(rect.height(), needed));
  widget->setGeometry(rect);
}

QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect) {
  auto* label = new QLabel(text, parent);
  const int needed = label->sizeHint().width();
  // rect.right() is the last pixel column, so moving the left edge to right + 1 - needed makes the
  // width exactly the hint while the right edge stays.
  if (needed > rect.width()) rect.setLeft(rect.right() + 1 - needed);
  Place(label, rect);
  return label;
}

void PlaceArrows(UpDown* arrows, const QWidget* buddy, QRect rect) {
  // Only the top and height follow the buddy; the left edge and width stay as given.
  rect.moveTop(buddy->y());
  rect.setHeight(buddy->height());
  arrows->setGeometry(rect);
}

}  // namespace kavrel
