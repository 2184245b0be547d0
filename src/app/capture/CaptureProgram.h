// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QGuiApplication>
#include <filesystem>
#include <vector>

#include "app/GuardedLoop.h"
#include "capture/CaptureCommandLine.h"
#include "capture/CaptureService.h"
#include "capture/EventPrinter.h"
#include "platform/service/StandardStreams.h"
#include "platform/service/SystemdNotifier.h"
#include "platform/settings/RegFile.h"
#include "platform/timing/QtWakeUp.h"
#include "settings/SettingsStore.h"

namespace kavrel {

// The service's life: its sources from the command line, the sources file or the window's
// settings; SIGHUP reads the settings and the sources again; SIGTERM and SIGINT end it once
// every delivery under way has been said.
class CaptureProgram final {
 public:
  explicit CaptureProgram(const CaptureCommand& command);

  // The exit code: 2 when the sources cannot be served at start (a network address taken, say),
  // 0 after a signal ended it.
  // A failure that escaped a handler propagates once capture has ended.
  int Run(GuardedLoop<QGuiApplication>& application);

 private:
  // Throws KavrelError for sources that cannot be served.
  std::vector<SourceSetup> ReadSetups();
  std::vector<SourceRequest> ReadSourcesFile() const;

  std::vector<SourceRequest> requested_;
  std::filesystem::path sourcesFile_;
  RegFile keys_;
  SettingsStore store_{keys_};
  StandardStreams streams_;
  EventPrinter printer_;
  SystemdNotifier manager_;
  QtWakeUp cleanUp_;
  CaptureService service_;
};

}  // namespace kavrel
