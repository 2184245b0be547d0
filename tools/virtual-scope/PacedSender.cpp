// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "PacedSender.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "SystemError.h"

namespace {

using std::chrono::nanoseconds;
using namespace std::chrono_literals;

// Bounds how long a stop request can go unnoticed.
constexpr nanoseconds kStopCheckInterval = 10ms;
// Later than this, the line was stalled rather than the thread merely scheduled late.
constexpr nanoseconds kStallThreshold = 100ms;
constexpr double kSliceSeconds = 0.001;

nanoseconds MonotonicNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::chrono::seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

timespec ToTimespec(nanoseconds time) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(time);
  return timespec{.tv_sec = static_cast<time_t>(seconds.count()),
                  .tv_nsec = static_cast<long>((time - seconds).count())};
}

// Returns false when a stop was requested before the deadline.
bool SleepUntil(nanoseconds deadline, const std::stop_token& stop) {
  for (nanoseconds now = MonotonicNow(); now < deadline; now = MonotonicNow()) {
    if (stop.stop_requested()) {
      return false;
    }
    const timespec wake = ToTimespec(std::min(deadline, now + kStopCheckInterval));
    ::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
  }
  return !stop.stop_requested();
}

void WaitUntilWritable(int fd) {
  pollfd watched{.fd = fd, .events = POLLOUT, .revents = 0};
  const auto timeoutMs = std::chrono::duration_cast<std::chrono::milliseconds>(kStopCheckInterval);
  ::poll(&watched, 1, static_cast<int>(timeoutMs.count()));
}

struct WriteProgress {
  std::size_t written = 0;
  nanoseconds lastWriteStarted{0};
};

// Writes everything unless a stop is requested while the line is full.
WriteProgress WriteAll(int fd, std::span<const std::byte> bytes, const std::stop_token& stop) {
  WriteProgress progress;
  while (progress.written < bytes.size()) {
    const nanoseconds started = MonotonicNow();
    const ssize_t result =
        ::write(fd, bytes.data() + progress.written, bytes.size() - progress.written);
    if (result > 0) {
      progress.written += static_cast<std::size_t>(result);
      progress.lastWriteStarted = started;
    } else if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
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

PacedSender::PacedSender(const LineFraming& framing, const BurstPattern& bursts,
                         std::optional<std::size_t> cutAfter)
    : framing_(framing),
      bursts_(bursts),
      cutAfter_(cutAfter),
      sliceBytes_(std::max<std::size_t>(
          1, static_cast<std::size_t>(std::llround(framing.BytesPerSecond() * kSliceSeconds)))) {}

SendResult PacedSender::Send(int fd, std::span<const std::byte> bytes, std::stop_token stop) const {
  const std::size_t total = std::min(bytes.size(), cutAfter_.value_or(bytes.size()));
  SendResult result;
  nanoseconds origin = MonotonicNow();
  while (result.bytesWritten < total) {
    const std::size_t slice = NextSliceSize(result.bytesWritten, total);
    if (!SleepUntil(origin + WireTime(result.bytesWritten + slice), stop)) {
      result.outcome = SendOutcome::Stopped;
      return result;
    }
    const WriteProgress progress = WriteAll(fd, bytes.subspan(result.bytesWritten, slice), stop);
    if (progress.written > 0) {
      result.bytesWritten += progress.written;
      result.lastByteWritten = progress.lastWriteStarted;
    }
    if (progress.written < slice) {
      result.outcome = SendOutcome::Stopped;
      return result;
    }
    const nanoseconds lateness = MonotonicNow() - (origin + WireTime(result.bytesWritten));
    if (lateness > kStallThreshold) {
      origin += lateness;
    }
    if (EndsBurst(result.bytesWritten, total)) {
      origin += bursts_.pause;
    }
  }
  result.outcome = total < bytes.size() ? SendOutcome::Cut : SendOutcome::Completed;
  return result;
}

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

nanoseconds PacedSender::WireTime(std::size_t bytes) const noexcept {
  const double seconds = static_cast<double>(bytes) / framing_.BytesPerSecond();
  return nanoseconds(std::llround(seconds * 1e9));
}
