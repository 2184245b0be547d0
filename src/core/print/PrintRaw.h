// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "ports/Spooler.h"

namespace kavrel {

// Sends the bytes unchanged to the named printer as one raw job of one page, "Kavrel Hardcopy",
// printed `copies` times (at least once). Returns the count of bytes written, which is always
// all of them: failures are thrown, KavrelError for a printer that cannot be opened or a short
// write, SystemError with the print system's own words for any other stage.
std::size_t PrintRaw(Spooler& spooler, const std::string& printerName, std::int32_t copies,
                     std::span<const std::uint8_t> data);

}  // namespace kavrel
