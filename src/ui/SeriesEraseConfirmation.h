// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

class QWidget;

namespace kavrel {

// Asks "Confirm series delete" with OK and Cancel; true when OK was chosen.
bool ConfirmSeriesErase(QWidget* owner, const std::string& question);

}  // namespace kavrel
