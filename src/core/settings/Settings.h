// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "delivery/DeliveryChoice.h"
#include "recognition/PlotPicture.h"
#include "sources/CommSettings.h"
#include "stamp/StampSettings.h"

namespace kavrel {

// Every setting that outlives the process. A default-made record holds the defaults: what a
// user with no stored settings starts with.
struct Settings {
  DeliveryChoice Delivery;
  CommSettings Comm;
  StampSettings Stamp;
  // The device the user put behind a port; a port not named here uses its built-in one.
  std::map<std::int32_t, std::string> PortDevices;
  // The last hardcopy's picture under the window's controls.
  bool ShowLastHardcopy = true;
  // A desktop notification for each hardcopy that lands while the user works elsewhere.
  bool Notifications = true;
  // The files of the latest deliveries, newest first.
  std::vector<std::string> RecentHardcopies;
  // How wide a plot's picture is drawn, in pixels.
  std::int32_t PlotWidth = kDefaultPlotWidth;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The device behind "COM<port>:": the one the user named, else the built-in one.
std::string DevicePathOf(const Settings& settings, std::int32_t port);
// Names the device behind "COM<port>:"; the built-in one, or none, removes the naming.
void SetPortDevice(Settings& settings, std::int32_t port, const std::string& devicePath);
// /dev/ttyS<port - 1>.
std::string BuiltInDevicePath(std::int32_t port);

}  // namespace kavrel
