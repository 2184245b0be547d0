// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>

namespace kavrel {

// The printer destination needs a chosen printer (pages above 0); without one hardcopies go
// to disk. Only the destination in memory changes: what is stored stays as it was.
std::uint8_t DestinationInForce(std::uint8_t destination, std::int32_t pages);

}  // namespace kavrel
