// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/SerialSource.h"

#include <algorithm>
#include <chrono>

#include "base/SystemError.h"
#include "ports/CaptureView.h"
#include "ports/Clock.h"
#include "sources/ReceiveProgress.h"

namespace kavrel {
namespace {

constexpr std::string_view kOverflow = "Buffer overflow. Setup larger buffer";
constexpr std::string_view kComError = "Com error. Check com parameters";

std::string ListeningText(const std::string& port, const CommSettings& settings) {
  return "Listening on " + port + " at " + std::to_string(settings.BaudRate) + " baud";
}

// Why the port is not listening, in words that say what to do about it.
std::string RefusalReason(const std::string& port, const std::string& device,
                          const OpenRefusal& refusal) {
  switch (refusal.Why) {
    case OpenRefusal::NoSuchDevice:
      return (port == device ? device : port + "'s device " + device) +
             " does not exist: plug it in, or choose another device in Comms Setup.";
    case OpenRefusal::PermissionDenied: {
      const std::string group = refusal.Group.empty() ? "dialout" : refusal.Group;
      return "Permission denied on " + device + ": your user must be in the group " + group +
             " (sudo adduser $USER " + group + "), then log out and in again.";
    }
    case OpenRefusal::DeviceBusy:
      return device +
             " is busy: another program holds it, such as a terminal program or ModemManager. "
             "Close it, then press OK in Comms Setup.";
    case OpenRefusal::Other:
      break;
  }
  return device + " could not be opened" +
         (refusal.SystemText.empty() ? "." : ": " + refusal.SystemText + ".");
}

std::string ParityText(Parity parity) {
  switch (parity) {
    case Parity::None:
      return "no parity";
    case Parity::Odd:
      return "odd parity";
    case Parity::Even:
      return "even parity";
    case Parity::Mark:
      return "mark parity";
    case Parity::Space:
      return "space parity";
  }
  return "parity code " + std::to_string(static_cast<int>(parity));
}

std::string StopBitsText(StopBits stopBits) {
  switch (stopBits) {
    case StopBits::One:
      return "1 stop bit";
    case StopBits::OneAndAHalf:
      return "1.5 stop bits";
    case StopBits::Two:
      return "2 stop bits";
  }
  return "stop bits code " + std::to_string(static_cast<int>(stopBits));
}

// The setting as a hand-edited settings file may hold it.
std::string RefusedText(const CommSettings& settings, const LineSettingRefused& refused) {
  std::string setting;
  switch (refused.Setting()) {
    case LineSetting::BaudRate:
      setting = "baud rate " + std::to_string(settings.BaudRate);
      break;
    case LineSetting::Parity:
      setting = ParityText(settings.Parity);
      break;
    case LineSetting::StopBits:
      setting = StopBitsText(settings.StopBits);
      break;
  }
  return "The line refuses " + setting + ". " + refused.what();
}

}  // namespace

SerialSource::SerialSource(SerialLine& line, Clock& clock, CaptureView& view, PollTimer& timer,
                           TransferSink& sink)
    : line_(line), clock_(clock), view_(view), timer_(timer), sink_(sink) {
  line_.SetListener(this);
  timer_.SetListener(this);
}

SerialSource::~SerialSource() {
  line_.SetListener(nullptr);
  timer_.SetListener(nullptr);
}

PortOutcome SerialSource::OpenCommPort(const CommSettings& settings,
                                       const std::string& devicePath) {
  return OpenCommPort(settings, devicePath, PortName(settings.Port));
}

PortOutcome SerialSource::OpenCommPort(const CommSettings& settings, const std::string& devicePath,
                                       const std::string& portName) {
  // The buffer may be replaced below: a transfer in progress is dropped rather than
  // delivered from bytes that are no longer there.
  if (TransferInProgress()) ResetForNextTransfer();
  ClosePort();
  state_.PortHeld = line_.Open(devicePath);
  if (state_.PortHeld) {
    try {
      line_.Configure(LineParametersOf(settings));
    } catch (const LineSettingRefused& refused) {
      ClosePort();
      view_.ShowStatus(RefusedText(settings, refused));
      return PortOutcome::ConfigurationRefused;
    } catch (const SystemError& error) {
      ClosePort();
      view_.ShowStatus(error.what());
      return PortOutcome::ConfigurationRefused;
    }
  }
  try {
    ProvideBuffer(ReceiveBufferBytes(settings));
  } catch (...) {
    ClosePort();  // never a port without a buffer to read into
    throw;
  }
  state_.ActivityTime = ActivityTimeMs(settings);
  origin_ = portName;
  if (!state_.PortHeld) {
    const OpenRefusal refusal = line_.Refusal();
    if (refusal.Why == OpenRefusal::DeviceBusy && !refusal.Holder.empty()) {
      view_.ShowStatus(portName + " is used by " + refusal.Holder + " (pid " +
                       std::to_string(refusal.HolderPid) + ")");
    } else {
      view_.ShowStatusWithReason("Invalid communications setup",
                                 RefusalReason(portName, devicePath, refusal));
    }
    return PortOutcome::PortUnavailable;
  }
  view_.ShowStatus(ListeningText(portName, settings));
  return PortOutcome::Listening;
}

void SerialSource::EndCapture(std::optional<std::string_view> message) {
  timer_.Stop();
  timer_.CancelDeadline();
  ClosePort();
  state_.RxBuffer.reset();
  if (message) view_.ShowStatus(std::string(*message));
}

void SerialSource::CompleteTransfer() {
  if (state_.PortHeld) {
    const std::uint8_t* received = state_.RxBuffer.get();
    sink_.Accept({{received, received + state_.RxCount},
                  origin_,
                  state_.FirstActivityTick,
                  state_.LastActivityTick});
    // Bytes still reaching the line after the quiet time are not a new transfer.
    line_.PurgeInput();
  }
  ResetForNextTransfer();
}

void SerialSource::BytesArrived() {
  if (!state_.PortHeld) return;
  state_.LastActivityTick = clock_.TickCount();
  // Later arrivals only move the time; the deadline catches up with them when it fires.
  if (TransferInProgress()) return;
  PollPort();
  if (!TransferInProgress()) return;  // nothing to read, or the first chunk ended the capture
  timer_.Start();
  ArmCompletionDeadline();
}

void SerialSource::LineVanished() {
  if (state_.PortHeld) AbandonCapture(kComError);
}

void SerialSource::PollPort() {
  if (!state_.PortHeld) return;
  const std::uint32_t waiting = line_.BytesWaiting();
  if (waiting > 0) ReadChunk(waiting);
}

void SerialSource::DeadlinePassed() {
  // An activity time shorter than the tick leaves bytes unread that belong to this transfer.
  PollPort();
  if (!TransferInProgress()) return;
  if (QuietTime() > state_.ActivityTime) {
    CompleteTransfer();
  } else {
    ArmCompletionDeadline();
  }
}

void SerialSource::ReadChunk(std::uint32_t count) {
  if (!TransferInProgress()) {
    view_.SetReceiving(true);
    state_.FirstActivityTick = state_.LastActivityTick;
  }
  // Two bytes short of the buffer's size is the most it ever holds.
  if (std::uint64_t{state_.RxCount} + count >= std::uint64_t{state_.RxBufferSize} - 1) {
    AbandonCapture(kOverflow);
    return;
  }
  if (!line_.Read({state_.RxBuffer.get() + state_.RxCount, count})) {
    AbandonCapture(kComError);
    return;
  }
  const std::vector<std::uint8_t> answer =
      answers_.Feed({state_.RxBuffer.get() + state_.RxCount, count});
  // An answer the line cannot take leaves the instrument waiting, as a plotter that is off does.
  if (!answer.empty()) line_.Write(answer);
  state_.RxCount += count;
  ReportProgress();
}

void SerialSource::ReportProgress() {
  // Never more than the count, which fits 32 bits.
  state_.ProgressMark = static_cast<std::uint32_t>(
      ShowReceiveProgress(view_, state_.RxCount, state_.ProgressMark, state_.RxBufferSize));
}

void SerialSource::AbandonCapture(std::string_view message) {
  EndCapture(message);
  CompleteTransfer();
}

void SerialSource::ResetForNextTransfer() {
  timer_.Stop();
  timer_.CancelDeadline();
  view_.SetProgress(0);
  view_.SetReceiving(false);
  state_.RxCount = 0;
  state_.ProgressMark = 0;
  answers_ = hpgl::PlotterAnswers();
}

void SerialSource::ProvideBuffer(std::uint32_t size) {
  if (state_.RxBuffer && size == state_.RxBufferSize) return;
  state_.RxBuffer.reset();
  state_.RxBufferSize = size;
  state_.RxBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
}

void SerialSource::ClosePort() {
  if (!state_.PortHeld) return;
  line_.Close();
  state_.PortHeld = false;
}

void SerialSource::ArmCompletionDeadline() {
  // The first whole millisecond at which the quiet time is longer than the activity time.
  const std::int64_t due = std::int64_t{state_.ActivityTime} + 1 - std::int64_t{QuietTime()};
  timer_.StartDeadline(std::chrono::milliseconds(std::max<std::int64_t>(due, 0)));
}

std::uint32_t SerialSource::QuietTime() {
  // Unsigned subtraction keeps the elapsed time right across the tick count's wrap.
  return clock_.TickCount() - state_.LastActivityTick;
}

}  // namespace kavrel
