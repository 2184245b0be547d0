// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/version/VersionResource.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

#include "base/SystemError.h"
#include "base/Utf16Text.h"
#include "formats/version/ElfVersionBlock.h"
#include "formats/version/ExecutableFile.h"
#include "formats/version/FixedFileInfo.h"
#include "formats/version/PeVersionBlock.h"

namespace kavrel {
namespace {

// Only this translation is ever asked for; the block's translation table is not consulted.
constexpr std::u16string_view kStringPrefix = u"StringFileInfo\\080904E4\\";
// Matched against the whole requested name in any ASCII letter case, so "FLAGS" gives the flag
// words and "flag" does not.
constexpr std::string_view kFlagsName = "flags";
constexpr std::string_view kSeparator = ", ";

// Pairs one dwFileFlags bit with the word that GetFlagsText writes for it.
struct FlagWord {
  std::uint32_t Bit;
  std::string_view Word;
};
// The order of the words, not of the bits.
constexpr std::array<FlagWord, 6> kFlagWords = {{
    {0x01, "Debug"},
    {0x10, "Inferred"},
    {0x04, "Patched"},
    {0x02, "Pre-release"},
    {0x08, "Private build"},
    {0x20, "Special build"},
}};

// Picks the reader by the file's first bytes: "MZ" means PE, and 0x7F "ELF" means ELF. A file
// shorter than two bytes, or one that starts with anything else, gets ENOEXEC.
std::vector<std::uint8_t> ReadVersionBlock(const std::string& path) {
  ExecutableFile file(path);
  // Asks for at most four bytes and never past the end, so a file of three bytes starting "MZ"
  // still goes to the PE reader.
  const auto magic = file.Read(0, std::min<std::uint64_t>(file.Size(), 4));
  if (magic.size() >= 2 && magic[0] == 'M' && magic[1] == 'Z') return ReadPeVersionBlock(file);
  if (magic.size() == 4 && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L' &&
      magic[3] == 'F') {
    return ReadElfVersionBlock(file);
  }
  throw SystemError(ENOEXEC);
}

// Folds only A to Z. The four-iterator std::equal returns false when the lengths differ, so "flag"
// never equals "flags".
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const auto fold = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&fold](char x, char y) { return fold(x) == fold(y); });
}

}  // namespace

VersionResource::VersionResource(const std::string& fileName)
    : versionData_(ReadVersionBlock(fileName.empty() ? "/proc/self/exe" : fileName)) {
  // A tree that does not parse gives EINVAL before the fixed information is looked at. root_ is
  // set only after both checks pass.
  auto root = VersionBlock::Parse(versionData_);
  if (!root) throw SystemError(EINVAL);
  const auto fixed = FixedFileInfo::Read(root->Value);
  if (!fixed) throw SystemError(ENODATA);
  root_ = std::move(*root);
  // Each 32-bit word holds two 16-bit parts. For example, FileVersionMS 0x00020005 and
  // FileVersionLS 0x00010003 give 2.5.1.3.
  fileVersionMajor_ = static_cast<std::uint16_t>(fixed->FileVersionMS >> 16);
  fileVersionMinor_ = static_cast<std::uint16_t>(fixed->FileVersionMS);
  fileVersionRelease_ = static_cast<std::uint16_t>(fixed->FileVersionLS >> 16);
  fileVersionBuild_ = static_cast<std::uint16_t>(fixed->FileVersionLS);
  // Only bits the mask marks as valid are kept. Flags 0x03 with mask 0x01 give 0x01, which is
  // shown as "Debug".
  fileFlags_ = fixed->FileFlags & fixed->FileFlagsMask;
  fileDate_ = (std::uint64_t{fixed->FileDateMS} << 32) | fixed->FileDateLS;
}

std::string VersionResource::GetVersionString(const std::string& name) const {
  // This is tested before the string table, so a string entry that is itself named "flags" can
  // never be returned.
  if (EqualsIgnoringAsciiCase(name, kFlagsName)) return GetFlagsText();
  const auto key = Utf16FromUtf8(name);
  // A name that does not convert to UTF-16 answers like a missing entry.
  if (!key) return "";
  // For example, "FileVersion" becomes StringFileInfo\080904E4\FileVersion, and Find matches it in
  // any ASCII letter case.
  const VersionBlock* entry = root_.Find(std::u16string(kStringPrefix) + *key);
  return entry ? Utf8FromUtf16(entry->Text()) : "";
}

// Words come in table order, joined by ", ". For example, 0x03 gives "Debug, Pre-release", and no
// bits set gives an empty string.
std::string VersionResource::GetFlagsText() const {
  std::string text;
  for (const FlagWord& flag : kFlagWords) {
    if ((fileFlags_ & flag.Bit) == 0) continue;
    if (!text.empty()) text += kSeparator;
    text += flag.Word;
  }
  return text;
}

}  // namespace kavrel
