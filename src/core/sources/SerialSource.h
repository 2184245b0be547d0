// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/hpgl/PlotterAnswers.h"
#include "ports/PollTimer.h"
#include "ports/SerialLine.h"
#include "sources/CaptureState.h"
#include "sources/CommSettings.h"
#include "sources/Transfer.h"

namespace kavrel {

class CaptureView;
class Clock;

enum class PortOutcome { Listening, PortUnavailable, ConfigurationRefused };

// The serial source: collects one hardcopy at a time from the line and hands it over when the
// line has been quiet for longer than the activity check time. An instrument that queries its
// plotter gets a pen plotter's answers on the same line as its queries arrive. While listening
// nothing runs but the line's arrival report; the tick and the completion deadline run during a
// transfer.
class SerialSource final : private SerialLine::Listener, private PollTimer::Listener {
 public:
  SerialSource(SerialLine& line, Clock& clock, CaptureView& view, PollTimer& timer,
               TransferSink& sink);
  ~SerialSource();
  SerialSource(const SerialSource&) = delete;
  SerialSource& operator=(const SerialSource&) = delete;

  // Puts the settings in force on the device behind their port. A refused configuration
  // leaves capture stopped with the system's message shown; a port that cannot be opened
  // still applies buffer and time.
  PortOutcome OpenCommPort(const CommSettings& settings, const std::string& devicePath);
  // The same for a line that its messages name otherwise than by its COM port.
  PortOutcome OpenCommPort(const CommSettings& settings, const std::string& devicePath,
                           const std::string& portName);
  void EndCapture(std::optional<std::string_view> message);

  bool TransferInProgress() const { return state_.RxCount != 0; }
  const CaptureState& State() const { return state_; }

 private:
  void BytesArrived() override;
  void LineVanished() override;
  void PollPort() override;
  void DeadlinePassed() override;

  // Hands the transfer over and gets ready for the next one.
  void CompleteTransfer();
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
  std::string origin_;
  hpgl::PlotterAnswers answers_;
};

}  // namespace kavrel
