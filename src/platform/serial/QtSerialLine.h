// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QSerialPort>

#include "ports/SerialLine.h"

namespace kavrel {

// Adapts a QSerialPort to the SerialLine port. The port object is a member, not a pointer, so it
// is created with this object and destroyed with it.
class QtSerialLine final : public SerialLine {
 public:
  QtSerialLine();

  void SetListener(Listener* listener) override;
  bool Open(const std::string& devicePath) override;
  OpenRefusal Refusal() const override { return refusal_; }
  void Configure(const LineParameters& parameters) override;
  std::uint32_t BytesWaiting() override;
  bool Read(std::span<std::uint8_t> destination) override;
  void PurgeInput() override;
  bool Write(std::span<const std::uint8_t> bytes) override;
  void Close() override;

 private:
  void OnError(QSerialPort::SerialPortError error);
  bool ApplyParity(Parity parity);
  void AssertModemLines();

  QSerialPort port_;
  // The listener is not owned: the implicit destructor never deletes it. It stays null until
  // SetListener is called.
  Listener* listener_ = nullptr;
  // Holds the reason the last Open was refused, which Refusal hands back after Open has returned
  // false.
  OpenRefusal refusal_;
};

}  // namespace kavrel
