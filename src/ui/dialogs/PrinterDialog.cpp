// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kavrel {

PrinterDialog::PrinterDialog(QWidget* owner) : owner_(owner) {}

std::optional<PrinterChoice> PrinterDialog::Exec() {
  QPrinter printer;
  QPrintDialog dialog(&printer, owner_);
  dialog.setObjectName(QStringLiteral("SelectPrinter"));
  dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) {
    return std::nullopt;
  }
  // The queue's whole name: CUPS allows 127 characters, and a cut name would never open.
  return PrinterChoice{printer.printerName().toStdString(), printer.copyCount()};
}

}  // namespace kavrel
