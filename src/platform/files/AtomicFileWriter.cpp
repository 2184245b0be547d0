// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/AtomicFileWriter.h"

#include "platform/files/AtomicReplace.h"

namespace kavrel {

std::error_code AtomicFileWriter::WriteWhole(const std::string& path,
                                             std::span<const std::uint8_t> bytes) {
  // A hardcopy is readable by whoever the user's umask lets read it.
  return AtomicReplace(path, bytes, 0666);
}

}  // namespace kavrel
