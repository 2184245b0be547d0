// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "MainWindowPresenter.h"

#include "CommandId.h"
#include "DestinationInForce.h"
#include "FileSeries.h"

namespace kavrel {

MainWindowPresenter::MainWindowPresenter(MainWindowState& state, MainWindowView& view)
    : state_(state), view_(view) {}

// The check marks follow the three destinations, so at most one is checked; an unknown value
// clears all three.
void MainWindowPresenter::SetDestination(std::uint8_t destination) {
  state_.Destination = destination;
  view_.SetButtonChecked(CmdClipboard, destination == DestClipboard);
  view_.SetButtonChecked(CmdDisk, destination == DestDisk);
  view_.SetButtonChecked(CmdPrinter, destination == DestPrinter);
}

void MainWindowPresenter::SetTargetFile(const std::string& name) {
  state_.TargetFile = name;
  // The erase command is enabled only when the file name holds a series placeholder.
  view_.SetMenuItemEnabled(CmdEraseFileSeries, HasSeriesPlaceholder(state_.TargetFile));
  view_.SetButtonText(CmdDisk, "&Disk: " + state_.TargetFile);
}

// With no pages the printer button is disabled, and a printer destination moves to disk through
// SetDestination, updating the check marks without saving. One page, or a negative count, gives
// the quoted name; three pages give "Print 3 pages to" and the name.
void MainWindowPresenter::UpdatePrinterButton() {
  view_.SetButtonEnabled(CmdPrinter, state_.Pages != 0);
  if (state_.Pages == 0) {
    const std::uint8_t inForce = DestinationInForce(state_.Destination, state_.Pages);
    if (inForce != state_.Destination) SetDestination(inForce);
    view_.SetButtonText(CmdPrinter, "No printer");
  } else if (state_.Pages <= 1) {
    view_.SetButtonText(CmdPrinter, "Print to \"" + state_.PrinterName + "\"");
  } else {
    view_.SetButtonText(
        CmdPrinter, "Print " + std::to_string(state_.Pages) + " pages to " + state_.PrinterName);
  }
}

void MainWindowPresenter::Close() {
  view_.Close();
}

void MainWindowPresenter::ShowStatus(const std::string& text) {
  view_.ShowStatus(text);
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
