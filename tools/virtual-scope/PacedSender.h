// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <stop_token>

#include "LineFraming.h"
#include "PacingClock.h"

// Real instruments send in bursts: after every `bytes` bytes of one transfer the line
// stays silent for `pause`. Zero bytes means one continuous stream.
struct BurstPattern {
  std::size_t bytes = 0;
  std::chrono::milliseconds pause{0};
};

enum class SendOutcome { Completed, Cut, Stopped };

struct SendResult {
  SendOutcome outcome = SendOutcome::Completed;
  std::size_t bytesWritten = 0;
  // The pacing clock's time just before the write() that delivered the last byte (zero when
  // nothing was written). Taken before, not after, so it never postdates the reader seeing
  // that byte and a reader's latency measured against it is never negative.
  std::chrono::nanoseconds lastByteWritten{0};
};

// Writes bytes no faster than a real line at the given framing would deliver them.
//
// Each slice of about a millisecond's worth of bytes is written when its last byte would
// have finished arriving over the wire. Deadlines are absolute on CLOCK_MONOTONIC, so
// oversleeping never accumulates into drift. When the reader stops reading and the line
// stalls, the schedule restarts from the stall instead of bursting to catch up.
class PacedSender {
 public:
  // cutAfter: stop after this many bytes, as if the cable were pulled mid-transfer.
  explicit PacedSender(const LineFraming& framing, const BurstPattern& bursts = {},
                       std::optional<std::size_t> cutAfter = std::nullopt,
                       PacingClock& clock = RealClock());

  // Works with blocking and non-blocking descriptors; throws std::system_error on a write
  // error. A stop request ends the transfer within a few milliseconds.
  SendResult Send(int fd, std::span<const std::byte> bytes, const std::stop_token& stop = {}) const;

 private:
  std::size_t NextSliceSize(std::size_t written, std::size_t total) const noexcept;
  bool EndsBurst(std::size_t written, std::size_t total) const noexcept;
  std::chrono::nanoseconds WireTime(std::size_t bytes) const noexcept;

  static PacingClock& RealClock();

  PacingClock& clock_;
  LineFraming framing_;
  BurstPattern bursts_;
  std::optional<std::size_t> cutAfter_;
  std::size_t sliceBytes_;
};
