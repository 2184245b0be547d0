// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/settings/RegFile.h"

#include <sys/stat.h>

#include <string>
#include <system_error>
#include <utility>

#include "base/LittleEndian.h"
#include "base/SystemError.h"
#include "platform/settings/RegFileAccess.h"

namespace kavrel {
namespace {

constexpr std::string_view kProgramKey = "HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32";
// The ports' key lies under the program key, so both stay in the same branch of the file.
constexpr std::string_view kPortsKey = "HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports";

std::string_view KeyOf(SettingsSection section) {
  // Every section other than Program maps to the ports key.
  return section == SettingsSection::Program ? kProgramKey : kPortsKey;
}

// A REG_SZ is a text up to its terminating NUL, a 4-byte REG_DWORD a number; any other value
// is its bytes.
StoredValue ValueOf(const RegValue& stated) {
  const std::vector<std::uint8_t>& bytes = stated.Bytes;
  if (stated.Type == REG_SZ) {
    // Only one trailing NUL is dropped, and an earlier NUL stays in the text. For example, bytes
    // "ab\0" and "ab" both read as "ab".
    const std::size_t length =
        !bytes.empty() && bytes.back() == 0 ? bytes.size() - 1 : bytes.size();
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  }
  // A REG_DWORD of any other length falls through and is kept as bytes, so Stated writes it back
  // as REG_BINARY.
  if (stated.Type == REG_DWORD && bytes.size() == 4) {
    // The size check guarantees the read succeeds. For example, 01 00 00 00 reads as 1 and FF FF
    // FF FF as -1.
    return static_cast<std::int32_t>(*ReadLittleEndian32(bytes, 0));
  }
  return bytes;
}

RegValue Stated(const std::string& name, const StoredValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    // The NUL is written back so that ValueOf's trimming yields the same text again.
    bytes.push_back(0);
    return {name, REG_SZ, std::move(bytes)};
  }
  if (const auto* number = std::get_if<std::int32_t>(&value)) {
    std::vector<std::uint8_t> bytes;
    AppendLittleEndian32(bytes, static_cast<std::uint32_t>(*number));
    return {name, REG_DWORD, std::move(bytes)};
  }
  // Every value that is neither text nor a number is written as REG_BINARY, whatever type it was
  // read with.
  return {name, REG_BINARY, std::get<std::vector<std::uint8_t>>(value)};
}

StoredValues ValuesOf(const RegDocument& document, std::string_view key) {
  StoredValues values;
  // Where a value is stated twice, the last statement counts, as on import.
  for (const RegValue& stated : document.Values(key)) values[stated.Name] = ValueOf(stated);
  return values;
}

StoredSettings SettingsOf(const RegDocument& document) {
  return {ValuesOf(document, kProgramKey), ValuesOf(document, kPortsKey)};
}

void Apply(const ValueChange& change, RegDocument& document) {
  const std::string_view key = KeyOf(change.Section);
  // An empty value means the change deletes the name from its key.
  if (change.Value) {
    document.SetValue(key, Stated(change.Name, *change.Value));
  } else {
    document.DeleteValue(key, change.Name);
  }
}

}  // namespace

bool RegFile::Version::operator==(const Version& other) const {
  // Device and inode catch a file replaced whole, even when its size and its time to the
  // nanosecond match the old one.
  return Device == other.Device && Inode == other.Inode && Size == other.Size &&
         Modified.tv_sec == other.Modified.tv_sec && Modified.tv_nsec == other.Modified.tv_nsec;
}

RegFile::RegFile(std::filesystem::path file) : file_(std::move(file)) {}

std::optional<RegFile::Version> RegFile::VersionOnDisk() const {
  struct stat status {};
  // A missing file has no version, so each Read of it parses again.
  if (::stat(file_.c_str(), &status) != 0) return std::nullopt;
  return Version{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

StoredSettings RegFile::Read() {
  const std::optional<Version> onDisk = VersionOnDisk();
  // The cache is used only when a version exists and equals the one recorded at the last parse or
  // write.
  if (onDisk && onDisk == readVersion_) return read_;
  try {
    read_ = SettingsOf(ReadRegFile(file_));
  } catch (const SystemError&) {
    // An unreadable file reads as empty settings. That result is cached under its version until
    // the file changes.
    read_ = {};
  }
  // The version is taken before the parse. If the file is replaced during the parse, it therefore
  // looks changed on the next Read and is parsed again.
  readVersion_ = onDisk;
  return read_;
}

void RegFile::Write(std::span<const ValueChange> changes) {
  // While frozen, the changes are dropped without touching the file or the cache.
  if (frozen_) return;
  if (file_.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made fails the change below
    std::filesystem::create_directories(file_.parent_path(), ignored);
  }
  const RegDocument written = ChangeRegFile(file_, [&](RegDocument& document) {
    for (const ValueChange& change : changes) Apply(change, document);
  });
  // The cache is filled from the document that was just written, without reading the file back. If
  // ChangeRegFile throws, the cache and its version stay as they were.
  read_ = SettingsOf(written);
  readVersion_ = VersionOnDisk();
}

}  // namespace kavrel
