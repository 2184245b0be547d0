// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "capture/CaptureEvent.h"

namespace kavrel {

// Where the service's events go.
class CaptureLog {
 public:
  virtual ~CaptureLog() = default;
  virtual void Report(const CaptureEvent& event) = 0;
};

}  // namespace kavrel
