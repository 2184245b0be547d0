// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/ExecutableFile.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "base/LittleEndian.h"
#include "base/SystemError.h"

namespace kavrel {

// The status is checked before opening, so a missing file reports the system's own code; the size
// read here is the bound every Read tests against.
ExecutableFile::ExecutableFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) throw SystemError(error.value());
  // A folder opens as a stream on Linux and fails only at the first read.
  if (fs::is_directory(status)) throw SystemError(EISDIR);
  size_ = fs::file_size(path, error);
  if (error) throw SystemError(error.value());
  // Cleared so that only a code set by this open is reported; EACCES is used when the open leaves
  // errno at zero.
  errno = 0;
  stream_.open(path, std::ios::binary);
  if (!stream_) throw SystemError(errno != 0 ? errno : EACCES);
}

std::vector<std::uint8_t> ExecutableFile::Read(std::uint64_t offset, std::uint64_t length) {
  // Written with a subtraction so that offset plus length cannot overflow.
  if (offset > size_ || length > size_ - offset) throw SystemError(ENOEXEC);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  // Clears eof and fail flags left by an earlier read so that seekg and read work again.
  stream_.clear();
  stream_.seekg(static_cast<std::streamoff>(offset));
  // std::ifstream reads chars; the bytes are the same octets.
  stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
  // A short read, such as from a file that shrank after opening, throws EIO.
  if (!stream_) throw SystemError(EIO);
  return bytes;
}

namespace {

template <typename Field>
Field Required(const std::optional<Field>& value) {
  if (!value) throw SystemError(ENOEXEC);
  return *value;
}

}  // namespace

std::uint16_t ExecutableField16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return Required(ReadLittleEndian16(bytes, offset));
}

std::uint32_t ExecutableField32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return Required(ReadLittleEndian32(bytes, offset));
}

std::uint64_t ExecutableField64(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return Required(ReadLittleEndian64(bytes, offset));
}

}  // namespace kavrel
