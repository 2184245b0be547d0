// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "capture/CaptureState.h"
#include "capture/CommSettings.h"
#include "ports/PollTimer.h"
#include "ports/SerialLine.h"

namespace kavrel {

class CaptureView;
class Clock;
class TransferSink;

enum class PortOutcome { Listening, PortUnavailable, ConfigurationRefused };

// Collects one hardcopy at a time from the serial line and ends a transfer when the line has
// been quiet for longer than the activity check time. While listening nothing runs but the
// line's arrival report; the 40 ms tick and the completion deadline run during a transfer.
class CaptureEngine final : private SerialLine::Listener, private PollTimer::Listener {
 public:
  CaptureEngine(SerialLine& line, Clock& clock, CaptureView& view, PollTimer& timer,
                TransferSink& sink);
  ~CaptureEngine();
  CaptureEngine(const CaptureEngine&) = delete;
  CaptureEngine& operator=(const CaptureEngine&) = delete;

  // Puts the settings in force on the device behind their port. A refused configuration
  // leaves capture stopped with the system's message shown; a port that cannot be opened
  // still applies buffer and time.
  PortOutcome OpenCommPort(const CommSettings& settings, const std::string& devicePath);
  void EndCapture(std::optional<std::string_view> message);
  void CompleteTransfer();

  bool TransferInProgress() const { return state_.RxCount != 0; }
  const CaptureState& State() const { return state_; }

 private:
  void BytesArrived() override;
  void LineVanished() override;
  void PollPort() override;
  void DeadlinePassed() override;

  void ReadChunk(std::uint32_t count);
  void ReportProgress();
  void AbandonCapture(std::string_view message);
  void ResetForNextTransfer();
  void ProvideBuffer(std::uint32_t size);
  void ClosePort();
  void ArmCompletionDeadline();
  std::uint32_t QuietTime();

  SerialLine& line_;
  Clock& clock_;
  CaptureView& view_;
  PollTimer& timer_;
  TransferSink& sink_;
  CaptureState state_;
};

}  // namespace kavrel
