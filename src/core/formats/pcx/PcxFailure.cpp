// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcx/PcxFailure.h"

#include <string>

#include "base/KavrelError.h"

namespace kavrel::pcx {

void FailPcx(std::string_view reason) {
  throw KavrelError("Error: Not a valid PCX image: " + std::string(reason));
}

}  // namespace kavrel::pcx
