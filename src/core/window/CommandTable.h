// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <functional>

#include "delivery/DeliveryChoice.h"
#include "window/CommandSink.h"

namespace kavrel {

struct CompiledStamp;
class DeviceSource;
struct Settings;
class Desktop;
class Dialogs;
class LastHardcopy;
class MainWindowPresenter;
class SettingsStore;

// The main window's commands by id, one table for menu items, accelerators and buttons. A
// guarded command does nothing at all while a transfer is in progress, and the window does
// not close then either; an unknown id does nothing.
class CommandTable final : public CommandSink {
 public:
  // stamp is the stamp in force, which the Message command replaces.
  CommandTable(MainWindowPresenter& presenter, SettingsStore& store, DeviceSource& source,
               CompiledStamp& stamp, Dialogs& dialogs, Desktop& desktop, LastHardcopy& hardcopies);

  void Command(std::uint16_t id) override;
  bool MayClose() const override;

 private:
  struct Entry {
    std::uint16_t id;
    bool guarded;
    void (CommandTable::*action)();
  };
  static const Entry kEntries[];

  void Exit();
  void HelpTopics();
  // A path longer than any target can be is refused in a box; the target stays.
  void TargetFile();
  void ChooseDisk();
  void ChooseClipboard();
  void ChoosePrinterDestination();
  // Opens the dialog on the stored settings, not those in force; what the user confirms is
  // put in force at once and stored, unless the device refuses it.
  void CommsSetup();
  void EraseFileSeries();
  void HomePage();
  void OpenFile();
  // Opens the dialog on the stored settings; what the user confirms is put in force first,
  // so that it holds for this run even when it cannot be stored.
  void MessageStamp();
  void SelectPrinter();
  void ToggleLastHardcopy();
  void ToggleNotifications();
  void OpenHardcopy();
  void ShowHardcopyFolder();
  void ListRecentHardcopies();
  // Stores the destination only when it changes.
  void ChooseDestination(Destination destination);
  // Stores the settings with the change made; a failure is shown in the status line, and the
  // change stays in force for this run.
  void StoreChange(const std::function<void(Settings&)>& change);

  MainWindowPresenter& presenter_;
  SettingsStore& store_;
  DeviceSource& source_;
  CompiledStamp& stamp_;
  Dialogs& dialogs_;
  Desktop& desktop_;
  LastHardcopy& hardcopies_;
};

}  // namespace kavrel
