// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "Program.h"

#include "CommSettings.h"
#include "GuardedApplication.h"
#include "SerialDevicePath.h"
#include "SingleInstance.h"

namespace kavrel {
namespace {

// Capture ends however the program leaves, the status line keeping its text.
class EndCaptureOnExit {
 public:
  explicit EndCaptureOnExit(CaptureEngine& engine) : engine_(engine) {}
  ~EndCaptureOnExit() { engine_.EndCapture(std::nullopt); }
  EndCaptureOnExit(const EndCaptureOnExit&) = delete;
  EndCaptureOnExit& operator=(const EndCaptureOnExit&) = delete;

 private:
  CaptureEngine& engine_;
};

}  // namespace

Program::Program(SingleInstance& instance)
    : instance_(instance),
      timer_([this] { engine_.PollPort(); }),
      engine_(line_, clock_, window_, timer_, SerialDevicePath) {}

void Program::Run(GuardedApplication& application) {
  const EndCaptureOnExit endCapture(engine_);
  StartUp();
  application.exec();
  application.RethrowEscapedFailure();
  StopPolling();
}

void Program::StartUp() {
  window_.SetCloseGuard([this] { return !engine_.TransferInProgress(); });
  instance_.ListenForActivation([this] { window_.Activate(); });
  // The stored destination, target file and printer choice take effect here, before the
  // port opens; the stored stamp after it.
  ApplyStoredCommSettings();
  timer_.Start();
  window_.show();
}

void Program::ApplyStoredCommSettings() {
  engine_.OpenCommPort(CommSettings{});
}

void Program::StopPolling() {
  timer_.Stop();
}

}  // namespace kavrel
