// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/Settings.h"

namespace kavrel {

// The port is widened to 64 bits before subtracting, so the lowest int32 does not overflow; port 1
// gives /dev/ttyS0.
std::string BuiltInDevicePath(std::int32_t port) {
  return "/dev/ttyS" + std::to_string(std::int64_t{port} - 1);
}

std::string DevicePathOf(const Settings& settings, std::int32_t port) {
  const auto named = settings.PortDevices.find(port);
  return named == settings.PortDevices.end() ? BuiltInDevicePath(port) : named->second;
}

// PortDevices holds only real choices, so DevicePathOf and the store's comparison treat "named as
// built-in" and "not named" alike.
void SetPortDevice(Settings& settings, std::int32_t port, const std::string& devicePath) {
  if (devicePath.empty() || devicePath == BuiltInDevicePath(port)) {
    settings.PortDevices.erase(port);
  } else {
    settings.PortDevices[port] = devicePath;
  }
}

}  // namespace kavrel
