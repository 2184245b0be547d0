// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <string>

#include "base/KavrelError.h"

namespace kavrel::testing {

// The message the action fails with, as the user would read it; empty when it succeeds.
inline std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
    return "";
  } catch (const KavrelError& failure) {
    return failure.what();
  }
}

}  // namespace kavrel::testing
