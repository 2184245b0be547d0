// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <filesystem>
#include <functional>

#include "formats/regedit4/RegDocument.h"

namespace kavrel {

// The file as it is now; an empty document when there is no file. Throws SystemError when it
// is there but cannot be read (a folder, say).
RegDocument ReadRegFile(const std::filesystem::path& file);

// Reads the file, applies the change and replaces the file atomically with mode 0600. Runs
// under an advisory lock on the file's folder, so two writers never interleave; readers need
// none, as the file is only ever replaced whole. A missing file starts empty. Returns the
// document now on disk; throws SystemError when the file could not be read or written, in
// which case it is as it was.
RegDocument ChangeRegFile(const std::filesystem::path& file,
                          const std::function<void(RegDocument&)>& change);

}  // namespace kavrel
