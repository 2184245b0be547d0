// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ports/LineParameters.h"

namespace kavrel {

// One serial port, used synchronously from the poll tick: nothing here ever waits.
class SerialLine {
 public:
  virtual ~SerialLine() = default;

  // False when the device is missing or held by another program.
  virtual bool Open(const std::string& devicePath) = 0;
  // Throws EOSError when the device refuses the parameters.
  virtual void Configure(const LineParameters& parameters) = 0;
  // Line errors (framing, overrun, parity) are cleared here and never reported.
  virtual std::uint32_t BytesWaiting() = 0;
  // True only when exactly destination.size() bytes were read.
  virtual bool Read(std::span<std::uint8_t> destination) = 0;
  // True once the device has gone away: an unplugged adapter, a closed pseudo-terminal.
  virtual bool HasFailed() const = 0;
  virtual void PurgeInput() = 0;
  virtual void Close() = 0;
};

}  // namespace kavrel
