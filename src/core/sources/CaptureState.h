// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <memory>

namespace kavrel {

struct CaptureState {
  bool PortHeld = false;
  std::unique_ptr<std::uint8_t[]> RxBuffer;
  std::uint32_t RxBufferSize = 0;
  // Non-zero exactly while a transfer is in progress; at most RxBufferSize - 2.
  std::uint32_t RxCount = 0;
  std::uint32_t ProgressMark = 0;
  // Tick counts when the transfer's first bytes arrived and when the line last reported some.
  std::uint32_t FirstActivityTick = 0;
  std::uint32_t LastActivityTick = 0;
  std::uint32_t ActivityTime = 0;
};

}  // namespace kavrel
