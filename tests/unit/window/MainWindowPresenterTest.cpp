// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "FakeMainWindowView.h"
#include "window/CommandId.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

TEST(MainWindowPresenterTest, PrinterButtonFollowsThePrinterChoice) {
  struct Case {
    std::uint8_t destination;
    std::int32_t pages;
    std::string label;
    bool enabled;
    std::uint8_t destinationAfter;
  };
  const Case cases[] = {
      {DestPrinter, 0, "No printer", false, DestDisk},
      {DestClipboard, 0, "No printer", false, DestClipboard},
      {DestPrinter, 1, "Print to \"Lab Printer\"", true, DestPrinter},
      {DestDisk, 3, "Print 3 pages to Lab Printer", true, DestDisk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeMainWindowView window;
    DeliveryChoice choice;
    MainWindowPresenter presenter(choice, window);
    presenter.ShowChoice({c.destination, "TekTemp.BMP", {"Lab Printer", c.pages}});
    EXPECT_EQ(window.buttonText[CmdPrinter], c.label);
    EXPECT_EQ(window.buttonEnabled[CmdPrinter], c.enabled);
    EXPECT_EQ(choice.Destination, c.destinationAfter);
    EXPECT_EQ(window.checked[CmdPrinter], c.destinationAfter == DestPrinter);
    EXPECT_EQ(window.checked[CmdDisk], c.destinationAfter == DestDisk);
    EXPECT_EQ(window.checked[CmdClipboard], c.destinationAfter == DestClipboard);
  }
}

TEST(MainWindowPresenterTest, OnlyAPlaceholderInTheFileNameEnablesEraseFileSeries) {
  struct Case {
    std::string target;
    bool enabled;
    std::string shown;
  };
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
  presenter.ShowChoice({DestDisk, "TekTemp.BMP", {"Lab", 1}});
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    presenter.SetReceiving(on);
    EXPECT_EQ(window.title, on ? "Kavrel32 [Receiving]" : "Kavrel32");
    EXPECT_EQ(window.buttonEnabled[CmdDisk], !on);
    EXPECT_EQ(window.buttonEnabled[CmdClipboard], !on);
    EXPECT_EQ(window.fileMenuEnabled, !on);
    EXPECT_TRUE(window.buttonEnabled[CmdPrinter]);
  }
}

}  // namespace
}  // namespace kavrel::testing
