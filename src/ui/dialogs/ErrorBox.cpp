// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/ErrorBox.h"

#include <QMessageBox>

namespace kavrel {

void ShowErrorBox(QWidget* owner, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QString::fromStdString(text),
                  QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);  // the text may quote what the user typed, or a path
  box.exec();
}

}  // namespace kavrel
