// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/regedit4/RegDocument.h"

#include <algorithm>
#include <span>

namespace kavrel {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kUnicodeHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutLineEnd(std::string_view line) {
  // Strips LF and then CR, so LF, CRLF and a final lone CR are all removed.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::string_view TrimmedLeft(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view TrimmedRight(std::string_view text) {
  const auto last = text.find_last_not_of(kBlanks);
  // Text that is all blanks trims to an empty view on either side.
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

std::string_view Content(std::string_view line) {
  return TrimmedRight(TrimmedLeft(WithoutLineEnd(line)));
}

bool IsBlank(std::string_view line) {
  return Content(line).empty();
}

bool IsValueLine(std::string_view line) {
  const std::string_view content = Content(line);
  // Checked after leading blanks: a value line begins with a quoted name or with '@'.
  return content.starts_with('"') || content.starts_with('@');
}

bool Continues(std::string_view line) {
  return Content(line).ends_with('\\');
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Folds only ASCII A to Z. Views of different sizes never compare equal.
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

std::optional<std::string> KeyOpenedBy(std::string_view line) {
  const std::string_view content = Content(line);
  // Only a whole trimmed line in brackets opens a key, and "[]" opens a key with an empty name.
  if (content.size() < 2 || !content.starts_with('[') || !content.ends_with(']')) {
    return std::nullopt;
  }
  return std::string(content.substr(1, content.size() - 2));
}

// Splits after each LF and keeps it, so joining the pieces gives back the text. A last piece
// without an LF is kept, empty text gives no lines, and a lone CR does not split a line.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const auto length = newline == std::string_view::npos ? text.size() : newline + 1;
    lines.push_back(text.substr(0, length));
    text.remove_prefix(length);
  }
  return lines;
}

// A value's lines as one: each continuation backslash dropped, with the indentation after it.
std::string JoinedValueLine(std::span<const std::string_view> lines) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view part = WithoutLineEnd(lines[i]);
    if (i > 0) part = TrimmedLeft(part);
    // The constructor groups lines only while Continues holds, so every line but the last ends in
    // a backslash once trimmed. Removing one character drops exactly that backslash: `"a"="x\`
    // followed by `  y"` joins to `"a"="xy"`.
    if (i + 1 < lines.size()) {
      part = TrimmedRight(part);
      part.remove_suffix(1);
    }
    joined += part;
  }
  return joined;
}

// Parsed only when asked for, so that a file crowded with other keys' values reads quickly.
std::optional<RegValue> ValueStatedBy(std::string_view raw) {
  return ParseValueLine(JoinedValueLine(PhysicalLines(raw)));
}

}  // namespace

RegDocument::RegDocument(std::string_view text) {
  const auto newline = text.find('\n');
  // New lines follow the first line's ending. LF alone, including an LF at position 0, gives "\n";
  // CRLF, or text with no LF at all, gives "\r\n".
  lineEnd_ = newline != std::string_view::npos && (newline == 0 || text[newline - 1] != '\r')
                 ? "\n"
                 : "\r\n";
  const std::vector<std::string_view> lines = PhysicalLines(text);
  for (std::size_t first = 0; first < lines.size();) {
    std::size_t last = first;
    // Only a value line can take in the lines after it. Key, comment and blank lines are one entry
    // each.
    if (IsValueLine(lines[first])) {
      // A blank line ends a value whose last line was cut off after its backslash.
      while (Continues(lines[last]) && last + 1 < lines.size() && !IsBlank(lines[last + 1])) {
        ++last;
      }
    }
    Entry entry;
    // Raw is the entry's lines joined unchanged, so Text() reproduces the input byte for byte.
    for (const std::string_view line : std::span(lines).subspan(first, last - first + 1)) {
      entry.Raw += line;
    }
    entry.StatesValue = IsValueLine(lines[first]);
    // Lines that are neither value nor key, such as the header, comments and blank lines, carry no
    // key and are only written back.
    if (!entry.StatesValue) entry.Key = KeyOpenedBy(lines[first]);
    entries_.push_back(std::move(entry));
    first = last + 1;
  }
}

std::string RegDocument::Text() const {
  std::string text;
  for (const Entry& entry : entries_) text += entry.Raw;
  return text;
}

bool RegDocument::HasKey(std::string_view key) const {
  return LastKeyEntry(key).has_value();
}

std::optional<RegValue> RegDocument::FindValue(std::string_view key, std::string_view name) const {
  const auto entry = LastValueEntry(key, name);
  if (!entry) return std::nullopt;
  return ValueStatedBy(entries_[*entry].Raw);
}

