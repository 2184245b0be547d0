// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/StampDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "dialogs/NumberField.h"
#include "ui/dialogs/ErrorBox.h"
#include "ui/widgets/DialogLayout.h"
#include "ui/widgets/DialogUnits.h"
#include "ui/widgets/SetupUpDown.h"

namespace kavrel {
namespace {

// Upper ends of the position arrows; both start at 0.
constexpr int kHighestPosX = 640;
constexpr int kHighestPosY = 480;
constexpr int kSmallestFont = 8;
constexpr int kLargestFont = 24;
constexpr std::array<UpDown::Acceleration, 3> kPositionAcceleration{{{0, 1}, {2, 5}, {5, 20}}};
constexpr std::array<UpDown::Acceleration, 1> kFontAcceleration{{{0, 1}}};
// One more than the stored text holds: the record keeps what fits of it.
constexpr int kLongestText = 256;

// An empty or refused field gives nothing; a refusal has already been told.
std::optional<std::int32_t> ReadNumber(QWidget* dialog, const QLineEdit* edit) {
  // A refusal's error box is modal, so it is closed before the next field is read.
  const NumberFieldReading reading = ReadNumberField(edit->text().toStdString());
  if (!reading.Complaint.empty()) ShowErrorBox(dialog, reading.Complaint);
  return reading.Value;
}

}  // namespace

// Title, system menu and close button only; the window offers no minimise or maximise buttons.
StampDialog::StampDialog(QWidget* owner, StampSettings stored)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      settings_(std::move(stored)) {
  setWindowTitle(QStringLiteral("Message Stamp"));
  setObjectName(QStringLiteral("MessageStamp"));
  const DialogUnits units(font());
  // A fixed 191 x 91 dialog units, converted through the font, so every place below scales with
  // it.
  setFixedSize(units.ToPixels(191, 91));
  // Created in tab order.
  BuildMessageRow(units);
  BuildNumberRow(units);
  BuildButtons(units);
  // Fill writes into the widgets, so it must follow the building.
  Fill();
  // Focus starts on the checkbox, the first in tab order.
  enabled_->setFocus();
}

void StampDialog::BuildMessageRow(const DialogUnits& units) {
  enabled_ = new QCheckBox(QStringLiteral("A&dd message to image"), this);
  QRect box = units.ToPixels(32, 8, 88, 12);
  // Widened to the checkbox's own need when the font asks for more than 88 units, so its text is
  // not clipped.
  box.setWidth(std::max(box.width(), enabled_->sizeHint().width()));
  Place(enabled_, box);
  msgText_ = new QLineEdit(this);
  msgText_->setObjectName(QStringLiteral("MsgText"));
  msgText_->setMaxLength(kLongestText);
  Place(msgText_, units.ToPixels(40, 24, 144, 12));
  // The buddy lets Alt+M move the focus into the edit.
  AddLabel(this, QStringLiteral("&Msg Text"), units.ToPixels(8, 24, 32, 12))->setBuddy(msgText_);
}

void StampDialog::BuildNumberRow(const DialogUnits& units) {
  // Each edit is 20 units wide with 8 units of arrows after it. Pos X's edit and arrows end at 56,
  // before Pos Y's label at 64; Pos Y's end at 116, before the font size label at 124.
  posX_ = AddNumberField(QStringLiteral("Pos &X"), QStringLiteral("PosX"), 4, 20, 28, units);
  // Positions 0 to 640 and 0 to 480, font sizes 8 to 24.
  SetupUpDown(*posX_.arrows, 0, kHighestPosX, kPositionAcceleration);
  posY_ = AddNumberField(QStringLiteral("Pos &Y"), QStringLiteral("PosY"), 64, 20, 88, units);
  SetupUpDown(*posY_.arrows, 0, kHighestPosY, kPositionAcceleration);
  fontSize_ =
      AddNumberField(QStringLiteral("&Font size"), QStringLiteral("FontSize"), 124, 32, 156, units);
  SetupUpDown(*fontSize_.arrows, kSmallestFont, kLargestFont, kFontAcceleration);
}

StampDialog::NumberField StampDialog::AddNumberField(const QString& label, const QString& name,
                                                     int labelX, int labelWidth, int editX,
                                                     const DialogUnits& units) {
  NumberField field;
  field.edit = new QLineEdit(this);
  field.edit->setObjectName(name);
  Place(field.edit, units.ToPixels(editX, 44, 20, 12));
  // The label's 8 units end at 56, level with the edit's bottom.
  AddLabel(this, label, units.ToPixels(labelX, 48, labelWidth, 8))->setBuddy(field.edit);
  // Arrows are tied to the edit and sit directly right of it, at editX + 20.
  field.arrows = new UpDown(field.edit, this);
  PlaceArrows(field.arrows, field.edit, units.ToPixels(editX + 20, 44, 8, 12));
  return field;
}

void StampDialog::BuildButtons(const DialogUnits& units) {
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  // OK covers 68 to 118 and Cancel 128 to 178, ending 13 units inside the 191-unit width.
  ok->setGeometry(units.ToPixels(68, 68, 50, 14));
  ok->setDefault(true);
  // Through the virtual accept, so the override below checks the numbers first; Enter reaches it
  // too, as OK is the default button.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(units.ToPixels(128, 68, 50, 14));
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StampDialog::Fill() {
  enabled_->setChecked(settings_.Enabled);
  // The text is kept as shown so Collect can tell whether the user changed it.
  shownText_ = QString::fromStdString(settings_.Markup);
  msgText_->setText(shownText_);
  // A long text shows its start rather than its end.
  msgText_->setCursorPosition(0);
  // The number edits are filled only through their arrows' SetPosition.
  posX_.arrows->SetPosition(settings_.PosX);
  posY_.arrows->SetPosition(settings_.PosY);
  fontSize_.arrows->SetPosition(settings_.FontSize);
}

void StampDialog::accept() {
  // A failed Collect keeps the dialog open for the field to be corrected.
  if (Collect()) QDialog::accept();
}

bool StampDialog::Collect() {
  // Fields are read in order and the first refusal stops. Only one error box appears, and since
  // nothing is assigned before all three are read, settings_ is untouched.
  const std::optional<std::int32_t> posX = ReadNumber(this, posX_.edit);
  if (!posX) return false;
  const std::optional<std::int32_t> posY = ReadNumber(this, posY_.edit);
  if (!posY) return false;
  const std::optional<std::int32_t> fontSize = ReadNumber(this, fontSize_.edit);
  if (!fontSize) return false;
  settings_.PosX = *posX;
  settings_.PosY = *posY;
  settings_.FontSize = *fontSize;
  settings_.Enabled = enabled_->isChecked();
  // Untouched, the stored markup stays byte for byte, whatever it holds.
  if (msgText_->text() != shownText_) {
    // An edited text goes in as UTF-8 through FittingMarkup.
    settings_.Markup = FittingMarkup(msgText_->text().toUtf8().toStdString());
  }
  return true;
}

}  // namespace kavrel
