// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "capture/CaptureState.h"
#include "capture/CommSettings.h"

namespace kavrel {

class CaptureView;
class Clock;
class PollTimer;
class SerialLine;
class TransferSink;

enum class PortOutcome { Listening, PortUnavailable, ConfigurationRefused };

// Collects one hardcopy at a time from the serial line, polled from the 40 ms tick, and
// ends a transfer when the line has been quiet for longer than the activity check time.
class CaptureEngine {
 public:
  CaptureEngine(SerialLine& line, Clock& clock, CaptureView& view, PollTimer& timer,
                TransferSink& sink);

  // Puts the settings in force on the device behind their port. A refused configuration
  // leaves capture stopped with the system's message shown; a port that cannot be opened
  // still applies buffer and time.
  PortOutcome OpenCommPort(const CommSettings& settings, const std::string& devicePath);
  void PollPort();
  void EndCapture(std::optional<std::string_view> message);
  void CompleteTransfer();

  bool TransferInProgress() const { return state_.RxCount != 0; }
  const CaptureState& State() const { return state_; }

 private:
  void ReadChunk(std::uint32_t count);
  void ReportProgress();
  void AbandonCapture(std::string_view message);
  void ResetForNextTransfer();
  void ProvideBuffer(std::uint32_t size);
  void ClosePort();
  bool QuietLongerThanActivityTime();

  SerialLine& line_;
  Clock& clock_;
  CaptureView& view_;
  PollTimer& timer_;
  TransferSink& sink_;
  CaptureState state_;
};

}  // namespace kavrel
