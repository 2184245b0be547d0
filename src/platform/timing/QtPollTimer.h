// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QTimer>
#include <functional>

#include "ports/PollTimer.h"

namespace kavrel {

class QtPollTimer final : public PollTimer {
 public:
  explicit QtPollTimer(std::function<void()> onTick);

  void Start() override;
  void Stop() override;

 private:
  QTimer timer_;
};

}  // namespace kavrel
