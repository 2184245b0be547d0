// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QDialog>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "dialogs/CommsChoice.h"
#include "ui/dialogs/SerialDeviceOffers.h"

class QComboBox;
class QLineEdit;

namespace kavrel {

class DialogUnits;
class RadioGroupBox;
class UpDown;

// "Communications Parameters": the port, the line's framing, the buffer size and the
// activity check time, laid out in dialog units, and below them the device behind the port.
// OK keeps the dialog open while a number is missing or refused.
class CommsDialog final : public QDialog {
 public:
  // devices holds every offered port and the stored one; present lists the devices found now.
  CommsDialog(QWidget* owner, const CommSettings& stored, PortDevices devices,
              std::vector<SerialDeviceOffer> present);

  // What the user confirmed; only meaningful once the dialog was accepted.
  const CommsChoice& Choice() const { return choice_; }
  UpDown* ActivityArrows() const { return activityArrows_; }

  void accept() override;

 private:
  void BuildGroups(const DialogUnits& units);
  RadioGroupBox* AddGroup(const QString& title, QRect box, std::span<const QString> texts,
                          std::span<const QRect> places);
  void BuildBufferField(const DialogUnits& units);
  void BuildActivityRow(const DialogUnits& units);
  void BuildButtons(const DialogUnits& units);
  void BuildDeviceRow(const DialogUnits& units);
  void ChainTabOrder();
  void Fill(const CommSettings& settings);
  bool Collect();
  void Defaults();
  void ChooseBufferPreset(const QString& kb);
  void ChooseCustomBuffer();
  std::int32_t ShownPort() const;
  void ShowDevicesOf(std::int32_t port);
  void KeepTypedDevice(const QString& text);
  void ShowDeviceTips();

  CommsChoice choice_;
  PortDevices devices_;
  std::vector<SerialDeviceOffer> present_;
  RadioGroupBox* ports_ = nullptr;
  RadioGroupBox* stopBits_ = nullptr;
  RadioGroupBox* baudRates_ = nullptr;
  RadioGroupBox* parities_ = nullptr;
  RadioGroupBox* buffer_ = nullptr;
  QLineEdit* bufferKB_ = nullptr;
  QLineEdit* activityTime_ = nullptr;
  UpDown* activityArrows_ = nullptr;
  QComboBox* device_ = nullptr;
  std::vector<QWidget*> tabOrder_;
  bool showingDevices_ = false;
};

}  // namespace kavrel
