// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string_view>

namespace kavrel::pcx {

// Throws KavrelError "Error: Not a valid PCX image: <reason>".
[[noreturn]] void FailPcx(std::string_view reason);

}  // namespace kavrel::pcx
