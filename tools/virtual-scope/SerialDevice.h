// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "LineFraming.h"
#include "OpenDescriptor.h"

// An existing serial port configured like the instrument's: raw, 8 data bits, the
// framing's parity and stop bits, no flow control, modem lines ignored. Non-blocking so a
// stalled line never blocks a cancellable sender.
class SerialDevice {
 public:
  // Throws std::system_error naming the device.
  SerialDevice(std::string path, const LineFraming& framing);

  const std::string& Path() const noexcept { return path_; }
  int Fd() const noexcept { return fd_.Get(); }
  void Close() noexcept { fd_.Close(); }

 private:
  std::string path_;
  kavrel::UniqueFileDescriptor fd_;
};
