// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>

namespace kavrel {

// Replaces the file with exactly these bytes, the way a user expects a save to behave:
// - the bytes go to a temporary file of ours in the same folder, are flushed to disk, and
//   only then is it renamed over the old file, so a reader, a full disk or a crash meets the
//   old file or the new one, never a part;
// - a symbolic link stays a link: the file it points to is the one replaced, where the
//   kernel would follow the link (see TargetEntry); another is refused (EACCES);
// - only a regular file is replaced: a pipe, a device or a socket is refused
//   (NotRegularFile);
// - a file the user may not write is refused with the error a direct create would give;
// - the new file keeps the old one's mode, and its owner and group where the system lets
//   us; a file that did not exist gets the given mode, less the umask;
// - a folder that takes no new file, holding a file of the user's own that may be written,
//   gets the file written in place (truncated, written, flushed): the one case that is not
//   atomic. Another user's file there is refused (EACCES): they could read the bytes.
// Temporaries that a crash left in that folder are removed first. On failure nothing of the
// temporary remains, the old file is untouched (in place: as far as the write got), and the
// first error is returned.
std::error_code AtomicReplace(const std::filesystem::path& file,
                              std::span<const std::uint8_t> bytes, mode_t mode);

// Removes the temporaries of AtomicReplace older than a minute from the folder: what a
// process killed between its write and its rename left behind. Younger ones may belong to a
// save in progress.
void RemoveStaleTemporaries(const std::filesystem::path& folder);

}  // namespace kavrel
