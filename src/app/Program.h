// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "delivery/DeliveryChoice.h"
#include "pipeline/Pipeline.h"
#include "platform/desktop/DbusFileManager.h"
#include "platform/desktop/DbusNotifier.h"
#include "platform/network/QtNetworkListener.h"
#include "platform/parts/PlatformParts.h"
#include "platform/settings/RegFile.h"
#include "platform/timing/QtWakeUp.h"
#include "settings/SettingsStore.h"
#include "sources/DeviceSource.h"
#include "stamp/CompiledStamp.h"
#include "ui/desktop/HelpPages.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/window/MainWindow.h"
#include "window/CommandTable.h"
#include "window/LastHardcopy.h"
#include "window/MainWindowPresenter.h"

namespace kavrel {

class GuardedApplication;
class SingleInstance;

// The first copy's life: start-up, the message loop, and the end of capture on every way out.
class Program final {
 public:
  explicit Program(SingleInstance& instance);

  // Returns when the window has been closed; a failure from start-up or from a handler
  // propagates once capture has ended.
  void Run(GuardedApplication& application);

 private:
  void StartUp();
  void QuitOnSignal();
  void ApplyStoredCapture(const Settings& stored);
  void ShowVersionLine();

  SingleInstance& instance_;
  RegFile keys_;
  SettingsStore store_{keys_};
  DeliveryChoice choice_;
  // Compiled at start-up; the Message Stamp dialog replaces it.
  CompiledStamp stamp_;
  MainWindow window_;
  MainWindowPresenter presenter_{choice_, window_};
  HelpPages help_;
  QtDialogs dialogs_{&window_};
  PlatformParts parts_;
  DbusNotifier notifier_;
  DbusFileManager fileManager_;
  LastHardcopy hardcopies_;
  Pipeline pipeline_;
  // A network source instead of the line, when Comms Setup's device names one.
  QtNetworkListener network_;
  QtWakeUp quiet_;
  DeviceSource source_;
  CommandTable commands_;
};

}  // namespace kavrel
