// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/LittleEndian.h"
#include "formats/postscript/PostScriptFile.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the text's characters as bytes.
Bytes Text(const std::string& text) {
  return {text.begin(), text.end()};
}

// A DOS EPS file: the binary header, then the PostScript section.
Bytes DosEps(const std::string& program, std::uint32_t offset, std::uint32_t length) {
  // The magic number, then the offset and length of the PostScript section, all little-endian. The
  // header is zero-padded to 30 bytes, so offset 30 points at the first byte of program.
  Bytes bytes;
  AppendLittleEndian32(bytes, 0xC6D3D0C5);
  AppendLittleEndian32(bytes, offset);
  AppendLittleEndian32(bytes, length);
  bytes.resize(30);
  bytes.insert(bytes.end(), program.begin(), program.end());
  return bytes;
}

// FindPostScript returns the program as found and whether it is encapsulated, or nothing when it
// finds no PostScript.
TEST(PostScriptFileTest, FindsTheProgramPastWhatDriversPutBeforeIt) {
  const std::string eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 64 48\nshowpage\n";
  struct Case {
    const char* what;
    Bytes bytes;
    std::optional<std::string> program;  // nothing: not PostScript
    bool encapsulated;
  };
  // A Ctrl-D before %! is skipped, but the trailing one stays in the program. EPSF counts only on
  // the first line. A DOS EPS section is cut to its length, and refused when it lies past the end
  // or inside the 30-byte header.
  const Case cases[] = {
      {"plain", Text("%!PS\nshowpage\n"), "%!PS\nshowpage\n", false},
      {"encapsulated", Text(eps), eps, true},
      {"encapsulated, lines ended by CR", Text("%!PS-Adobe-2.0 EPSF-1.2\rshowpage\r"),
       "%!PS-Adobe-2.0 EPSF-1.2\rshowpage\r", true},
      {"EPSF said later is no encapsulation", Text("%!PS\n% EPSF\nshowpage\n"),
       "%!PS\n% EPSF\nshowpage\n", false},
      {"after a universal exit and PJL",
       Text("\x1b%-12345X@PJL JOB\r\n@PJL ENTER LANGUAGE=POSTSCRIPT\r\n%!PS\nshowpage\n"),
       "%!PS\nshowpage\n", false},
      {"after Ctrl-D", Text("\x04\r\n%!\nshowpage\n\x04"), "%!\nshowpage\n\x04", false},
      {"DOS EPS", DosEps(eps, 30, std::uint32_t(eps.size())), eps, true},
      {"DOS EPS, its section cut to its length", DosEps(eps, 30, 4), "%!PS", true},
      {"DOS EPS, the section beyond the end", DosEps(eps, 30, 0xFFFFFFF0), std::nullopt, false},
      {"DOS EPS, the section inside the header", DosEps(eps, 4, 8), std::nullopt, false},
      {"PJL into PCL",
       Text("\x1b%-12345X@PJL ENTER LANGUAGE=PCL\r\n\x1b"
            "E"),
       std::nullopt, false},
      {"a comment", Text("% just a comment\n"), std::nullopt, false},
      {"empty", Bytes{}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = postscript::FindPostScript(c.bytes);
    ASSERT_EQ(found.has_value(), c.program.has_value());
    // Nothing more to compare when no program was found; the has_value check above has already
    // matched.
    if (!found) continue;
    EXPECT_EQ(std::string(found->Program.begin(), found->Program.end()), *c.program);
    EXPECT_EQ(found->Encapsulated, c.encapsulated);
  }
}

}  // namespace
}  // namespace kavrel::testing
