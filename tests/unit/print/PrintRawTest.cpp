// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "FakeSpooler.h"
#include "print/PrintRaw.h"

namespace kavrel::testing {
namespace {

using Stages = std::vector<std::string>;

// These are the spooler calls of a job that succeeds, in order; the failure cases below are
// subsets of this list.
const Stages kAllStages = {"open",     "start document", "start page", "write",
                           "end page", "end document",   "close"};

// Nothing when the job went through.
std::optional<std::string> PrintFailure(FakeSpooler& spooler,
                                        const std::vector<std::uint8_t>& data) {
  // A successful job must also report every byte as written.
  try {
    EXPECT_EQ(PrintRaw(spooler, "Lab", 1, data), data.size());
    return std::nullopt;
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

TEST(PrintRawTest, TheBytesGoUnchangedInOneWriteOfOneRawJob) {
  const std::vector<std::uint8_t> data = {'B', 'M', 0, 0x1B, 'E', 0xFF};
  // Each pair gives pages and the expected copies: a count below one becomes a single copy.
  for (const auto& [pages, copies] : {std::pair{1, 1}, {3, 3}, {0, 1}, {-2, 1}}) {
    FakeSpooler spooler;
    EXPECT_EQ(PrintRaw(spooler, "Lab printer", pages, data), data.size());
    EXPECT_EQ(spooler.stages, kAllStages);
    EXPECT_EQ(spooler.printer, "Lab printer");
    EXPECT_EQ(spooler.documentName, "Kavrel Hardcopy");
    EXPECT_EQ(spooler.copies, copies) << "pages " << pages;
    EXPECT_EQ(spooler.writes, std::vector<std::vector<std::uint8_t>>{data});
  }
}

TEST(PrintRawTest, AFailedStageEndsWhatWasStartedInnermostFirst) {
  struct Case {
    std::string failing;
    PrinterOpening refusal;
    std::optional<std::size_t> taken;
    Stages stages;
    std::string message;
  };
  // The message the fake's failures produce, with the system text for code 5.
  const std::string systemError = "System Error.  Code: 5. Input/output error";
  // Once a stage fails, what was started is ended in reverse. A failing start page ends the
  // document and closes the printer, with no end page. A failed write or end page still runs every
  // stage. Writing 3 of 4 bytes is an error of its own after all stages, and a refused open gives
  // a message that depends on the kind of refusal.
  const Case cases[] = {
      {"open", PrinterOpening::NoSuchPrinter, {}, {"open"}, "Could not open printer Lab"},
      {"open", PrinterOpening::SpoolerUnreachable, {}, {"open"}, systemError},
      {"start document", {}, {}, {"open", "start document", "close"}, systemError},
      {"start page",
       {},
       {},
       {"open", "start document", "start page", "end document", "close"},
       systemError},
      {"write", {}, {}, kAllStages, systemError},
      {"end page", {}, {}, kAllStages, systemError},
      {"", {}, 3, kAllStages, "Incorrect number of bytes written to printer"},
  };
  for (const Case& c : cases) {
    // Labels each case in the failure output, and the short write has no failing stage.
    SCOPED_TRACE(c.failing.empty() ? "short write" : c.failing);
    FakeSpooler spooler;
    spooler.failing = c.failing;
    spooler.refusal = c.refusal;
    spooler.taken = c.taken;
    EXPECT_EQ(PrintFailure(spooler, std::vector<std::uint8_t>(4, 'x')), c.message);
    EXPECT_EQ(spooler.stages, c.stages);
  }
}

}  // namespace
}  // namespace kavrel::testing
