// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "FakeMainWindowView.h"
#include "window/CommandId.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

// Each case builds a fresh view, choice and presenter, so the destination left by one case cannot
// carry into the next; a pages count of 0 stands for no printer at all.
TEST(MainWindowPresenterTest, PrinterButtonFollowsThePrinterChoice) {
  struct Case {
    Destination destination;
    std::int32_t pages;
    std::string label;
    bool enabled;
    Destination destinationAfter;
  };
  // Choosing the printer when none exists falls back to Disk, while a Clipboard choice is kept as
  // it is; the last two cases show that one page gives a quoted printer name and several pages
  // give a count with the name unquoted.
  const Case cases[] = {
      {Destination::Printer, 0, "No printer", false, Destination::Disk},
      {Destination::Clipboard, 0, "No printer", false, Destination::Clipboard},
      {Destination::Printer, 1, "Print to \"Lab Printer\"", true, Destination::Printer},
      {Destination::Disk, 3, "Print 3 pages to Lab Printer", true, Destination::Disk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeMainWindowView window;
    DeliveryChoice choice;
    MainWindowPresenter presenter(choice, window);
    std::optional<PrinterChoice> printer;
    if (c.pages != 0) printer = PrinterChoice{"Lab Printer", c.pages};
    presenter.ShowChoice({c.destination, "TekTemp.BMP", printer});
    EXPECT_EQ(window.buttonText[CmdPrinter], c.label);
    EXPECT_EQ(window.buttonEnabled[CmdPrinter], c.enabled);
    // The three destination buttons act as one group: only the button matching the destination the
    // choice ends up with is checked.
    EXPECT_EQ(choice.Destination, c.destinationAfter);
    EXPECT_EQ(window.checked[CmdPrinter], c.destinationAfter == Destination::Printer);
    EXPECT_EQ(window.checked[CmdDisk], c.destinationAfter == Destination::Disk);
    EXPECT_EQ(window.checked[CmdClipboard], c.destinationAfter == Destination::Clipboard);
  }
}

// One presenter is reused for all cases, so each SetTargetFile call must fully replace what the
// one before it set.
TEST(MainWindowPresenterTest, OnlyAPlaceholderInTheFileNameEnablesEraseFileSeries) {
  struct Case {
    std::string target;
    bool enabled;
    std::string shown;
  };
  // Only "##" in the last path component enables the command; a "##" in a directory name or a
  // single '#' does not. Each '&' in the path is doubled when shown, e.g. "/home/R&D/&Tek.bmp"
  // becomes "/home/R&&D/&&Tek.bmp", while the label's own "&Disk" stays single.
  const Case cases[] = {
      {"/home/lab/Tek##.bmp", true, "/home/lab/Tek##.bmp"},
      {"Tek##.bmp", true, "Tek##.bmp"},
      {"/home/lab##/Tek.bmp", false, "/home/lab##/Tek.bmp"},
      {"/home/lab/Tek#.bmp", false, "/home/lab/Tek#.bmp"},
      {"/home/R&D/&Tek.bmp", false, "/home/R&&D/&&Tek.bmp"},
  };
  FakeMainWindowView window;
  DeliveryChoice choice;
  MainWindowPresenter presenter(choice, window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    presenter.SetTargetFile(c.target);
    EXPECT_EQ(window.menuEnabled[CmdEraseFileSeries], c.enabled);
    EXPECT_EQ(window.buttonText[CmdDisk], "&Disk: " + c.shown);
  }
}

TEST(MainWindowPresenterTest, ReceivingLocksDiskClipboardAndTheFileMenuButNotThePrinter) {
  FakeMainWindowView window;
  DeliveryChoice choice;
  MainWindowPresenter presenter(choice, window);
  // A printer is present, so the printer button starts enabled; the loop then checks that
  // switching receiving on and back off also restores the disk, clipboard and file menu.
  presenter.ShowChoice({Destination::Disk, "TekTemp.BMP", PrinterChoice{"Lab", 1}});
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    presenter.SetReceiving(on);
    EXPECT_EQ(window.title, on ? "Kavrel32 [Receiving]" : "Kavrel32");
    EXPECT_EQ(window.buttonEnabled[CmdDisk], !on);
    EXPECT_EQ(window.buttonEnabled[CmdClipboard], !on);
    EXPECT_EQ(window.fileMenuEnabled, !on);
    // The printer button stays enabled both while receiving and after it.
    EXPECT_TRUE(window.buttonEnabled[CmdPrinter]);
  }
}

}  // namespace
}  // namespace kavrel::testing
