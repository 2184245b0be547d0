// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/postscript/PostScriptFile.h"

#include <algorithm>
#include <string_view>

#include "base/LittleEndian.h"

namespace kavrel::postscript {
namespace {

constexpr std::uint32_t kDosEpsMark = 0xC6D3D0C5;
// The DOS EPS binary header is 30 bytes long. The offset and length of its PostScript section are
// little-endian words at bytes 4 and 8.
constexpr std::size_t kDosEpsHeaderSize = 30;
constexpr std::string_view kUniversalExit = "\x1b%-12345X";
constexpr std::string_view kPjl = "@PJL";
constexpr std::uint8_t kEndOfJob = 0x04;
// Only the first line says whether the program is encapsulated.
constexpr std::string_view kEncapsulated = "EPSF";

bool BeginsWith(std::span<const std::uint8_t> bytes, std::string_view text) {
  return bytes.size() >= text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin(),
                    [](char c, std::uint8_t byte) { return static_cast<std::uint8_t>(c) == byte; });
}

// Returns what follows the first CR or LF, or an empty span when there is none. For CRLF only the
// CR is consumed, and PastDriverPreamble then skips the LF as a blank.
std::span<const std::uint8_t> PastLine(std::span<const std::uint8_t> bytes) {
  const auto end =
      std::ranges::find_if(bytes, [](std::uint8_t byte) { return byte == '\n' || byte == '\r'; });
  return end == bytes.end() ? bytes.last(0)
                            : bytes.subspan(static_cast<std::size_t>(end - bytes.begin()) + 1);
}

std::span<const std::uint8_t> PastDriverPreamble(std::span<const std::uint8_t> bytes) {
  // Each branch removes at least one byte, so the loop ends. It stops at the first byte that
  // begins none of the preamble forms, and FindPostScript then requires "%!" there.
  for (;;) {
    if (BeginsWith(bytes, kUniversalExit)) {
      bytes = bytes.subspan(kUniversalExit.size());
    } else if (BeginsWith(bytes, kPjl)) {
      bytes = PastLine(bytes);
    } else if (!bytes.empty() && (bytes[0] == kEndOfJob || bytes[0] == '\r' || bytes[0] == '\n' ||
                                  bytes[0] == ' ' || bytes[0] == '\t')) {
      bytes = bytes.subspan(1);
    } else {
      return bytes;
    }
  }
}

bool FirstLineSaysEncapsulated(std::span<const std::uint8_t> program) {
  // The first line, with its end-of-line byte, is the program minus what PastLine leaves.
  // "%!PS-Adobe-3.0 EPSF-3.0" contains "EPSF" and so counts as encapsulated.
  const std::span<const std::uint8_t> line =
      program.first(program.size() - PastLine(program).size());
  const auto found =
      std::search(line.begin(), line.end(), kEncapsulated.begin(), kEncapsulated.end(),
                  [](std::uint8_t byte, char c) { return byte == static_cast<std::uint8_t>(c); });
  return found != line.end();
}

}  // namespace

std::optional<PostScriptFile> FindPostScript(std::span<const std::uint8_t> bytes) {
  // An empty optional, from input under 4 bytes, compares unequal, so short input falls through to
  // the driver-preamble path.
  if (ReadLittleEndian32(bytes, 0) == kDosEpsMark) {
    const auto offset = ReadLittleEndian32(bytes, 4);
    const auto length = ReadLittleEndian32(bytes, 8);
    // The size test comes first, so the two reads (empty for input under 12 bytes) are never
    // dereferenced then. The length is compared with the room left after the offset, so offset
    // plus length cannot overflow.
    if (bytes.size() < kDosEpsHeaderSize || *offset < kDosEpsHeaderSize || *offset > bytes.size() ||
        *length > bytes.size() - *offset) {
      return std::nullopt;
    }
    const std::span<const std::uint8_t> program = bytes.subspan(*offset, *length);
    if (!BeginsWith(program, "%!")) return std::nullopt;
    // A DOS EPS section counts as encapsulated whatever its first line says.
    return PostScriptFile{program, true};
  }
  const std::span<const std::uint8_t> program = PastDriverPreamble(bytes);
  if (!BeginsWith(program, "%!")) return std::nullopt;
  return PostScriptFile{program, FirstLineSaysEncapsulated(program)};
}

}  // namespace kavrel::postscript
