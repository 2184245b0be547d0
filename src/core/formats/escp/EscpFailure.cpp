// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/EscpFailure.h"

#include <string>

#include "base/KavrelError.h"

namespace kavrel::escp {

void FailEscp(std::string_view reason) {
  throw KavrelError("Error: Not a valid ESC/P image: " + std::string(reason));
}

}  // namespace kavrel::escp
