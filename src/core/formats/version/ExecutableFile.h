// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace kavrel {

// A program file read piece by piece: only the headers on the way to the version block are
// read, never the whole file.
class ExecutableFile {
 public:
  // Throws SystemError with the system's code when the file cannot be opened.
  explicit ExecutableFile(const std::string& path);

  std::uint64_t Size() const { return size_; }

  // Throws SystemError ENOEXEC when the range reaches beyond the end of the file: its headers
  // point past it, so it is cut short or not what it claims to be.
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::uint64_t length);

 private:
  std::ifstream stream_;
  std::uint64_t size_ = 0;
};

// A header field of an executable; throws SystemError ENOEXEC when it lies beyond the bytes.
std::uint16_t ExecutableField16(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint32_t ExecutableField32(std::span<const std::uint8_t> bytes, std::size_t offset);
std::uint64_t ExecutableField64(std::span<const std::uint8_t> bytes, std::size_t offset);

}  // namespace kavrel
