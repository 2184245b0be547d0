// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <stdexcept>

namespace kavrel {

// The program's own failures: each carries a text meant for the user.
class KavrelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kavrel
