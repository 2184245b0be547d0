// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

#include "pipeline/HardcopyJob.h"

namespace kavrel {

// Something the service has to say.
struct CaptureEvent {
  enum Kind {
    // The line is open and waiting for hardcopies.
    Listening,
    // The source cannot capture, or the settings could not be read again.
    Failed,
    Delivered,
    NotDelivered,
    // A transfer in progress was ended by a stop or a reload.
    Dropped,
    // A network peer or its job was refused, or a job was left unfinished.
    Refused
  };
  Kind Is = Listening;
  // The source as the user named it; empty for the service as a whole.
  std::string Source;
  // In the window's words.
  std::string Text;
  // Of a delivery, delivered or not.
  std::optional<DeliveryReport> Delivery;
};

}  // namespace kavrel
