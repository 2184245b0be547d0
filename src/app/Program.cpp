// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/Program.h"

#include "app/GuardedApplication.h"
#include "app/QuitOnSignals.h"
#include "app/SingleInstance.h"
#include "formats/version/VersionResource.h"
#include "platform/files/AtomicReplace.h"
#include "platform/settings/SettingsFileLocation.h"
#include "settings/CaptureSetup.h"
#include "window/VersionLine.h"

namespace kavrel {
namespace {

// However the program leaves, capture ends, the status line keeping its text, and a print
// system that keeps a delivery waiting no longer holds the program.
class WindDownOnExit {
 public:
  WindDownOnExit(DeviceSource& source, CupsPrinter& printer) : source_(source), printer_(printer) {}
  ~WindDownOnExit() {
    source_.EndCapture(std::nullopt);
    printer_.StopWaiting();
  }
  WindDownOnExit(const WindDownOnExit&) = delete;
  WindDownOnExit& operator=(const WindDownOnExit&) = delete;

 private:
  DeviceSource& source_;
  CupsPrinter& printer_;
};

// The plot width in force for the program's life is the one stored when it starts.
PipelineParts PartsWithStoredPlotWidth(PlatformParts& parts, SettingsStore& store) {
  PipelineParts pipelineParts = parts.Parts();
  pipelineParts.PlotWidth = store.Load().PlotWidth;
  return pipelineParts;
}

}  // namespace

Program::Program(SingleInstance& instance)
    : instance_(instance),
      keys_(SettingsFileLocation()),
      parts_("Kavrel32 " KAVREL_VERSION),
      notifier_(QStringLiteral("Kavrel32"), QStringLiteral(KAVREL_APP_ID)),
      hardcopies_(window_, presenter_, store_, dialogs_, help_, fileManager_, notifier_,
                  parts_.Parts().Formats),
      pipeline_(PartsWithStoredPlotWidth(parts_, store_), choice_, stamp_, presenter_,
                &hardcopies_),
      source_(pipeline_.Source(), network_, parts_.Clock, quiet_, presenter_,
              pipeline_.Deliveries()),
      commands_(presenter_, store_, source_, stamp_, dialogs_, help_, hardcopies_) {}

void Program::Run(GuardedApplication& application) {
  // Ended after capture, so a signal while the port closes on the way out is still caught.
  const QuitOnSignals quitOnSignals([this] { QuitOnSignal(); });
  const WindDownOnExit windDown(source_, parts_.Printer);
  StartUp();
  application.exec();
  application.RethrowEscapedFailure();
}

void Program::StartUp() {
  RemoveStaleTemporaries(SettingsFileLocation().parent_path());
  window_.ForwardCommandsTo(commands_);
  instance_.ListenForActivation([this](const QByteArray& token) { window_.Activate(token); });
  ShowVersionLine();
  const Settings stored = store_.Load();
  presenter_.ShowChoice(stored.Delivery);
  hardcopies_.ShowStored(stored);
  // No tick comes before the event loop runs, so no hardcopy misses the stamp.
  ApplyStoredCapture(stored);
  if (const std::string unusable = store_.Unusable(); !unusable.empty()) {
    presenter_.ShowStatus(unusable);
  }
  window_.show();
}

// Leaves every running loop, as closing the window leaves the main one. A dialog that this
// closes answers as if cancelled, and that is not the user's choice: nothing more is stored.
void Program::QuitOnSignal() {
  keys_.Freeze();
  QCoreApplication::exit(0);
}

void Program::ApplyStoredCapture(const Settings& stored) {
  const CaptureSetup setup = StoredCaptureSetup(stored);
  stamp_ = setup.Stamp;
  source_.OpenCommPort(setup.Comm, setup.Device);
}

void Program::ShowVersionLine() {
  window_.SetVersionLine(VersionLine(VersionResource("")));
}

}  // namespace kavrel
