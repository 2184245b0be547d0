// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SeriesEraseConfirmation.h"

#include <QMessageBox>

namespace kavrel {

// Shows a modal box that blocks in its own event loop until it is answered. Any answer other than
// OK, including dismissing the box, returns false.
bool ConfirmSeriesErase(QWidget* owner, const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm series delete"),
                  QString::fromStdString(question), QMessageBox::Ok | QMessageBox::Cancel, owner);
  box.setObjectName(QStringLiteral("ConfirmSeriesDelete"));
  return box.exec() == QMessageBox::Ok;
}

}  // namespace kavrel
