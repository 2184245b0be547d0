// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/Clock.h"

namespace kavrel {

class SteadyClock final : public Clock {
 public:
  std::uint32_t TickCount() override;
};

}  // namespace kavrel
