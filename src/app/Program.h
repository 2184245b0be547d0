// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "AtomicFileWriter.h"
#include "CaptureEngine.h"
#include "MainWindow.h"
#include "MainWindowState.h"
#include "QtClipboard.h"
#include "QtPollTimer.h"
#include "QtSerialLine.h"
#include "RegFile.h"
#include "StampSettings.h"
#include "SteadyClock.h"
#include "TransferDelivery.h"

namespace kavrel {

class GuardedApplication;
class SingleInstance;

// The first copy's life: start-up, the message loop, and the end of capture on every way out.
class Program {
 public:
  explicit Program(SingleInstance& instance);

  // Returns when the window has been closed; a failure from start-up or from a handler
  // propagates once capture has ended.
  void Run(GuardedApplication& application);

 private:
  void StartUp();
  void ApplyStoredCommSettings();
  void StopPolling();
  void EraseFileSeries();

  SingleInstance& instance_;
  RegFile store_;
  MainWindowState state_;
  // Loaded in its place at start-up; stamping hardcopies will compile it.
  StampSettings stamp_;
  MainWindow window_;
  QtSerialLine line_;
  SteadyClock clock_;
  QtPollTimer timer_;
  QtClipboard clipboard_;
  AtomicFileWriter files_;
  TransferDelivery delivery_{state_, clipboard_, files_};
  CaptureEngine engine_;
};

}  // namespace kavrel
