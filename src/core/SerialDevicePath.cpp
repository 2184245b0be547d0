// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SerialDevicePath.h"

#include "SettingsStore.h"
#include "StoreValues.h"

namespace kavrel {

// COM1 maps to /dev/ttyS0; the 64-bit subtraction keeps the lowest port number from overflowing. A
// non-empty value named "COM" plus the port under the ports key replaces the built-in path.
std::string SerialDevicePath(KeyStore& store, std::int32_t port) {
  const std::string builtIn = "/dev/ttyS" + std::to_string(std::int64_t{port} - 1);
  const auto key = store.OpenKey(kPortsKey);
  if (!key) return builtIn;
  const std::string mapped = ReadStringValue(*key, "COM" + std::to_string(port), "");
  return mapped.empty() ? builtIn : mapped;
}

}  // namespace kavrel