std::vector<RegValue> RegDocument::Values(std::string_view key) const {
  std::vector<RegValue> values;
  bool inKey = false;
  for (const Entry& entry : entries_) {
    if (entry.Key) {
      // Every key line resets inKey. Values under a later repeat of the same key are collected
      // too, and values before the first key line never are.
      inKey = EqualsIgnoringCase(*entry.Key, key);
    } else if (inKey && entry.StatesValue) {
      // Statements that do not parse are left out.
      if (auto value = ValueStatedBy(entry.Raw)) values.push_back(std::move(*value));
    }
  }
  return values;
}

bool RegDocument::AddKey(std::string_view key) {
  if (HasKey(key)) return false;
  // EnsureHeader leaves at least one entry, so back() below is valid.
  EnsureHeader();
  // The last line must be ended before the next one is added, or the new line would join onto it.
  EndLastLine();
  // Keeps one blank line before the new section, unless the document already ends in a blank line.
  if (!IsBlank(entries_.back().Raw)) entries_.push_back({lineEnd_, std::nullopt, false});
  std::string line = "[";
  line.append(key).append("]").append(lineEnd_);
  entries_.push_back({std::move(line), std::string(key), false});
  return true;
}

void RegDocument::SetValue(std::string_view key, const RegValue& value) {
  EnsureHeader();
  Entry statement{FormatValue(value, lineEnd_), std::nullopt, true};
  // An existing readable statement is replaced in place, keeping its position. Earlier duplicates
  // stay, but lookups read the last one.
  if (const auto existing = LastValueEntry(key, value.Name)) {
    entries_[*existing] = std::move(statement);
    return;
  }
  // Does nothing when the key already exists. In either case LastKeyEntry then finds the key, so
  // its dereference below has a value.
  AddKey(key);
  // After the key's last readable value: never after a line cut off mid-value, which would
  // swallow the new one as its continuation.
  std::size_t at = *LastKeyEntry(key) + 1;
  // Scans the key's section up to the next key line. Comments and unreadable statements after the
  // last readable value are passed over, and when there is no readable value the new statement
  // goes right after the key line.
  for (std::size_t i = at; i < entries_.size() && !entries_[i].Key; ++i) {
    if (entries_[i].StatesValue && ValueStatedBy(entries_[i].Raw)) at = i + 1;
  }
  // The entry before the insert point must end its line, or the new statement would join onto it.
  EndLine(entries_[at - 1].Raw);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(statement));
}

bool RegDocument::DeleteValue(std::string_view key, std::string_view name) {
  bool deleted = false;
  // Each pass erases the last readable statement and searches again until none is left, so no
  // stale index is used.
  while (const auto entry = LastValueEntry(key, name)) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*entry));
    deleted = true;
  }
  return deleted;
}

void RegDocument::EnsureHeader() {
  if (!entries_.empty()) {
    std::string_view first = Content(entries_.front().Raw);
    // A byte order mark before the header line is accepted.
    if (first.starts_with(kByteOrderMark)) first.remove_prefix(kByteOrderMark.size());
    if (first == kHeader || first == kUnicodeHeader) return;
  }
  // With no header, one is appended and rotated to the front, which moves every other entry down
  // by one.
  entries_.push_back({std::string(kHeader) + lineEnd_, std::nullopt, false});
  std::ranges::rotate(entries_, entries_.end() - 1);
}

void RegDocument::EndLastLine() {
  if (!entries_.empty()) EndLine(entries_.back().Raw);
}

void RegDocument::EndLine(std::string& raw) const {
  if (raw.ends_with('\n')) return;
  // A file cut between CR and LF: completing that line ending keeps one CR, not two.
  raw += raw.ends_with('\r') ? "\n" : lineEnd_;
}

// found is overwritten on each match, so the last case-insensitive match wins.
std::optional<std::size_t> RegDocument::LastKeyEntry(std::string_view key) const {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].Key && EqualsIgnoringCase(*entries_[i].Key, key)) found = i;
  }
  return found;
}

std::optional<std::size_t> RegDocument::LastValueEntry(std::string_view key,
                                                       std::string_view name) const {
  std::optional<std::size_t> found;
  bool inKey = false;
  // Uses the same section rule as Values, and returns the index of the last readable statement
  // whose name matches in any case.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (entry.Key) {
      inKey = EqualsIgnoringCase(*entry.Key, key);
    } else if (inKey && entry.StatesValue) {
      const auto value = ValueStatedBy(entry.Raw);
      if (value && EqualsIgnoringCase(value->Name, name)) found = i;
    }
  }
  return found;
}

}  // namespace kavrel
