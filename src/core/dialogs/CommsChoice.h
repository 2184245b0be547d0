// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "capture/CommSettings.h"

namespace kavrel {

// What Comms Setup offers, each list in the order of its radio buttons.
inline constexpr std::array<std::int32_t, 4> kOfferedPorts{1, 2, 3, 4};
inline constexpr std::array<std::int32_t, 7> kOfferedBaudRates{38400, 19200, 9600, 4800,
                                                               2400,  1200,  600};
inline constexpr std::array<std::int32_t, 3> kOfferedParities{0, 1, 2};
inline constexpr std::array<std::int32_t, 2> kOfferedStopBits{0, 2};
// The buffer presets for the two instrument families.
inline constexpr std::int32_t kThsBufferKB = 11;
inline constexpr std::int32_t kTdsBufferKB = 40;

// The device behind one COM port: the one in use now, and the built-in one it falls back to.
struct PortDevice {
  std::string Path;
  std::string BuiltInPath;

  friend bool operator==(const PortDevice&, const PortDevice&) = default;
};
using PortDevices = std::map<std::int32_t, PortDevice>;

// What the user confirmed: the settings, and the device behind their port.
struct CommsChoice {
  CommSettings Settings;
  std::string DevicePath;
};

}  // namespace kavrel
