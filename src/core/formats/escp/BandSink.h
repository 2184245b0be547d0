// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/escp/Band.h"

namespace kavrel::escp {

// Where the print head sends each band it prints.
class BandSink {
 public:
  virtual ~BandSink() = default;
  virtual void Print(const Band& band) = 0;
};

}  // namespace kavrel::escp
