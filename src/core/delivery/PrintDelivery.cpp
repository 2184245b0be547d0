// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/PrintDelivery.h"

#include <algorithm>

#include "base/SystemError.h"
#include "ports/RawPrinter.h"

namespace kavrel {

void PrintHardcopy(RawPrinter& printer, const PrinterChoice& choice,
                   std::span<const std::uint8_t> bytes) {
  // A copy count of 0 or below is sent as 1. The bytes go through as a span, with no copy made
  // here.
  const PrintOutcome outcome =
      printer.Submit({choice.Name, std::string(kPrintJobTitle), std::max(choice.Copies, 1), bytes});
  // Every outcome either returns or throws. Only Failed carries the print system's own code and
  // text.
  switch (outcome.Is) {
    case PrintOutcome::Printed:
      return;
    case PrintOutcome::NoSuchPrinter:
      throw KavrelError("Could not open printer " + choice.Name);
    case PrintOutcome::NoAnswer:
      throw KavrelError("The print system does not answer");
    case PrintOutcome::Failed:
      throw SystemError(outcome.Code, outcome.Text);
  }
}

}  // namespace kavrel
