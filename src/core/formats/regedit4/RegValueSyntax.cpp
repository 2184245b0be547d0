// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/regedit4/RegValueSyntax.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/LittleEndian.h"

namespace kavrel {
namespace {

// Only spaces and tabs are stripped; a line break or other whitespace stays part of the text.
constexpr std::string_view kBlanks = " \t";
// Where the registry editor breaks a long hex line.
constexpr std::size_t kHexLineWidth = 76;

// A text that is empty or made only of blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Only the text's ASCII capitals are lowered before comparing, so the prefix must be written in
// lower case: "DWORD:" matches "dword:", but a prefix "Hex" could never match.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
         });
}

// Any character that from_chars does not take as a hex digit refuses the number, so a sign, a "0x"
// or trailing text all give nothing; upper and lower case digits are both read.
std::optional<std::uint32_t> HexNumber(std::string_view digits, std::size_t minDigits,
                                       std::size_t maxDigits) {
  if (digits.size() < minDigits || digits.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// A quoted text with \\ and \" escapes, from text's start; consumes it from text.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  // On any failure the text is left untouched; only a complete quote, closing mark included, is
  // consumed.
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return result;
    }
    if (c == '\\') {
      // A backslash must be followed by another backslash or a quote; any other escape, or a
      // backslash at the very end, refuses the whole text.
      if (++i == text.size() || (text[i] != '\\' && text[i] != '"')) return std::nullopt;
      result += text[i];
    } else {
      result += c;
    }
  }
  return std::nullopt;
}

// An empty or blank list gives zero bytes, so "hex:" alone is a valid empty value; a trailing
// comma, as in "01,", leaves an empty item and refuses the list.
std::optional<std::vector<std::uint8_t>> HexBytes(std::string_view list) {
  std::vector<std::uint8_t> bytes;
  list = Trimmed(list);
  if (list.empty()) return bytes;
  while (true) {
    const auto comma = list.find(',');
    const auto byte = HexNumber(Trimmed(list.substr(0, comma)), 2, 2);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(*byte));
    if (comma == std::string_view::npos) return bytes;
    list.remove_prefix(comma + 1);
  }
}

std::optional<RegValue> ParseData(std::string name, std::string_view data) {
  // The text becomes its characters plus one terminating NUL, so "ab" gives 61 62 00; anything but
  // blanks after the closing quote refuses the line.
  if (data.starts_with('"')) {
    const auto text = TakeQuoted(data);
    if (!text || !Trimmed(data).empty()) return std::nullopt;
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    bytes.push_back(0);
    return RegValue{std::move(name), REG_SZ, std::move(bytes)};
  }
  if (StartsWithIgnoringCase(data, "dword:")) {
    // The digits are stored little-endian, so dword:0000001f becomes 1f 00 00 00.
    const auto number = HexNumber(Trimmed(data.substr(6)), 8, 8);
    if (!number) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    AppendLittleEndian32(bytes, *number);
    return RegValue{std::move(name), REG_DWORD, std::move(bytes)};
  }
  if (!StartsWithIgnoringCase(data, "hex")) return std::nullopt;
  data.remove_prefix(3);
  // Plain "hex:" means REG_BINARY, while "hex(N):" keeps N even when it is no listed type, so
  // hex(2): gives type 2.
  std::uint32_t type = REG_BINARY;
  if (data.starts_with('(')) {
    const auto close = data.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    const auto number = HexNumber(data.substr(1, close - 1), 1, 8);
    if (!number) return std::nullopt;
    type = *number;
    data.remove_prefix(close + 1);
  }
  if (!data.starts_with(':')) return std::nullopt;
  auto bytes = HexBytes(data.substr(1));
  if (!bytes) return std::nullopt;
  return RegValue{std::move(name), static_cast<RegistryType>(type), std::move(*bytes)};
}

std::string Quoted(std::string_view text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') result += '\\';
    result += c;
  }
  return result + '"';
}

// Text the quoted form can carry: one terminating NUL, no other, and no line break.
bool IsPlainText(const std::vector<std::uint8_t>& bytes) {
  return !bytes.empty() && bytes.back() == 0 &&
         std::none_of(bytes.begin(), bytes.end() - 1,
                      [](std::uint8_t b) { return b == 0 || b == '\r' || b == '\n'; });
}

// Pads with zeros but never cuts: Hex(0x1a, 2) is "1a", Hex(5, 1) is "5", and Hex(0x1234, 2) stays
// "1234". Eight characters hold any 32-bit number.
std::string Hex(std::uint32_t number, std::size_t width) {
  std::array<char, 8> digits{};
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number, 16).ptr;
  const std::string text(digits.data(), end);
  return std::string(width > text.size() ? width - text.size() : 0, '0') + text;
}

// Once a line reaches 76 characters after a comma, it ends with a backslash and the next line
// starts with two spaces. No bytes leave just the head and lineEnd.
std::string FormatHex(std::string line, const std::vector<std::uint8_t>& bytes,
                      std::string_view lineEnd) {
  std::string result;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    line += Hex(bytes[i], 2);
    if (i + 1 == bytes.size()) break;
    line += ',';
    if (line.size() >= kHexLineWidth) {
      result += line + "\\" + std::string(lineEnd);
      line = "  ";
    }
  }
  return result + line + std::string(lineEnd);
}

}  // namespace

// Both "@" and a quoted empty name give the name "", which FormatValue writes back as "@".
std::optional<RegValue> ParseValueLine(std::string_view line) {
  line = Trimmed(line);
  std::string name;
  if (line.starts_with('@')) {
    line.remove_prefix(1);
  } else {
    auto quoted = TakeQuoted(line);
    if (!quoted) return std::nullopt;
    name = std::move(*quoted);
  }
  line = Trimmed(line);
  if (!line.starts_with('=')) return std::nullopt;
  return ParseData(std::move(name), Trimmed(line.substr(1)));
}

std::string FormatValue(const RegValue& value, std::string_view lineEnd) {
  const std::string head = (value.Name.empty() ? std::string("@") : Quoted(value.Name)) + "=";
  const auto& bytes = value.Bytes;
  // REG_SZ that IsPlainText refuses, and REG_DWORD not exactly four bytes long, fall through to
  // hex(1): and hex(4):, so their bytes are kept unchanged.
  if (value.Type == REG_SZ && IsPlainText(bytes)) {
    return head + Quoted(std::string(bytes.begin(), bytes.end() - 1)) + std::string(lineEnd);
  }
  if (value.Type == REG_DWORD && bytes.size() == 4) {
    return head + "dword:" + Hex(*ReadLittleEndian32(bytes, 0), 8) + std::string(lineEnd);
  }
  const std::string type = value.Type == REG_BINARY ? "hex:" : "hex(" + Hex(value.Type, 1) + "):";
  return FormatHex(head + type, bytes, lineEnd);
}

}  // namespace kavrel
