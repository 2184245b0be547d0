// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <vector>

#include "formats/version/ExecutableFile.h"

namespace kavrel {

// Kept for Windows builds and files; on Linux the program reads its ELF block instead.
// The bytes of a Windows PE file's (PE32 or PE32+) version resource: type 16, name 1, its
// first language, as the system's own reader picks it. Throws SystemError ENODATA when the file
// has none, ENOEXEC when its headers or resource directory point outside the file.
std::vector<std::uint8_t> ReadPeVersionBlock(ExecutableFile& file);

}  // namespace kavrel
