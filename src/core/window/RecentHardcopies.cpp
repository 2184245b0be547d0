// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/RecentHardcopies.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "window/MenuText.h"

namespace kavrel {

// Adding b to {a, b, c} gives {b, a, c}; the older entries are moved out of recent, which is then
// replaced whole.
void AddRecentHardcopy(std::vector<std::string>& recent, const std::string& file) {
  std::vector<std::string> newest;
  newest.reserve(kRecentHardcopies);
  newest.push_back(file);
  for (std::string& older : recent) {
    if (newest.size() == kRecentHardcopies) break;
    if (older != file) newest.push_back(std::move(older));
  }
  recent = std::move(newest);
}

std::vector<std::string> PresentHardcopies(const std::vector<std::string>& recent) {
  std::vector<std::string> present;
  // A stored list longer than ten is read only up to ten; a path that cannot be checked counts as
  // gone.
  for (std::size_t i = 0; i < recent.size() && i < kRecentHardcopies; ++i) {
    std::error_code unreadable;
    if (std::filesystem::exists(recent[i], unreadable)) present.push_back(recent[i]);
  }
  return present;
}

std::string RecentItemText(std::size_t index, const std::string& file) {
  const std::string number = std::to_string(index + 1);
  // The access key is the number's last digit: index 0 gives "&1 " and index 9 gives "1&0 ".
  return number.substr(0, number.size() - 1) + '&' + number.back() + ' ' + ShownAsItIs(file);
}

}  // namespace kavrel
