// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formats/version/VersionBlock.h"

namespace kavrel {

// A program file's version block, read once: a Windows PE file's version resource, or the
// block our own ELF program carries in a section of its own. Queries never touch the file.
class VersionResource {
 public:
  // An empty name means the program's own file. Throws SystemError: the system's code when the
  // file cannot be read, ENOEXEC when it is neither a PE nor an ELF64 file or is cut short,
  // ENODATA when it has no version block or the block has no fixed information, EINVAL when
  // the block is malformed.
  explicit VersionResource(const std::string& fileName);

  // The entry under "StringFileInfo\080904E4\" as UTF-8, or the flag words for "flags" in any
  // letter case; empty when the entry does not exist.
  std::string GetVersionString(const std::string& name) const;
  std::string GetFlagsText() const;

  std::span<const std::uint8_t> VersionData() const { return versionData_; }
  std::uint16_t FileVersionMajor() const { return fileVersionMajor_; }
  std::uint16_t FileVersionMinor() const { return fileVersionMinor_; }
  std::uint16_t FileVersionRelease() const { return fileVersionRelease_; }
  std::uint16_t FileVersionBuild() const { return fileVersionBuild_; }
  // dwFileFlags AND dwFileFlagsMask.
  std::uint32_t FileFlags() const { return fileFlags_; }
  // dwFileDateMS:dwFileDateLS.
  std::uint64_t FileDate() const { return fileDate_; }

 private:
  std::vector<std::uint8_t> versionData_;
  VersionBlock root_;
  std::uint16_t fileVersionMajor_ = 0;
  std::uint16_t fileVersionMinor_ = 0;
  std::uint16_t fileVersionRelease_ = 0;
  std::uint16_t fileVersionBuild_ = 0;
  std::uint32_t fileFlags_ = 0;
  std::uint64_t fileDate_ = 0;
};

}  // namespace kavrel
