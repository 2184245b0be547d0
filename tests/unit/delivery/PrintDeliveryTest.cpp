// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "FakePrinter.h"
#include "delivery/PrintDelivery.h"

namespace kavrel::testing {
namespace {

// Tests PrintHardcopy, which sends the received bytes to the chosen printer as one raw job through
// the interface that FakePrinter implements. FakePrinter records each job and plays back a set
// outcome. Print returns "printed" on success or the thrown exception's text, so each case
// compares against a single string.
std::string Print(FakePrinter& printer, const PrinterChoice& choice,
                  const std::vector<std::uint8_t>& data) {
  try {
    PrintHardcopy(printer, choice, data);
    return "printed";
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

TEST(PrintDeliveryTest, TheBytesGoUnchangedAsOneRawJobPrintedAtLeastOnce) {
  const std::vector<std::uint8_t> data = {'B', 'M', 0, 0x1B, 'E', 0xFF};
  // Copies follow the choice when it is positive; -2 becomes a single copy.
  for (const auto& [chosen, copies] : {std::pair{1, 1}, {3, 3}, {-2, 1}}) {
    FakePrinter printer;
    EXPECT_EQ(Print(printer, {"Lab printer", chosen}, data), "printed");
    ASSERT_EQ(printer.jobs.size(), 1u);
    EXPECT_EQ(printer.jobs[0].Printer, "Lab printer");
    EXPECT_EQ(printer.jobs[0].Title, "Kavrel Hardcopy");
    EXPECT_EQ(printer.jobs[0].Copies, copies) << "chosen " << chosen;
    EXPECT_EQ(printer.jobs[0].Bytes, data);
  }
}

TEST(PrintDeliveryTest, FailuresAreToldInThePrintSystemsWords) {
  struct Case {
    PrintOutcome outcome;
    std::string message;
  };
  // A Failed outcome with a code and text quotes both. With code 0 and no text, the message is
  // generic.
  const Case cases[] = {
      {{PrintOutcome::NoSuchPrinter, 0, {}}, "Could not open printer Lab"},
      {{PrintOutcome::NoAnswer, 0, {}}, "The print system does not answer"},
      {{PrintOutcome::Failed, 5, "Input/output error"},
       "System Error.  Code: 5. Input/output error"},
      {{PrintOutcome::Failed, 0, {}}, "A call to an OS function failed"},
  };
  for (const Case& c : cases) {
    FakePrinter printer;
    printer.outcome = c.outcome;
    EXPECT_EQ(Print(printer, {"Lab", 1}, std::vector<std::uint8_t>(4, 'x')), c.message);
  }
}

}  // namespace
}  // namespace kavrel::testing
