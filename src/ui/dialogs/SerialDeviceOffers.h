// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QString>
#include <filesystem>
#include <vector>

namespace kavrel {

// A serial device present now, as the device list offers it.
struct SerialDeviceOffer {
  QString Path;
  QString Description;
};

// The serial devices present now, each under its stable name in byIdFolder where it has one,
// so that the choice still holds after the adapter is plugged in elsewhere.
std::vector<SerialDeviceOffer> PresentSerialDevices(
    const std::filesystem::path& byIdFolder = "/dev/serial/by-id");

// The name in byIdFolder that leads to the device; the device's own path when none does.
QString StableDevicePath(const QString& devicePath, const std::filesystem::path& byIdFolder);

}  // namespace kavrel
