// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "CommandTable.h"

#include <utility>

#include "CommandId.h"
#include "FileSeries.h"
#include "SettingsStore.h"

namespace kavrel {

// Guarded entries are ignored while a transfer runs: exit, the three destination choices and the
// communications setup.
const CommandTable::Entry CommandTable::kEntries[] = {
    {CmdExit, true, &CommandTable::Exit},
    {CmdHelpTopics, false, &CommandTable::HelpTopics},
    {CmdTargetFile, false, &CommandTable::TargetFile},
    {CmdDisk, true, &CommandTable::ChooseDisk},
    {CmdClipboard, true, &CommandTable::ChooseClipboard},
    {CmdPrinter, true, &CommandTable::ChoosePrinterDestination},
    {CmdCommsSetup, true, &CommandTable::CommsSetup},
    {CmdEraseFileSeries, false, &CommandTable::EraseFileSeries},
    {CmdHomePage, false, &CommandTable::HomePage},
    {CmdOpenFile, false, &CommandTable::OpenFile},
    {CmdMessage, false, &CommandTable::MessageStamp},
    {CmdSelectPrinter, false, &CommandTable::SelectPrinter},
};

CommandTable::CommandTable(MainWindowState& state, MainWindowPresenter& presenter, KeyStore& store,
                           ShellActions& actions, std::function<bool()> transferInProgress)
    : state_(state),
      presenter_(presenter),
      store_(store),
      actions_(actions),
      transferInProgress_(std::move(transferInProgress)) {}

// A linear search through the table, where the first matching id wins. The transfer check is
// called only for guarded entries.
void CommandTable::Command(std::uint16_t id) {
  for (const Entry& entry : kEntries) {
    if (entry.id != id) continue;
    if (entry.guarded && transferInProgress_()) return;
    (this->*entry.action)();
    return;
  }
}

void CommandTable::Exit() {
  presenter_.Close();
}

void CommandTable::HelpTopics() {
  actions_.ShowHelpTopics();
}

void CommandTable::TargetFile() {
  actions_.ChooseTargetFile();
}

void CommandTable::ChooseDisk() {
  ChooseDestination(DestDisk);
}

void CommandTable::ChooseClipboard() {
  ChooseDestination(DestClipboard);
}

void CommandTable::ChoosePrinterDestination() {
  ChooseDestination(DestPrinter);
}

void CommandTable::CommsSetup() {
  actions_.CommsSetup();
}

void CommandTable::EraseFileSeries() {
  // Qualified, since the unqualified name would find this member instead of the free function. The
  // erase asks the shell to confirm through the callback.
  kavrel::EraseFileSeries(state_.TargetFile, [this](const std::string& question) {
    return actions_.ConfirmSeriesErase(question);
  });
}

void CommandTable::HomePage() {
  actions_.OpenHomePage();
}

void CommandTable::OpenFile() {
  actions_.OpenFile();
}

void CommandTable::MessageStamp() {
  actions_.MessageStamp();
}

void CommandTable::SelectPrinter() {
  actions_.SelectPrinter();
}

void CommandTable::ChooseDestination(std::uint8_t destination) {
  // Choosing the current destination again does nothing: no view change and no write to the store.
  // The view and state change before the choice is saved.
  if (state_.Destination == destination) return;
  presenter_.SetDestination(destination);
  SaveDestination(store_, destination);
}

}  // namespace kavrel
