// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "formats/regedit4/RegDocument.h"

namespace kavrel {

// The file as it is now; empty when it is missing or cannot be read (a folder, say).
std::optional<RegDocument> ReadRegFile(const std::filesystem::path& file);

// Reads the file, applies the change and, when the change says it changed something, replaces
// the file atomically with mode 0600. Runs under an advisory lock on the file's folder, so
// two writers never interleave; readers need none, as the file is only ever replaced whole.
// A missing file starts empty. Returns the document now on disk, or empty when the file
// could not be read or written, in which case the file is as it was.
std::optional<RegDocument> ChangeRegFile(const std::filesystem::path& file,
                                         const std::function<bool(RegDocument&)>& change);

}  // namespace kavrel
