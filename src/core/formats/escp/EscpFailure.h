// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string_view>

namespace kavrel::escp {

// Throws KavrelError "Error: Not a valid ESC/P image: <reason>".
[[noreturn]] void FailEscp(std::string_view reason);

}  // namespace kavrel::escp
