// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/MenuText.h"

namespace kavrel {

std::string ShownAsItIs(const std::string& text) {
  std::string shown;
  for (const char c : text) shown.append(c == '&' ? 2 : 1, c);
  return shown;
}

}  // namespace kavrel
