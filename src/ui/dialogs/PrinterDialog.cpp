// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/PrinterDialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

namespace kavrel {
namespace {

// For a CUPS queue Qt offers the queue's own page selection even with page ranges turned off,
// and layout, colour and duplex besides. None of them applies to data sent raw, so only the
// printer and the copies are left to choose.
class CopiesOnlyPrintDialog final : public QPrintDialog {
 public:
  using QPrintDialog::QPrintDialog;

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (!visible) return;
    for (const char* name : {"gbPrintRange", "reverse"}) {
      if (auto* widget = findChild<QWidget*>(QLatin1String(name))) widget->hide();
    }
    auto* tabs = findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* layout = findChild<QWidget*>(QStringLiteral("optionsTab"));
    if (tabs && layout) tabs->setTabVisible(tabs->indexOf(layout), false);
  }
};

}  // namespace

PrinterDialog::PrinterDialog(QWidget* owner) : owner_(owner) {}

std::optional<PrinterChoice> PrinterDialog::Exec() {
  QPrinter printer;
  CopiesOnlyPrintDialog dialog(&printer, owner_);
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
