// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "VersionDescription.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/LittleEndian.h"
#include "base/Utf16Text.h"
#include "formats/version/FixedFileInfo.h"

namespace kavrel {
namespace {

// Strips spaces, tabs and carriage returns from both ends, the last so that lines ending in CRLF
// parse; an all-blank text gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Reads a decimal number, or a hexadecimal one after "0x" or "0X", and accepts it only if the
// whole text is consumed and the value is at most limit. For example "0x1F" gives 31, while "",
// "12a" and "-1" give nothing, since from_chars takes no sign for an unsigned type.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t limit) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > limit) {
    return std::nullopt;
  }
  return value;
}

// "a.b.c.d" as the fixed information's two halves: a:b most significant, c:d least.
std::optional<std::pair<std::uint32_t, std::uint32_t>> Version(std::string_view text) {
  std::vector<std::uint64_t> parts;
  for (;;) {
    const auto dot = text.find('.');
    const auto part = Number(text.substr(0, dot), 0xFFFF);
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  if (parts.size() != 4) return std::nullopt;
  return std::pair{static_cast<std::uint32_t>((parts[0] << 16) | parts[1]),
                   static_cast<std::uint32_t>((parts[2] << 16) | parts[3])};
}

// One [Strings] section: its entries in file order, and Names to reject a name given twice within
// that section.
struct Table {
  std::uint16_t Language;
  std::uint16_t CodePage;
  std::vector<VersionBlock> Entries;
  std::set<std::string, std::less<>> Names;
};

// Reads the description line by line while tracking the current section. inFixed_ routes values to
// the fixed information; otherwise they go to the last [Strings] table. Block() assembles the
// result once the input is exhausted. Every error throws with the current line number.
class DescriptionParser {
 public:
  // Blank lines and lines starting with '#' after trimming are skipped. Any other line is either a
  // header or must contain '='. It is split at the first '=', so a value may itself contain '='.
  VersionBlock Parse(std::istream& text) {
    std::string line;
    while (std::getline(text, line)) {
      ++lineNumber_;
      const std::string_view content = Trimmed(line);
      if (content.empty() || content.front() == '#') continue;
      if (content.front() == '[') {
        StartSection(content);
      } else {
        const auto equals = content.find('=');
        if (equals == std::string_view::npos) Fail("expected \"Name = value\"");
        const std::string_view name = Trimmed(content.substr(0, equals));
        const std::string_view value = Trimmed(content.substr(equals + 1));
        if (name.empty()) Fail("the name is missing");
        if (inFixed_) {
          SetFixed(name, value);
        } else if (!tables_.empty()) {
          AddString(name, value);
        } else {
          Fail("a value outside any section");
        }
      }
    }
    return Block();
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw std::runtime_error("line " + std::to_string(lineNumber_) + ": " + message);
  }

  // The text between the brackets is trimmed, so "[ Fixed ]" is accepted as well.
  void StartSection(std::string_view header) {
    if (header.back() != ']') Fail("a section header ends with ]");
    const std::string_view inside = Trimmed(header.substr(1, header.size() - 2));
    if (inside == "Fixed") {
      if (fixedSeen_) Fail("a second [Fixed] section");
      fixedSeen_ = inFixed_ = true;
      return;
    }
    constexpr std::string_view kStrings = "Strings ";
    unsigned language = 0;
    unsigned codePage = 0;
    char extra = 0;
    // sscanf needs a NUL-terminated string, hence the copy; std::min keeps substr in range when
    // the header is shorter than "Strings ".
    const std::string arguments(inside.substr(std::min(inside.size(), kStrings.size())));
    // Exactly two hexadecimal fields of up to four digits are required; the trailing %c catches
    // anything after them, since sscanf then returns 3. "Strings 0409 04B0" passes, while "Strings
    // 0409" and "Strings 0409 04B0 x" fail.
    if (!inside.starts_with(kStrings) ||
        std::sscanf(arguments.c_str(), "%4x %4x %c", &language, &codePage, &extra) != 2) {
      Fail("expected [Fixed] or [Strings LANGUAGE CODEPAGE] in hexadecimal");
    }
    // A [Strings] header ends the [Fixed] section, so values after it go to the new table.
    inFixed_ = false;
    tables_.push_back(
        {static_cast<std::uint16_t>(language), static_cast<std::uint16_t>(codePage), {}, {}});
  }

  // Each fixed name may appear once, and this is checked before its value is parsed. The two
  // versions fill their MS/LS pairs from Version. FileDate splits a 64-bit number into high and
  // low halves. The remaining names map through kFields to 32-bit members.
  void SetFixed(std::string_view name, std::string_view value) {
    if (!fixedNames_.emplace(name).second) Fail("a second " + std::string(name));
    if (name == "FileVersion" || name == "ProductVersion") {
      const auto version = Version(value);
      if (!version) Fail("a version is four numbers 0 to 65535 joined by dots");
      if (name == "FileVersion") {
        fixed_.FileVersionMS = version->first;
        fixed_.FileVersionLS = version->second;
      } else {
        fixed_.ProductVersionMS = version->first;
        fixed_.ProductVersionLS = version->second;
      }
      return;
    }
    if (name == "FileDate") {
      const auto date = Number(value, UINT64_MAX);
      if (!date) Fail("FileDate is a 64-bit number");
      // For example FileDate = 0x0000000100000002 gives FileDateMS 1 and FileDateLS 2.
      fixed_.FileDateMS = static_cast<std::uint32_t>(*date >> 32);
      fixed_.FileDateLS = static_cast<std::uint32_t>(*date);
      return;
    }
    // Pointers to members let one lookup serve every plain 32-bit field; a name missing from the
    // map is rejected.
    static const std::map<std::string_view, std::uint32_t FixedFileInfo::*> kFields = {
        {"FileFlagsMask", &FixedFileInfo::FileFlagsMask},
        {"FileFlags", &FixedFileInfo::FileFlags},
        {"FileOS", &FixedFileInfo::FileOS},
        {"FileType", &FixedFileInfo::FileType},
        {"FileSubtype", &FixedFileInfo::FileSubtype},
    };
    const auto field = kFields.find(name);
    if (field == kFields.end()) Fail("no fixed field is named " + std::string(name));
    const auto number = Number(value, UINT32_MAX);
    if (!number) Fail(std::string(name) + " is a 32-bit number");
    fixed_.*(field->second) = static_cast<std::uint32_t>(*number);
  }

  // Names are unique only per section, so the same name may appear in two [Strings] sections. Both
  // the name and the value are converted to UTF-16, and invalid UTF-8 in either one is an error.
  void AddString(std::string_view name, std::string_view value) {
    Table& table = tables_.back();
    if (!table.Names.emplace(name).second) Fail("a second " + std::string(name));
    const auto key = Utf16FromUtf8(name);
    const auto text = Utf16FromUtf8(value);
    if (!key || !text) Fail("the text is not UTF-8");
    table.Entries.push_back(VersionBlock::MakeText(*key, *text));
  }

  // Without any [Strings] section the root has no children. Otherwise StringFileInfo holds one
  // table per section, and VarFileInfo's Translation lists the same language and code page pairs
  // in the same order as little-endian 16-bit values.
  VersionBlock Block() {
    if (!fixedSeen_) Fail("the [Fixed] section is missing");
    std::vector<VersionBlock> children;
    if (!tables_.empty()) {
      std::vector<VersionBlock> stringTables;
      std::vector<std::uint8_t> translations;
      for (Table& table : tables_) {
        // Eight hex digits plus the terminating NUL; language 0x0409 with code page 0x04B0 gives
        // "040904B0".
        char key[9];
        std::snprintf(key, sizeof key, "%04X%04X", unsigned{table.Language},
                      unsigned{table.CodePage});
        stringTables.push_back(VersionBlock::MakeParent(*Utf16FromUtf8(key), VersionBlock::kText,
                                                        std::move(table.Entries)));
        AppendLittleEndian16(translations, table.Language);
        AppendLittleEndian16(translations, table.CodePage);
      }
      children.push_back(VersionBlock::MakeParent(u"StringFileInfo", VersionBlock::kText,
                                                  std::move(stringTables)));
      std::vector<VersionBlock> vars;
      vars.push_back(VersionBlock::MakeBinary(u"Translation", std::move(translations)));
      children.push_back(
          VersionBlock::MakeParent(u"VarFileInfo", VersionBlock::kText, std::move(vars)));
    }
    VersionBlock root =
        VersionBlock::MakeParent(u"VS_VERSION_INFO", VersionBlock::kBinary, std::move(children));
    // The root's value is the fixed information's bytes.
    root.Value = fixed_.Bytes();
    return root;
  }

  // Counts every line read, blank and comment lines included, so error messages match line numbers
  // in the file.
  int lineNumber_ = 0;
  bool inFixed_ = false;
  // Rejects a second [Fixed] section, and makes a missing one an error in Block().
  bool fixedSeen_ = false;
  FixedFileInfo fixed_;
  std::set<std::string, std::less<>> fixedNames_;
  std::vector<Table> tables_;
};

}  // namespace

// Each call uses a fresh parser, so no state carries over between descriptions.
VersionBlock ParseVersionDescription(std::istream& text) {
  return DescriptionParser().Parse(text);
}

}  // namespace kavrel
