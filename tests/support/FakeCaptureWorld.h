// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ports/CaptureView.h"
#include "ports/Clock.h"
#include "ports/PollTimer.h"
#include "sources/Transfer.h"

namespace kavrel::testing {

// The tick count and the capture's timers on one clock that moves only when the test moves
// it, a millisecond at a time: the tick and the deadline fire at the millisecond they are due.
class FakeTime final : public Clock, public PollTimer {
 public:
  std::uint32_t TickCount() override { return now; }
  void SetListener(Listener* newListener) override { listener = newListener; }
  void Start() override {
    if (!nextTick) nextTick = now + kTick;
  }
  void Stop() override { nextTick.reset(); }
  void StartDeadline(std::chrono::milliseconds delay) override {
    deadline = now + static_cast<std::uint32_t>(delay.count());
  }
  void CancelDeadline() override { deadline.reset(); }

  void Advance(std::uint32_t ms) {
    for (; ms > 0; --ms) {
      ++now;
      if (nextTick == now) {
        nextTick = now + kTick;
        listener->PollPort();
      }
      if (deadline == now) {
        deadline.reset();
        listener->DeadlinePassed();
      }
    }
  }
  // Nothing would wake the program.
  bool Idle() const { return !nextTick && !deadline; }

  static constexpr auto kTick = static_cast<std::uint32_t>(kPollInterval.count());
  std::uint32_t now = 1000;
  std::optional<std::uint32_t> nextTick;
  std::optional<std::uint32_t> deadline;
  Listener* listener = nullptr;
};

class RecordingView final : public CaptureView {
 public:
  void ShowStatus(const std::string& text) override { ShowStatusWithReason(text, {}); }
  void ShowStatusWithReason(const std::string& text, const std::string& why) override {
    statuses.push_back(text);
    reason = why;
  }
  void SetProgress(int position) override { progress = position; }
  void SetReceiving(bool on) override { receiving.push_back(on); }

  std::string Status() const { return statuses.empty() ? std::string() : statuses.back(); }
  bool IsReceiving() const { return !receiving.empty() && receiving.back(); }

  std::vector<std::string> statuses;
  std::string reason;
  int progress = 0;
  std::vector<bool> receiving;
};

// Keeps every transfer handed over.
class RecordingSink final : public TransferSink {
 public:
  void Accept(Transfer transfer) override {
    transfers.push_back(transfer.Bytes);
    handedOver.push_back(std::move(transfer));
    if (duringHandOver) duringHandOver();
  }
  std::vector<std::vector<std::uint8_t>> transfers;
  std::vector<Transfer> handedOver;
  std::function<void()> duringHandOver;
};

}  // namespace kavrel::testing
