// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/WallClock.h"

namespace kavrel {

// The system clock in the local time zone.
class LocalWallClock final : public WallClock {
 public:
  LocalDateTime Now() override;
};

}  // namespace kavrel
