// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavrel {

inline constexpr std::size_t kRecentHardcopies = 10;

// Puts the file first, once, and keeps the newest ten.
void AddRecentHardcopy(std::vector<std::string>& recent, const std::string& file);
// Those of the newest ten that are still there, in their order.
std::vector<std::string> PresentHardcopies(const std::vector<std::string>& recent);
// The menu item of the index'th file, from 0: its access key 1 to 9, then 0, and its path.
std::string RecentItemText(std::size_t index, const std::string& file);

}  // namespace kavrel
