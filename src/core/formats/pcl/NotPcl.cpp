// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/NotPcl.h"

#include <string>

#include "base/KavrelError.h"

namespace kavrel::pcl {

void ThrowNotPcl(std::string_view reason) {
  throw KavrelError("Error: Not a valid PCL image: " + std::string(reason));
}

}  // namespace kavrel::pcl
