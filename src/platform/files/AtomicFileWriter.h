// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "ports/FileWriter.h"

namespace kavrel {

// Writes to a new file beside the target and renames it over the target only once every
// byte is on disk, so a full disk or an I/O error never leaves half a hardcopy behind.
class AtomicFileWriter final : public FileWriter {
 public:
  std::error_code WriteWhole(const std::string& path, std::span<const std::uint8_t> bytes) override;
};

}  // namespace kavrel
