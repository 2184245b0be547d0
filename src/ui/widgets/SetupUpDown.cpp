// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/widgets/SetupUpDown.h"

namespace kavrel {

void SetupUpDown(UpDown& upDown, int lowest, int highest,
                 std::span<const UpDown::Acceleration> acceleration) {
  upDown.SetRange(lowest, highest);
  upDown.SetAcceleration({acceleration.begin(), acceleration.end()});
}

}  // namespace kavrel
