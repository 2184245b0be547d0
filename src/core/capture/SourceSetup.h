// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>
#include <vector>

#include "capture/SourceRequest.h"
#include "settings/CaptureSetup.h"
#include "settings/Settings.h"

namespace kavrel {

// One source of the service: its URI as the user wrote it, which names it in every message,
// and what it captures with.
struct SourceSetup {
  std::string Source;
  CaptureSetup Capture;

  friend bool operator==(const SourceSetup&, const SourceSetup&) = default;
};

// Each source's setup: the device its URI names, or the one the settings put behind its COM
// port; its line settings; its target; and its stamp, placed and sized as the stored stamp.
// Without sources, the window's own: the stored port as "serial:COMn", or the network source
// its device names, with the stored target and stamp. Throws KavrelError for a source that is not
// understood, one given twice, or a target that cannot be one.
std::vector<SourceSetup> SetupsFor(const std::vector<SourceRequest>& requests,
                                   const Settings& stored);

}  // namespace kavrel
