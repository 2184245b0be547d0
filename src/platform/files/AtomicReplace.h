// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace kavrel {

// Replaces the file with exactly these bytes: they go to a new file beside it, are flushed to
// disk, and only then is the new file renamed over the old one, so a reader, a full disk or a
// crash meets the old file or the new one, never a part. The new file is created with the
// given mode, less the umask. On failure nothing of the new file remains, the old one is
// untouched, and the first error is returned.
std::error_code AtomicReplace(const std::filesystem::path& file,
                              std::span<const std::uint8_t> bytes, mode_t mode);

}  // namespace kavrel
