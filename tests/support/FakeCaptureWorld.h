// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ports/CaptureView.h"
#include "ports/Clock.h"
#include "ports/PollTimer.h"
#include "ports/TransferSink.h"

namespace kavrel::testing {

class FakeClock final : public Clock {
 public:
  std::uint32_t TickCount() override { return now; }
  void Advance(std::uint32_t ms) { now += ms; }
  std::uint32_t now = 1000;
};

class FakePollTimer final : public PollTimer {
 public:
  void Start() override {
    if (!running) ++starts;
    running = true;
  }
  void Stop() override { running = false; }
  bool running = false;
  int starts = 0;
};

class RecordingView final : public CaptureView {
 public:
  void ShowStatus(const std::string& text) override { statuses.push_back(text); }
  void SetProgress(int position) override { progress = position; }
  void SetReceiving(bool on) override { receiving.push_back(on); }

  std::string Status() const { return statuses.empty() ? std::string() : statuses.back(); }
  bool IsReceiving() const { return !receiving.empty() && receiving.back(); }

  std::vector<std::string> statuses;
  int progress = 0;
  std::vector<bool> receiving;
};

// Keeps every delivered transfer and answers with a fixed status text.
class RecordingSink final : public TransferSink {
 public:
  std::string Deliver(std::span<const std::uint8_t> received) override {
    transfers.emplace_back(received.begin(), received.end());
    return outcome;
  }
  std::string outcome = "delivered";
  std::vector<std::vector<std::uint8_t>> transfers;
};

}  // namespace kavrel::testing
