// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/capture/CaptureProgram.h"

#include <memory>

#include "app/QuitOnSignals.h"
#include "app/capture/PlatformSourceParts.h"
#include "base/KavrelError.h"
#include "base/SystemError.h"
#include "capture/SourcesFile.h"
#include "platform/files/WholeFile.h"
#include "platform/settings/SettingsFileLocation.h"

namespace kavrel {

// Members are built in declaration order, so streams_ exists before printer_ uses it and store_
// before service_ is given a factory that reads it. The sources file lies in the same folder as
// the settings file.
CaptureProgram::CaptureProgram(const CaptureCommand& command)
    : requested_(command.Sources),
      sourcesFile_(SettingsFileLocation().parent_path() / "kavrel32-capture.sources"),
      keys_(SettingsFileLocation()),
      printer_(streams_, command.Json ? EventPrinter::Form::Json : EventPrinter::Form::Lines,
               StandardStreams::ErrorsToJournal()),
      service_(
          [this] {
            // Each call of this factory loads the settings again, so every set of source parts it
            // makes gets the plot width stored at that moment, not the one at construction.
            return std::make_unique<PlatformSourceParts>("Kavrel32 " KAVREL_VERSION,
                                                         store_.Load().PlotWidth);
          },
          printer_, manager_, cleanUp_) {}

int CaptureProgram::Run(GuardedLoop<QGuiApplication>& application) {
  std::vector<SourceSetup> setups;
  try {
    // Setups are read before any signal handling is installed; a refusal here is reported as a
    // Failed event with an empty source name and ends the run with 2.
    setups = ReadSetups();
  } catch (const KavrelError& refused) {
    printer_.Report({CaptureEvent::Failed, "", refused.what(), std::nullopt});
    return 2;
  }
  // The handlers live until Run returns. Quitting stops the service first and only then leaves the
  // event loop with 0. Reloading hands the service a way to read the setups anew rather than the
  // setups themselves.
  const QuitOnSignals quitOnSignals([this] { service_.Stop([] { QCoreApplication::exit(0); }); },
                                    [this] { service_.Reload([this] { return ReadSetups(); }); });
  // The reason was said; an instrument printing into a source that is not there would not say.
  if (!service_.Start(setups)) return 2;
  const int code = application.exec();
  // A failure that escaped a handler during exec is thrown from here, after the loop has ended.
  application.RethrowEscapedFailure();
  return code;
}

std::vector<SourceSetup> CaptureProgram::ReadSetups() {
  std::vector<SourceRequest> requests = requested_;
  // Sources given on the command line win; the file is read only when none were given, and read
  // again on each call, so a reload sees its edits.
  if (requests.empty()) requests = ReadSourcesFile();
  return SetupsFor(requests, store_.Load());
}

std::vector<SourceRequest> CaptureProgram::ReadSourcesFile() const {
  try {
    return ParseSourcesFile(ReadWholeFile(sourcesFile_), sourcesFile_.string());
  } catch (const SystemError& failure) {
    // The system error becomes a KavrelError naming the file, the kind that Run reports as a
    // refused start.
    throw KavrelError("Cannot read " + sourcesFile_.string() + ": " + failure.Reason());
  }
}

}  // namespace kavrel
