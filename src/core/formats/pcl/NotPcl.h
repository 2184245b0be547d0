// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string_view>

namespace kavrel::pcl {

// Throws KavrelError "Error: Not a valid PCL image: <reason>".
[[noreturn]] void ThrowNotPcl(std::string_view reason);

}  // namespace kavrel::pcl
