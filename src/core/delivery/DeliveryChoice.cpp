// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/DeliveryChoice.h"

namespace kavrel {

// Only the printer destination is redirected, and only when no printer is set. Disk and Clipboard
// pass unchanged, whether or not a printer is chosen.
Destination DestinationInForce(const DeliveryChoice& choice) {
  return choice.Destination == Destination::Printer && !choice.Printer ? Destination::Disk
                                                                       : choice.Destination;
}

std::string TargetFileRefusal(const std::string& path) {
  // The limit counts bytes, not characters, and a path of exactly kLongestTargetFile bytes is
  // accepted.
  if (path.size() <= kLongestTargetFile) return {};
  return "The path is too long for a target file: it may hold at most " +
         std::to_string(kLongestTargetFile) + " bytes.";
}

}  // namespace kavrel
