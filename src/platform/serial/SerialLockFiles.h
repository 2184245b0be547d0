// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

#include "sources/SerialLock.h"

namespace kavrel {

// The device node behind a path: every path to one device, a /dev/serial/by-id link or the node
// itself, then takes the same lock. The path as given when it leads nowhere.
std::string DeviceNode(const std::string& devicePath);

// The running process that holds the device by a lock in any of the folders where QSerialPort
// and the system's other serial programs keep them; named by the lock, else by the system.
std::optional<SerialLockHolder> LiveLockHolder(const std::string& devicePath);

}  // namespace kavrel
