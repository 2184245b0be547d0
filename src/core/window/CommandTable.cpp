// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/CommandTable.h"

#include <optional>
#include <string>

#include "capture/CaptureEngine.h"
#include "delivery/FileSeries.h"
#include "dialogs/Dialogs.h"
#include "ports/Desktop.h"
#include "settings/SettingsStore.h"
#include "stamp/CompileStamp.h"
#include "window/CommandId.h"
#include "window/MainWindowPresenter.h"

namespace kavrel {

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

CommandTable::CommandTable(MainWindowPresenter& presenter, SettingsStore& store,
                           CaptureEngine& engine, CompiledStamp& stamp, Dialogs& dialogs,
                           Desktop& desktop)
    : presenter_(presenter),
      store_(store),
      engine_(engine),
      stamp_(stamp),
      dialogs_(dialogs),
      desktop_(desktop) {}

void CommandTable::Command(std::uint16_t id) {
  for (const Entry& entry : kEntries) {
    if (entry.id != id) continue;
    if (entry.guarded && engine_.TransferInProgress()) return;
    (this->*entry.action)();
    return;
  }
}

bool CommandTable::MayClose() const {
  return !engine_.TransferInProgress();
}

void CommandTable::Exit() {
  presenter_.Close();
}

void CommandTable::HelpTopics() {
  desktop_.ShowHelpTopics();
}

void CommandTable::TargetFile() {
  const std::optional<std::string> chosen =
      dialogs_.ChooseTargetFile(presenter_.Choice().TargetFile);
  if (!chosen) return;
  if (chosen->size() > kLongestTargetFile) {
    dialogs_.ShowError("The path is too long for a target file: it may hold at most " +
                       std::to_string(kLongestTargetFile) + " bytes.");
    return;
  }
  presenter_.SetTargetFile(*chosen);
  store_.SaveTargetFilename(presenter_.Choice().TargetFile);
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
  const CommSettings stored = store_.LoadCommSettings();
  const std::optional<CommsChoice> choice =
      dialogs_.CommsSetup(stored, DevicesOfPorts(stored.Port));
  if (!choice) return;
  const PortOutcome outcome = engine_.OpenCommPort(choice->Settings, choice->DevicePath);
  if (outcome == PortOutcome::ConfigurationRefused) return;
  store_.SaveCommSettings(choice->Settings);
  store_.SaveSerialDevicePath(choice->Settings.Port, choice->DevicePath);
}

PortDevices CommandTable::DevicesOfPorts(std::int32_t storedPort) {
  PortDevices devices;
  const auto add = [&](std::int32_t port) {
    devices[port] = {store_.SerialDevicePath(port), SettingsStore::BuiltInDevicePath(port)};
  };
  for (const std::int32_t port : kOfferedPorts) add(port);
  add(storedPort);
  return devices;
}

void CommandTable::EraseFileSeries() {
  kavrel::EraseFileSeries(presenter_.Choice().TargetFile, [this](const std::string& question) {
    return dialogs_.ConfirmSeriesErase(question);
  });
}

void CommandTable::HomePage() {
  desktop_.OpenHomePage();
}

void CommandTable::OpenFile() {
  const auto chosen = dialogs_.ChooseFileToOpen(presenter_.Choice().TargetFile);
  if (chosen && !desktop_.OpenDocument(*chosen)) {
    dialogs_.ShowError("No program is set up to open " + *chosen +
                       ".\nInstall an image viewer, or choose one for BMP files.");
  }
}

void CommandTable::MessageStamp() {
  const std::optional<StampSettings> confirmed = dialogs_.MessageStamp(store_.LoadStampSettings());
  if (!confirmed) return;
  stamp_ = CompileStamp(*confirmed);
  store_.SaveStampSettings(*confirmed);
}

void CommandTable::SelectPrinter() {
  // Cancelling forgets the printer, and that is stored too.
  presenter_.SetPrinter(dialogs_.ChoosePrinter().value_or(PrinterChoice{}));
  store_.SavePrinterChoice(presenter_.Choice().Printer);
}

void CommandTable::ChooseDestination(std::uint8_t destination) {
  if (presenter_.Choice().Destination == destination) return;
  presenter_.SetDestination(destination);
  store_.SaveDestination(destination);
}

}  // namespace kavrel
