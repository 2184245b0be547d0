// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kavrel {

// One hardcopy as a source received it.
struct Transfer {
  std::vector<std::uint8_t> Bytes;
  // Where it came from, as the user names the source: "COM1", "serial:/dev/ttyUSB0"...
  std::string Origin;
  // Clock ticks (ms) of the first and the last arrival.
  std::uint32_t FirstByteTick = 0;
  std::uint32_t LastByteTick = 0;
  // The network peer that sent it, as the service's output names it:
  // "socket://192.0.2.7:51234", or the LPD job, host and user; empty for a line.
  std::string Peer = {};
};

// Where a source hands over each transfer it completes.
class TransferSink {
 public:
  virtual ~TransferSink() = default;
  virtual void Accept(Transfer transfer) = 0;
};

}  // namespace kavrel
