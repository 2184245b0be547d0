// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "delivery/DeliveryChoice.h"

namespace kavrel {

class RawPrinter;

// The job name the print system shows for every hardcopy.
inline constexpr std::string_view kPrintJobTitle = "Kavrel Hardcopy";

// Sends the bytes unchanged to the chosen printer as one raw job, printed as many times as
// chosen (at least once). Throws KavrelError for a printer that cannot be found or a print
// system that does not answer, SystemError with its own words for any other failure.
void PrintHardcopy(RawPrinter& printer, const PrinterChoice& choice,
                   std::span<const std::uint8_t> bytes);

}  // namespace kavrel
