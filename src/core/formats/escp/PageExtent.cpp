// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/PageExtent.h"

namespace kavrel::escp {

void PageExtent::Print(const Band& band) {
  across_.Take(band.X, band.DotWidth, band.Columns);
  down_.Take(band.Y, band.DotHeight, band.Rows);
  colour_ = colour_ || band.Inks != kBlack;
}

}  // namespace kavrel::escp
