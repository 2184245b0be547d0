// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QTimer>

#include "ports/WakeUp.h"

namespace kavrel {

// Implements WakeUp with one single-shot QTimer, so at most one wake-up is pending at a time.
class QtWakeUp final : public WakeUp {
 public:
  QtWakeUp();

  void SetListener(Listener* listener) override;
  void Start(std::chrono::milliseconds delay) override;
  void Cancel() override;

 private:
  QTimer timer_;
  // Not deleted here; while it is null, a firing timer does nothing.
  Listener* listener_ = nullptr;
};

}  // namespace kavrel
