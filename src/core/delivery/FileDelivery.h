// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kavrel {

class FileWriter;

// Writes the hardcopy as the target's next file (the next of its series, or the target
// itself) and returns the name written. Throws KavrelError when the series is full or the file
// cannot be written; whatever was there stays.
std::string WriteHardcopyFile(FileWriter& files, const std::string& target,
                              std::span<const std::uint8_t> file);

// The status line after a delivery to a file or a printer: the count received, also when a
// file of another size was written.
std::string BytesWrittenText(std::size_t received, const std::string& where);

}  // namespace kavrel
