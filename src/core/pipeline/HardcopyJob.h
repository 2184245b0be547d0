// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "delivery/DeliveryChoice.h"
#include "formats/bmp/Bitmap.h"
#include "ports/WallClock.h"
#include "recognition/HardcopyFormat.h"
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

// How a delivery ended: the status line's words, and what was delivered, for those who show
// or log hardcopies.
struct DeliveryReport {
  std::string Status;
  bool Delivered = false;
  std::string Origin;
  // As the transfer names it; empty for a line.
  std::string Peer;
  // As received.
  std::size_t Bytes = 0;
  std::optional<HardcopyFormat> Format;
  kavrel::Destination Destination = Destination::Disk;
  // Where it went: the file written, or the printer.
  std::string Where;
  std::uint32_t FirstByteTick = 0;
  std::uint32_t LastByteTick = 0;
  LocalDateTime Captured;
  // The picture as delivered, stamp and all, when one was made.
  std::shared_ptr<const bmp::Bitmap> Picture;
};

}  // namespace kavrel
