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
// itself) and returns the status line's text, which counts the bytes received, also when a
// file of another size was written. Throws KavrelError when the file cannot be written;
// whatever was there stays.
std::string WriteHardcopyFile(FileWriter& files, const std::string& target,
                              std::span<const std::uint8_t> file, std::size_t received);

}  // namespace kavrel
