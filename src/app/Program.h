// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "capture/CaptureEngine.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/PngHardcopy.h"
#include "delivery/TransferDelivery.h"
#include "platform/clipboard/QtClipboard.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/png/LibPngEncoder.h"
#include "platform/print/CupsSpooler.h"
#include "platform/serial/QtSerialLine.h"
#include "platform/settings/RegFile.h"
#include "platform/text/QtTextPainter.h"
#include "platform/timing/LocalWallClock.h"
#include "platform/timing/QtPollTimer.h"
#include "platform/timing/SteadyClock.h"
#include "settings/SettingsStore.h"
#include "stamp/CompiledStamp.h"
#include "stamp/MessageStamp.h"
#include "ui/desktop/HelpPages.h"
#include "ui/dialogs/QtDialogs.h"
#include "ui/window/MainWindow.h"
#include "window/CommandTable.h"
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
  void ApplyStoredCommSettings(const CommSettings& stored);
  void ApplyStoredStamp();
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
  QtSerialLine line_;
  SteadyClock clock_;
  QtPollTimer timer_;
  QtClipboard clipboard_;
  AtomicFileWriter files_;
  CupsSpooler spooler_;
  LocalWallClock wallClock_;
  QtTextPainter textPainter_;
  MessageStamp messageStamp_;
  LibPngEncoder pngEncoder_;
  PngHardcopy pngHardcopy_;
  TransferDelivery delivery_{choice_,       clipboard_, files_,      spooler_,
                             messageStamp_, wallClock_, pngHardcopy_};
  CaptureEngine engine_{line_, clock_, presenter_, timer_, delivery_};
  CommandTable commands_{presenter_, store_, engine_, stamp_, dialogs_, help_};
};

}  // namespace kavrel
