// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kavrel {

// Where a completed transfer goes.
class TransferSink {
 public:
  virtual ~TransferSink() = default;
  // Returns the status line's text: the outcome, or the message of the failure that stopped
  // the delivery. Never throws.
  virtual std::string Deliver(std::span<const std::uint8_t> received) = 0;
};

}  // namespace kavrel
