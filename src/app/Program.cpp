// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "Program.h"

#include "CommSettings.h"
#include "FileSeries.h"
#include "GuardedApplication.h"
#include "SerialDevicePath.h"
#include "SeriesEraseConfirmation.h"
#include "SettingsFileLocation.h"
#include "SettingsStore.h"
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
      store_(SettingsFileLocation()),
      timer_([this] { engine_.PollPort(); }),
      engine_(line_, clock_, window_, timer_, delivery_,
              [this](std::int32_t port) { return SerialDevicePath(store_, port); }) {}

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
  window_.OnEraseFileSeries([this] { EraseFileSeries(); });
  LoadStoredChoices(store_, state_);
  window_.SetEraseFileSeriesEnabled(HasSeriesPlaceholder(state_.TargetFile));
  ApplyStoredCommSettings();
  stamp_ = LoadStampSettings(store_);
  timer_.Start();
  window_.show();
}

void Program::ApplyStoredCommSettings() {
  engine_.OpenCommPort(LoadCommSettings(store_));
}

void Program::EraseFileSeries() {
  kavrel::EraseFileSeries(state_.TargetFile, [this](const std::string& question) {
    return ConfirmSeriesErase(&window_, question);
  });
}

void Program::StopPolling() {
  timer_.Stop();
}

}  // namespace kavrel
