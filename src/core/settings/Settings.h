// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "capture/CommSettings.h"
#include "delivery/DeliveryChoice.h"
#include "stamp/StampSettings.h"

namespace kavrel {

// Every setting that outlives the process. A default-made record holds the defaults: what a
// user with no stored settings starts with.
struct Settings {
  DeliveryChoice Delivery;
  CommSettings Comm;
  StampSettings Stamp;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace kavrel
