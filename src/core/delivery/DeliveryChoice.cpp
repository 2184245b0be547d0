// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/DeliveryChoice.h"

namespace kavrel {

std::uint8_t DestinationInForce(const DeliveryChoice& choice) {
  return choice.Destination == DestPrinter && choice.Printer.Pages == 0 ? std::uint8_t{DestDisk}
                                                                        : choice.Destination;
}

}  // namespace kavrel
