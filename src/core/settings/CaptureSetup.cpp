// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "settings/CaptureSetup.h"

#include "stamp/CompileStamp.h"

namespace kavrel {

CaptureSetup StoredCaptureSetup(const Settings& stored) {
  return {PortName(stored.Comm.Port), DevicePathOf(stored, stored.Comm.Port), stored.Comm,
          stored.Delivery.TargetFile, CompileStamp(stored.Stamp)};
}

}  // namespace kavrel
