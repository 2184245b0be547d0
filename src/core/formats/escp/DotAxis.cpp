// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/DotAxis.h"

#include <algorithm>
#include <numeric>

namespace kavrel::escp {

void DotAxis::Take(std::int64_t first, std::int64_t pitch, std::uint32_t count) {
  const std::int64_t last = first + (std::int64_t{count} - 1) * pitch;
  if (Empty()) {
    reference_ = origin_ = first;
    last_ = last;
    step_ = pitch;
    return;
  }
  // Offsets from any one dot span the same grid as offsets from the first on the page.
  step_ = std::gcd(step_, std::gcd(first - reference_, pitch));
  origin_ = std::min(origin_, first);
  last_ = std::max(last_, last);
}

}  // namespace kavrel::escp
