// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/DeliveryChoice.h"

namespace kavrel {

Destination DestinationInForce(const DeliveryChoice& choice) {
  return choice.Destination == Destination::Printer && !choice.Printer ? Destination::Disk
                                                                       : choice.Destination;
}

}  // namespace kavrel
