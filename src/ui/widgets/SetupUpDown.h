// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <span>

#include "ui/widgets/UpDown.h"

namespace kavrel {

// Gives a dialog's up-down its range and its acceleration table, (seconds held, increment)
// in rising order of seconds.
void SetupUpDown(UpDown& upDown, int lowest, int highest,
                 std::span<const UpDown::Acceleration> acceleration);

}  // namespace kavrel
