// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "sources/CommSettings.h"

namespace kavrel {

// One radio button of Comms Setup: its label and the value it stands for.
template <typename Value>
struct Offer {
  std::string_view Label;
  Value Is;
};

// What Comms Setup offers, each list in the order of its radio buttons.
inline constexpr std::array<Offer<std::int32_t>, 4> kOfferedPorts{
    {{"COM1", 1}, {"COM2", 2}, {"COM3", 3}, {"COM4", 4}}};
inline constexpr std::array<Offer<std::int32_t>, 7> kOfferedBaudRates{{{"38400", 38400},
                                                                       {"19200", 19200},
                                                                       {"9600", 9600},
                                                                       {"4800", 4800},
                                                                       {"2400", 2400},
                                                                       {"1200", 1200},
                                                                       {"600", 600}}};
inline constexpr std::array<Offer<Parity>, 3> kOfferedParities{
    {{"None", Parity::None}, {"Odd", Parity::Odd}, {"Even", Parity::Even}}};
inline constexpr std::array<Offer<StopBits>, 2> kOfferedStopBits{
    {{"1 bit", StopBits::One}, {"2 bits", StopBits::Two}}};
// The buffer presets for the two instrument families; the last button types a size.
inline constexpr std::array<Offer<std::int32_t>, 2> kBufferPresets{
    {{"11kB (THS type)", 11}, {"40kB (TDS type)", 40}}};
inline constexpr std::string_view kCustomBufferLabel = "Custom";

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
