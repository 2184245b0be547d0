// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

#include "delivery/DeliveryChoice.h"
#include "ports/WallClock.h"
#include "sources/Transfer.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

// A transfer with everything its delivery needs, as the user's choices stood when it ended:
// a later change of destination or stamp does not reach a hardcopy already received.
struct HardcopyJob {
  Transfer Received;
  kavrel::Destination Destination = Destination::Disk;
  std::string TargetFile;
  std::optional<PrinterChoice> Printer;
  CompiledStamp Stamp;
  // Dates both the stamp and the file.
  LocalDateTime Captured;
};

// How a delivery ended, in the status line's words.
struct DeliveryReport {
  std::string Status;
};

}  // namespace kavrel
