// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/CaptureEngine.h"

#include "base/EOSError.h"
#include "ports/CaptureView.h"
#include "ports/Clock.h"
#include "ports/PollTimer.h"
#include "ports/SerialLine.h"
#include "ports/TransferSink.h"

namespace kavrel {
namespace {

constexpr std::string_view kOverflow = "Buffer overflow. Setup larger buffer";
constexpr std::string_view kComError = "Com error. Check com parameters";
// Progress is shown in 30 steps of the buffer's size.
constexpr std::uint32_t kProgressSteps = 30;

std::string ListeningText(const CommSettings& settings) {
  return "Listening on COM" + std::to_string(settings.Port) + " at " +
         std::to_string(settings.BaudRate) + " baud";
}

}  // namespace

CaptureEngine::CaptureEngine(SerialLine& line, Clock& clock, CaptureView& view, PollTimer& timer,
                             TransferSink& sink)
    : line_(line), clock_(clock), view_(view), timer_(timer), sink_(sink) {}

// The steps run in a fixed order: drop any transfer in progress, close the port, open it,
// configure it, size the buffer, then set the activity time. The buffer and the activity time are
// applied even when the open fails.
PortOutcome CaptureEngine::OpenCommPort(const CommSettings& settings,
                                        const std::string& devicePath) {
  // The buffer may be replaced below: a transfer in progress is dropped rather than
  // delivered from bytes that are no longer there.
  if (TransferInProgress()) ResetForNextTransfer();
  ClosePort();
  state_.PortHeld = line_.Open(devicePath);
  if (state_.PortHeld) {
    try {
      line_.Configure(LineParametersOf(settings));
    } catch (const EOSError& error) {
      ClosePort();
      view_.ShowStatus(error.what());
      return PortOutcome::ConfigurationRefused;
    }
  }
  // Allocation can throw; the port is closed first so that no port is ever held without a buffer.
  try {
    ProvideBuffer(ReceiveBufferBytes(settings));
  } catch (...) {
    ClosePort();  // never a port without a buffer to read into
    throw;
  }
  state_.ActivityTime = ActivityTimeMs(settings);
  if (!state_.PortHeld) {
    view_.ShowStatus("Invalid communications setup");
    return PortOutcome::PortUnavailable;
  }
  view_.ShowStatus(ListeningText(settings));
  // Polling starts only once the line is configured and a buffer exists.
  timer_.Start();
  return PortOutcome::Listening;
}

// Each poll does one thing: it reads what is waiting and restarts the quiet time, or it abandons
// the capture on a line failure, or it completes a transfer after enough quiet.
void CaptureEngine::PollPort() {
  if (!state_.PortHeld) return;
  const std::uint32_t waiting = line_.BytesWaiting();
  if (waiting > 0) {
    ReadChunk(waiting);
    state_.LastActivityTick = clock_.TickCount();
  } else if (line_.HasFailed()) {
    AbandonCapture(kComError);
  } else if (TransferInProgress() && QuietLongerThanActivityTime()) {
    CompleteTransfer();
  }
}

// Frees the buffer as well, so a later OpenCommPort always allocates a new one.
void CaptureEngine::EndCapture(std::optional<std::string_view> message) {
  timer_.Stop();
  ClosePort();
  state_.RxBuffer.reset();
  if (message) view_.ShowStatus(std::string(*message));
}

// An abandoned capture reaches this point with the port already closed, so its partial data is
// discarded rather than delivered.
void CaptureEngine::CompleteTransfer() {
  if (state_.PortHeld) {
    view_.ShowStatus(sink_.Deliver({state_.RxBuffer.get(), state_.RxCount}));
    // Whatever reached the line during the delivery is not a new transfer.
    line_.PurgeInput();
  }
  ResetForNextTransfer();
}

// The first chunk of a transfer finds RxCount at 0 and switches the receiving indicator on.
void CaptureEngine::ReadChunk(std::uint32_t count) {
  if (!TransferInProgress()) view_.SetReceiving(true);
  // Two bytes short of the buffer's size is the most it ever holds.
  if (std::uint64_t{state_.RxCount} + count >= std::uint64_t{state_.RxBufferSize} - 1) {
    AbandonCapture(kOverflow);
    return;
  }
  if (!line_.Read({state_.RxBuffer.get() + state_.RxCount, count})) {
    AbandonCapture(kComError);
    return;
  }
  state_.RxCount += count;
  ReportProgress();
}

void CaptureEngine::ReportProgress() {
  // With a 40960-byte buffer a step is 1365 bytes; the status updates only after more than that
  // has arrived since the last mark, and 1366 bytes shows progress 1366 * 30 / 40960 = 1.
  if (state_.RxCount - state_.ProgressMark <= state_.RxBufferSize / kProgressSteps) return;
  view_.ShowStatus("received " + std::to_string(state_.RxCount) + " bytes...");
  view_.SetProgress(
      static_cast<int>(std::uint64_t{state_.RxCount} * kProgressSteps / state_.RxBufferSize));
  state_.ProgressMark = state_.RxCount;
}

// EndCapture runs first so that CompleteTransfer finds the port closed and only resets the state.
void CaptureEngine::AbandonCapture(std::string_view message) {
  EndCapture(message);
  CompleteTransfer();
}

// Setting RxCount to 0 is what ends TransferInProgress.
void CaptureEngine::ResetForNextTransfer() {
  view_.SetProgress(0);
  view_.SetReceiving(false);
  state_.RxCount = 0;
  state_.ProgressMark = 0;
}

void CaptureEngine::ProvideBuffer(std::uint32_t size) {
  // A buffer of the same size is kept; otherwise the old one is freed before the new one is
  // allocated, so the two are never held at once. Its bytes start uninitialised, and only the
  // first RxCount are ever delivered.
  if (state_.RxBuffer && size == state_.RxBufferSize) return;
  state_.RxBuffer.reset();
  state_.RxBufferSize = size;
  state_.RxBuffer = std::make_unique_for_overwrite<std::uint8_t[]>(size);
}

// Closing a port that is not held does nothing, so the callers can call this unconditionally.
void CaptureEngine::ClosePort() {
  if (!state_.PortHeld) return;
  line_.Close();
  state_.PortHeld = false;
}

// The quiet time must exceed the activity time strictly; exactly the activity time is not yet
// enough.
bool CaptureEngine::QuietLongerThanActivityTime() {
  // Unsigned subtraction keeps the elapsed time right across the tick count's wrap.
  return clock_.TickCount() - state_.LastActivityTick > state_.ActivityTime;
}

}  // namespace kavrel
