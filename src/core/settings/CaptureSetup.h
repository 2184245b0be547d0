// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>

#include "settings/Settings.h"
#include "sources/CommSettings.h"
#include "sources/NetworkSettings.h"
#include "stamp/CompiledStamp.h"

namespace kavrel {

// What one line is captured with, and where its hardcopies go to disk with which stamp.
struct CaptureSetup {
  // As messages name the line: "COM1", "/dev/ttyUSB0".
  std::string PortName;
  std::string Device;
  CommSettings Comm;
  std::string Target;
  CompiledStamp Stamp;
  // Set for a source that listens on the network instead of a line.
  std::optional<NetworkSettings> Network = std::nullopt;

  friend bool operator==(const CaptureSetup&, const CaptureSetup&) = default;
};

// What the window captures with as it starts: the stored port, the device behind it, its line
// settings, the stored target and stamp.
CaptureSetup StoredCaptureSetup(const Settings& stored);

}  // namespace kavrel
