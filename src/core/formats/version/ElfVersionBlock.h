// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/version/ExecutableFile.h"

namespace kavrel {

// The section our own program carries its version block in; tools/version-block puts it there.
inline constexpr std::string_view kVersionSectionName = ".kavrel.version";

// The contents of that section of a little-endian ELF64 file. Throws SystemError ENODATA when the
// file has no such section, ENOEXEC when it is another ELF class or its section headers point
// outside the file.
std::vector<std::uint8_t> ReadElfVersionBlock(ExecutableFile& file);

}  // namespace kavrel
