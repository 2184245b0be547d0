// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDialog>
#include <QString>

#include "stamp/StampSettings.h"
#include "ui/widgets/UpDown.h"

class QCheckBox;
class QLineEdit;

namespace kavrel {

class DialogUnits;

// "Message Stamp": whether the stamp is drawn, its markup, its place and its font size, laid
// out in dialog units. OK keeps the dialog open while a number is missing or refused; numbers
// beyond the arrows' ranges are kept as typed.
class StampDialog final : public QDialog {
 public:
  StampDialog(QWidget* owner, StampSettings stored);

  // What the user confirmed; only meaningful once the dialog was accepted.
  const StampSettings& Settings() const { return settings_; }
  UpDown* PosXArrows() const { return posX_.arrows; }

  void accept() override;

 private:
  // A number's edit and the arrows beside it.
  struct NumberField {
    QLineEdit* edit = nullptr;
    UpDown* arrows = nullptr;
  };

  void BuildMessageRow(const DialogUnits& units);
  void BuildNumberRow(const DialogUnits& units);
  // The label stands at labelX, labelWidth wide; the edit follows at editX.
  NumberField AddNumberField(const QString& label, const QString& name, int labelX, int labelWidth,
                             int editX, const DialogUnits& units);
  void BuildButtons(const DialogUnits& units);
  void Fill();
  bool Collect();

  StampSettings settings_;
  QCheckBox* enabled_ = nullptr;
  QLineEdit* msgText_ = nullptr;
  // The text as it was shown, so that a text left alone keeps its stored bytes.
  QString shownText_;
  NumberField posX_;
  NumberField posY_;
  NumberField fontSize_;
};

}  // namespace kavrel
