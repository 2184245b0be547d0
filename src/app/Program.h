// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "AtomicFileWriter.h"
#include "CaptureEngine.h"
#include "CommandTable.h"
#include "HelpPages.h"
#include "MainWindow.h"
#include "MainWindowPresenter.h"
#include "MainWindowState.h"
#include "QtClipboard.h"
#include "QtPollTimer.h"
#include "QtSerialLine.h"
#include "RegFile.h"
#include "ShellActions.h"
#include "StampSettings.h"
#include "SteadyClock.h"
#include "TransferDelivery.h"

namespace kavrel {

class GuardedApplication;
class SingleInstance;

// The first copy's life: start-up, the message loop, and the end of capture on every way out.
class Program final : private ShellActions {
 public:
  explicit Program(SingleInstance& instance);

  // Returns when the window has been closed; a failure from start-up or from a handler
  // propagates once capture has ended.
  void Run(GuardedApplication& application);

 private:
  void StartUp();
  void ApplyStoredCommSettings();
  void ShowVersionLine();
  void ShowStoredChoices();
  void StopPolling();

  void ShowHelpTopics() override;
  void OpenHomePage() override;
  void ChooseTargetFile() override;
  void OpenFile() override;
  void CommsSetup() override;
  void MessageStamp() override;
  void SelectPrinter() override;
  bool ConfirmSeriesErase(const std::string& question) override;

  SingleInstance& instance_;
  RegFile store_;
  MainWindowState state_;
  // Loaded in its place at start-up; stamping hardcopies will compile it.
  StampSettings stamp_;
  MainWindow window_;
  MainWindowPresenter presenter_{state_, window_};
  HelpPages help_;
  QtSerialLine line_;
  SteadyClock clock_;
  QtPollTimer timer_;
  QtClipboard clipboard_;
  AtomicFileWriter files_;
  TransferDelivery delivery_{state_, clipboard_, files_};
  CaptureEngine engine_;
  CommandTable commands_{state_, presenter_, store_, *this,
                         [this] { return engine_.TransferInProgress(); }};
};

}  // namespace kavrel
