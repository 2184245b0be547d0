// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "PacedSender.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "SystemError.h"

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// Later than this, the line was stalled rather than the thread merely scheduled late.
constexpr nanoseconds kStallThreshold = 100ms;
// This sets how often Send writes. For example, at 11520 bytes per second a slice is
// llround(11.52) = 12 bytes.
constexpr double kSliceSeconds = 0.001;

// Wakes at least every 10 ms, so that a stop request is noticed while the line is full.
void WaitUntilWritable(int fd) {
  // poll returns as soon as the line accepts output, after 10 ms, or on error. The result is
  // ignored because the caller simply tries write() again.
  constexpr int kStopCheckMs = 10;
  pollfd watched{.fd = fd, .events = POLLOUT, .revents = 0};
  ::poll(&watched, 1, kStopCheckMs);
}

// lastWriteStarted is the clock reading taken before the write() that added the most recent bytes.
// It stays zero until some write succeeds.
struct WriteProgress {
  std::size_t written = 0;
  nanoseconds lastWriteStarted{0};
};

// Writes everything unless a stop is requested while the line is full.
WriteProgress WriteAll(int fd, std::span<const std::byte> bytes, const std::stop_token& stop,
                       PacingClock& clock) {
  WriteProgress progress;
  while (progress.written < bytes.size()) {
    // This is read before every attempt, but it is kept only when that attempt writes bytes, so
    // EAGAIN retries never move it.
    const nanoseconds started = clock.Now();
    const ssize_t result =
        ::write(fd, bytes.data() + progress.written, bytes.size() - progress.written);
    if (result > 0) {
      progress.written += static_cast<std::size_t>(result);
      progress.lastWriteStarted = started;
    } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Stop is checked only while the line is full. A partial slice then comes back with written
      // below its size, and Send reports Stopped.
      if (stop.stop_requested()) {
        break;
      }
      WaitUntilWritable(fd);
    } else if (result < 0 && errno != EINTR) {
      ThrowSystemError("write to serial line");
    }
  }
  return progress;
}

}  // namespace

// Below 500 bytes per second the product rounds to 0, and the max raises it to 1, so every slice
// makes progress.
PacedSender::PacedSender(const LineFraming& framing, const BurstPattern& bursts,
                         std::optional<std::size_t> cutAfter, PacingClock& clock)
    : clock_(clock),
      framing_(framing),
      bursts_(bursts),
      cutAfter_(cutAfter),
      sliceBytes_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::llround(framing.BytesPerSecond() * kSliceSeconds)))) {}

// A function-local static: one clock shared by every sender that uses the default argument, built
// on first call.
PacingClock& PacedSender::RealClock() {
  static MonotonicPacingClock clock;
  return clock;
}

SendResult PacedSender::Send(int fd, std::span<const std::byte> bytes,
                             const std::stop_token& stop) const {
  // With 1000 bytes and cutAfter 300, total is 300. With cutAfter 5000, total stays 1000 and the
  // outcome is Completed.
  const std::size_t total = std::min(bytes.size(), cutAfter_.value_or(bytes.size()));
  SendResult result;
  nanoseconds origin = clock_.Now();
  while (result.bytesWritten < total) {
    const std::size_t slice = NextSliceSize(result.bytesWritten, total);
    // The deadline is when the slice's last byte would finish on the wire. For example, one byte
    // at 960 bytes per second waits about 1.04 ms after origin.
    if (!clock_.SleepUntil(origin + WireTime(result.bytesWritten + slice), stop)) {
      result.outcome = SendOutcome::Stopped;
      return result;
    }
    const WriteProgress progress =
        WriteAll(fd, bytes.subspan(result.bytesWritten, slice), stop, clock_);
    // This guard stops a slice that wrote nothing from resetting lastByteWritten to zero.
    if (progress.written > 0) {
      result.bytesWritten += progress.written;
      result.lastByteWritten = progress.lastWriteStarted;
    }
    // A short slice happens only when WriteAll gave up on a stop request.
    if (progress.written < slice) {
      result.outcome = SendOutcome::Stopped;
      return result;
    }
    // Lateness is how far behind schedule the bytes written so far are. At 250 ms late, origin
    // moves 250 ms forward, so the next slice waits its own wire time instead of catching up.
    const nanoseconds lateness = clock_.Now() - (origin + WireTime(result.bytesWritten));
    if (lateness > kStallThreshold) {
      origin += lateness;
    }
    // The burst pause delays every later deadline. It is skipped after the final byte, because
    // EndsBurst requires written < total.
    if (EndsBurst(result.bytesWritten, total)) {
      origin += bursts_.pause;
    }
  }
  result.outcome = total < bytes.size() ? SendOutcome::Cut : SendOutcome::Completed;
  return result;
}

// With bursts of 100, 12-byte slices and 96 written, the slice is min(12, 100 - 96) = 4. Slices
// never cross a burst boundary, so EndsBurst sees exact multiples.
std::size_t PacedSender::NextSliceSize(std::size_t written, std::size_t total) const noexcept {
  std::size_t slice = std::min(sliceBytes_, total - written);
  if (bursts_.bytes > 0) {
    slice = std::min(slice, bursts_.bytes - written % bursts_.bytes);
  }
  return slice;
}

bool PacedSender::EndsBurst(std::size_t written, std::size_t total) const noexcept {
  return bursts_.bytes > 0 && written % bursts_.bytes == 0 && written < total;
}

// For example, 12 bytes at 11520 bytes per second gives 1041667 ns after rounding.
nanoseconds PacedSender::WireTime(std::size_t bytes) const noexcept {
  const double seconds = static_cast<double>(bytes) / framing_.BytesPerSecond();
  return nanoseconds(std::llround(seconds * 1e9));
}
