// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>

namespace kavrel {

// $XDG_CONFIG_HOME/Selvane/Kavrel32.reg, or ~/.config/Selvane/Kavrel32.reg when that is unset.
std::filesystem::path SettingsFileLocation();

}  // namespace kavrel
