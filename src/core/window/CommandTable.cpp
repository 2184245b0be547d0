// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/CommandTable.h"

#include <optional>
#include <string>

#include "delivery/FileSeries.h"
#include "dialogs/Dialogs.h"
#include "ports/Desktop.h"
#include "settings/SettingsStore.h"
#include "sources/DeviceSource.h"
#include "stamp/CompileStamp.h"
#include "window/CommandId.h"
#include "window/LastHardcopy.h"
#include "window/MainWindowPresenter.h"
#include "window/OpenInDesktop.h"
#include "window/RecentHardcopies.h"
#include "window/StoreChange.h"

namespace kavrel {

// Command searches this table from the top, so for a repeated id only the first entry would run;
// the guarded entries are exit, the three destinations and comms setup.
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
    {CmdLastHardcopy, false, &CommandTable::ToggleLastHardcopy},
    {CmdNotifications, false, &CommandTable::ToggleNotifications},
    {CmdOpenHardcopy, false, &CommandTable::OpenHardcopy},
    {CmdShowHardcopyFolder, false, &CommandTable::ShowHardcopyFolder},
    {CmdRecentHardcopies, false, &CommandTable::ListRecentHardcopies},
};

CommandTable::CommandTable(MainWindowPresenter& presenter, SettingsStore& store,
                           DeviceSource& source, CompiledStamp& stamp, Dialogs& dialogs,
                           Desktop& desktop, LastHardcopy& hardcopies)
    : presenter_(presenter),
      store_(store),
      source_(source),
      stamp_(stamp),
      dialogs_(dialogs),
      desktop_(desktop),
      hardcopies_(hardcopies) {}

void CommandTable::Command(std::uint16_t id) {
  // Ids from CmdRecentHardcopy on map to list positions from 0: 232 opens the third listed
  // hardcopy. This range is checked before the table and is never guarded.
  if (id >= CmdRecentHardcopy && id < CmdRecentHardcopy + kRecentHardcopies) {
    hardcopies_.OpenRecent(id - CmdRecentHardcopy);
    return;
  }
  for (const Entry& entry : kEntries) {
    if (entry.id != id) continue;
    // A guarded command during a transfer is dropped, not kept for later.
    if (entry.guarded && source_.TransferInProgress()) return;
    (this->*entry.action)();
    return;
  }
}

bool CommandTable::MayClose() const {
  return !source_.TransferInProgress();
}

void CommandTable::Exit() {
  presenter_.Close();
}

void CommandTable::HelpTopics() {
  desktop_.ShowHelpTopics();
}

void CommandTable::TargetFile() {
  // The dialog starts at the current target; cancelling leaves everything as it was.
  const std::optional<std::string> chosen =
      dialogs_.ChooseTargetFile(presenter_.Choice().TargetFile);
  if (!chosen) return;
  if (const std::string refusal = TargetFileRefusal(*chosen); !refusal.empty()) {
    dialogs_.ShowError(refusal);
    return;
  }
  // Only a path with an empty refusal reaches here; it is put in force before it is stored.
  presenter_.SetTargetFile(*chosen);
  StoreChange([&](Settings& s) { s.Delivery.TargetFile = *chosen; });
}

void CommandTable::ChooseDisk() {
  ChooseDestination(Destination::Disk);
}

void CommandTable::ChooseClipboard() {
  ChooseDestination(Destination::Clipboard);
}

void CommandTable::ChoosePrinterDestination() {
  ChooseDestination(Destination::Printer);
}

void CommandTable::CommsSetup() {
  const Settings stored = store_.Load();
  PortDevices devices;
  // Every offered port gets its stored and built-in device paths, and the stored port is added as
  // well, so the dialog has paths for it even when it is not offered.
  for (const Offer<std::int32_t>& port : kOfferedPorts) {
    devices[port.Is] = {DevicePathOf(stored, port.Is), BuiltInDevicePath(port.Is)};
  }
  devices[stored.Comm.Port] = {DevicePathOf(stored, stored.Comm.Port),
                               BuiltInDevicePath(stored.Comm.Port)};
  const std::optional<CommsChoice> choice = dialogs_.CommsSetup(stored.Comm, devices);
  if (!choice) return;
  const PortOutcome outcome = source_.OpenCommPort(choice->Settings, choice->DevicePath);
  // Only a refused configuration is left unstored; every other outcome stores the choice.
  if (outcome == PortOutcome::ConfigurationRefused) return;
  StoreChange([&](Settings& s) {
    s.Comm = choice->Settings;
    SetPortDevice(s, choice->Settings.Port, choice->DevicePath);
  });
}

void CommandTable::EraseFileSeries() {
  // Erasing goes ahead only as far as the user confirms the question it asks.
  kavrel::EraseFileSeries(presenter_.Choice().TargetFile, [this](const std::string& question) {
    return dialogs_.ConfirmSeriesErase(question);
  });
}

void CommandTable::HomePage() {
  desktop_.OpenHomePage();
}

void CommandTable::OpenFile() {
  const auto chosen = dialogs_.ChooseFileToOpen(presenter_.Choice().TargetFile);
  // A cancelled dialog opens nothing.
  if (chosen) OpenInDesktop(desktop_, dialogs_, *chosen);
}

void CommandTable::MessageStamp() {
  const std::optional<StampSettings> confirmed = dialogs_.MessageStamp(store_.Load().Stamp);
  if (!confirmed) return;
  // Replaces the stamp in force through the shared reference, so the next hardcopy uses it.
  stamp_ = CompileStamp(*confirmed);
  StoreChange([&](Settings& s) { s.Stamp = *confirmed; });
}

void CommandTable::SelectPrinter() {
  // Cancelling forgets the printer, and that is stored too.
  presenter_.SetPrinter(dialogs_.ChoosePrinter());
  // Reads the printer back from the presenter after SetPrinter, so what is stored matches what is
  // in force.
  StoreChange([&](Settings& s) { s.Delivery.Printer = presenter_.Choice().Printer; });
}

void CommandTable::ToggleLastHardcopy() {
  hardcopies_.ToggleShown();
}

void CommandTable::ToggleNotifications() {
  hardcopies_.ToggleNotifications();
}

void CommandTable::OpenHardcopy() {
  hardcopies_.Open();
}

void CommandTable::ShowHardcopyFolder() {
  hardcopies_.ShowFolder();
}

void CommandTable::ListRecentHardcopies() {
  hardcopies_.ListRecent();
}

void CommandTable::ChooseDestination(Destination destination) {
  // Choosing the destination already in force neither changes nor stores anything.
  if (presenter_.Choice().Destination == destination) return;
  presenter_.SetDestination(destination);
  StoreChange([&](Settings& s) { s.Delivery.Destination = destination; });
}

void CommandTable::StoreChange(const std::function<void(Settings&)>& change) {
  // The presenter is passed as the place where a failed store is reported.
  kavrel::StoreChange(store_, presenter_, change);
}

}  // namespace kavrel
