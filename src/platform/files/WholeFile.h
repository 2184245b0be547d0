// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>
#include <string>

namespace kavrel {

// The whole text of a regular file; empty for a missing file. Throws SystemError when it is
// there but cannot be read (a folder, say).
std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace kavrel
