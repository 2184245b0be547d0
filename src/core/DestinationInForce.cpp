// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "DestinationInForce.h"

#include "MainWindowState.h"

namespace kavrel {

std::uint8_t DestinationInForce(std::uint8_t destination, std::int32_t pages) {
  return destination == DestPrinter && pages == 0 ? std::uint8_t{DestDisk} : destination;
}

}  // namespace kavrel
