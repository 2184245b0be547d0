// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "Program.h"

#include "CommSettings.h"
#include "GuardedApplication.h"
#include "SerialDevicePath.h"
#include "SeriesEraseConfirmation.h"
#include "SettingsFileLocation.h"
#include "SettingsStore.h"
#include "SingleInstance.h"
#include "TVersionResource.h"
#include "VersionLine.h"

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
      engine_(line_, clock_, presenter_, timer_, delivery_,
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
  window_.ForwardCommandsTo(commands_);
  instance_.ListenForActivation([this] { window_.Activate(); });
  ShowVersionLine();
  ShowStoredChoices();
  ApplyStoredCommSettings();
  stamp_ = LoadStampSettings(store_);
  timer_.Start();
  window_.show();
}

void Program::ApplyStoredCommSettings() {
  engine_.OpenCommPort(LoadCommSettings(store_));
}

void Program::ShowVersionLine() {
  window_.SetVersionLine(VersionLine(TVersionResource("")));
}

void Program::ShowStoredChoices() {
  LoadStoredChoices(store_, state_);
  presenter_.SetDestination(state_.Destination);
  presenter_.SetTargetFile(state_.TargetFile);
  presenter_.UpdatePrinterButton();
}

void Program::ShowHelpTopics() {
  help_.OpenContents();
}

// The project has no home page of its own; the help's about page stands in for it.
void Program::OpenHomePage() {
  help_.OpenAbout();
}

// The commands below open dialogs that are yet to come; until then they do nothing.
void Program::ChooseTargetFile() {}

void Program::OpenFile() {}

void Program::CommsSetup() {}

void Program::MessageStamp() {}

void Program::SelectPrinter() {}

bool Program::ConfirmSeriesErase(const std::string& question) {
  return kavrel::ConfirmSeriesErase(&window_, question);
}

void Program::StopPolling() {
  timer_.Stop();
}

}  // namespace kavrel
