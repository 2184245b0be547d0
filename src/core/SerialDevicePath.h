// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>

#include "KeyStore.h"

namespace kavrel {

// The device behind "COM<port>:": the text of the value "COM<port>" in the "Ports" key (a USB
// adapter's /dev/ttyUSB0, say), else /dev/ttyS<port - 1>. Read anew each time a port opens.
std::string SerialDevicePath(KeyStore& store, std::int32_t port);

}  // namespace kavrel
