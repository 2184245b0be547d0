// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

namespace kavrel {

// The device behind "COM<port>:".
std::string SerialDevicePath(std::int32_t port);

}  // namespace kavrel
