// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <functional>

#include "CommandSink.h"
#include "KeyStore.h"
#include "MainWindowPresenter.h"
#include "MainWindowState.h"
#include "ShellActions.h"

namespace kavrel {

// The main window's commands by id, one table for menu items, accelerators and buttons. A
// guarded command does nothing at all while a transfer is in progress; an unknown id does
// nothing.
class CommandTable final : public CommandSink {
 public:
  CommandTable(MainWindowState& state, MainWindowPresenter& presenter, KeyStore& store,
               ShellActions& actions, std::function<bool()> transferInProgress);

  void Command(std::uint16_t id) override;

 private:
  struct Entry {
    std::uint16_t id;
    bool guarded;
    void (CommandTable::*action)();
  };
  static const Entry kEntries[];

  void Exit();
  void HelpTopics();
  void TargetFile();
  void ChooseDisk();
  void ChooseClipboard();
  void ChoosePrinterDestination();
  void CommsSetup();
  void EraseFileSeries();
  void HomePage();
  void OpenFile();
  void MessageStamp();
  void SelectPrinter();
  // Stores the destination only when it changes.
  void ChooseDestination(std::uint8_t destination);

  MainWindowState& state_;
  MainWindowPresenter& presenter_;
  KeyStore& store_;
  ShellActions& actions_;
  std::function<bool()> transferInProgress_;
};

}  // namespace kavrel
