// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "pipeline/HardcopyJob.h"

namespace kavrel {

// Who hears of every delivery as it ends, on the event loop's thread.
class DeliveryObserver {
 public:
  virtual ~DeliveryObserver() = default;
  virtual void DeliveryEnded(const DeliveryReport& report) = 0;
  // Whether each report should carry the hardcopy's picture, made for it where the delivery
  // itself needed none.
  virtual bool WantsPictures() const { return false; }
};

}  // namespace kavrel
