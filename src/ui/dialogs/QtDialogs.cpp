// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/QtDialogs.h"

#include <QMessageBox>

#include "ui/dialogs/CommsDialog.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/dialogs/OpenFileDialog.h"
#include "ui/dialogs/PrinterDialog.h"
#include "ui/dialogs/SerialDeviceOffers.h"
#include "ui/dialogs/StampDialog.h"
#include "ui/dialogs/TargetFileDialog.h"

namespace kavrel {

QtDialogs::QtDialogs(QWidget* owner) : owner_(owner) {}

// Only OK confirms. Cancel or closing the box returns false.
bool QtDialogs::ConfirmSeriesErase(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm series delete"),
                  QString::fromStdString(question), QMessageBox::Ok | QMessageBox::Cancel, owner_);
  box.setObjectName(QStringLiteral("ConfirmSeriesDelete"));
  // Set to plain text so the series name is shown as typed.
  box.setTextFormat(Qt::PlainText);  // the question names the user's series
  return box.exec() == QMessageBox::Ok;
}

std::optional<PrinterChoice> QtDialogs::ChoosePrinter() {
  // The dialog lives only for this call. Exec returns nothing on cancel or when no queue was
  // chosen.
  return PrinterDialog(owner_).Exec();
}

std::optional<CommsChoice> QtDialogs::CommsSetup(const CommSettings& stored,
                                                 const PortDevices& devices) {
  // The devices present are read again each time the dialog opens, from the default by-id folder.
  CommsDialog dialog(owner_, stored, devices, PresentSerialDevices());
  // On rejection nothing is returned, since Choice is only meaningful after acceptance.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<std::string> QtDialogs::ChooseTargetFile(const std::string& current) {
  // Temporary dialog. Choose runs it modally and gives nothing when cancelled.
  return TargetFileDialog(owner_, current).Choose();
}

std::optional<std::string> QtDialogs::ChooseFileToOpen(const std::string& target) {
  return OpenFileDialog(owner_, target).Choose();
}

void QtDialogs::ShowError(const std::string& message) {
  ShowErrorBox(owner_, message);
}

std::optional<StampSettings> QtDialogs::MessageStamp(const StampSettings& stored) {
  // Starts from the stored settings. Its accept returns only once every number was read.
  StampDialog dialog(owner_, stored);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Settings();
}

}  // namespace kavrel
