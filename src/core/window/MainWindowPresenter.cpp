// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "window/MainWindowPresenter.h"

#include "delivery/FileSeries.h"
#include "window/CommandId.h"
#include "window/MenuText.h"

namespace kavrel {

MainWindowPresenter::MainWindowPresenter(DeliveryChoice& choice, MainWindowView& view)
    : choice_(choice), view_(view) {}

// The printer goes last: with no printer, SetPrinter may move a stored printer destination to the
// one in force, and setting the destination after it would undo that.
void MainWindowPresenter::ShowChoice(const DeliveryChoice& stored) {
  SetDestination(stored.Destination);
  SetTargetFile(stored.TargetFile);
  SetPrinter(stored.Printer);
}

void MainWindowPresenter::SetDestination(Destination destination) {
  choice_.Destination = destination;
  view_.SetButtonChecked(CmdClipboard, destination == Destination::Clipboard);
  view_.SetButtonChecked(CmdDisk, destination == Destination::Disk);
  view_.SetButtonChecked(CmdPrinter, destination == Destination::Printer);
}

void MainWindowPresenter::SetTargetFile(const std::string& name) {
  choice_.TargetFile = name;
  // The erase-series item is enabled only while the target name holds a series placeholder, as
  // HasSeriesPlaceholder judges it.
  view_.SetMenuItemEnabled(CmdEraseFileSeries, HasSeriesPlaceholder(choice_.TargetFile));
  // The path's ampersands are doubled so that only the one in "&Disk" marks an access key; a file
  // a&b.bmp shows as "&Disk: a&&b.bmp".
  view_.SetButtonText(CmdDisk, "&Disk: " + ShownAsItIs(choice_.TargetFile));
}

void MainWindowPresenter::SetPrinter(const std::optional<PrinterChoice>& printer) {
  choice_.Printer = printer;
  UpdatePrinterButton();
}

void MainWindowPresenter::UpdatePrinterButton() {
  const std::optional<PrinterChoice>& printer = choice_.Printer;
  view_.SetButtonEnabled(CmdPrinter, printer.has_value());
  if (!printer) {
    // Only a change of destination goes through SetDestination; choice_ changes in memory and
    // nothing is stored.
    const Destination inForce = DestinationInForce(choice_);
    if (inForce != choice_.Destination) SetDestination(inForce);
    view_.SetButtonText(CmdPrinter, "No printer");
  } else if (printer->Copies <= 1) {
    view_.SetButtonText(CmdPrinter, "Print to \"" + printer->Name + "\"");
  } else {
    // Three copies to a printer named Laser read "Print 3 pages to Laser"; 0 or 1 copy takes the
    // quoted form above.
    view_.SetButtonText(CmdPrinter,
                        "Print " + std::to_string(printer->Copies) + " pages to " + printer->Name);
  }
}

void MainWindowPresenter::Close() {
  view_.Close();
}

void MainWindowPresenter::ShowStatus(const std::string& text) {
  // The empty reason clears a tip left by an earlier status.
  ShowStatusWithReason(text, {});
}

void MainWindowPresenter::ShowStatusWithReason(const std::string& text, const std::string& reason) {
  view_.ShowStatus(text);
  // A reason belongs to its own status alone.
  view_.SetStatusTip(reason);
}

void MainWindowPresenter::SetProgress(int position) {
  view_.SetProgress(position);
}

void MainWindowPresenter::SetReceiving(bool on) {
  // The printer button's enabling follows the printer choice alone.
  view_.SetButtonEnabled(CmdDisk, !on);
  view_.SetButtonEnabled(CmdClipboard, !on);
  view_.SetFileMenuEnabled(!on);
  view_.SetTitle(on ? "Kavrel32 [Receiving]" : "Kavrel32");
}

}  // namespace kavrel
