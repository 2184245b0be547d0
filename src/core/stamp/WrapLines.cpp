// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/WrapLines.h"

#include "ports/TextPainter.h"

namespace kavrel {
namespace {

// A word and the blanks before it.
struct Token {
  std::string_view blanks;
  std::string_view word;
};

Token NextToken(std::string_view text, std::size_t& at) {
  const std::size_t wordAt = std::min(text.find_first_not_of(' ', at), text.size());
  const std::size_t end = std::min(text.find(' ', wordAt), text.size());
  const Token token{text.substr(at, wordAt - at), text.substr(wordAt, end - wordAt)};
  at = end;
  return token;
}

// Wraps one line as WrapLine does, but appends its pieces to the shared `lines`.
void WrapParagraph(std::string_view paragraph, std::int64_t width, const TextPainter& painter,
                   std::vector<std::string>& lines) {
  std::string line;
  bool first = true;
  std::size_t at = 0;
  do {
    const Token token = NextToken(paragraph, at);
    if (first) {
      line = std::string(token.blanks) + std::string(token.word);
      first = false;
      continue;
    }
    const std::string longer = line + std::string(token.blanks) + std::string(token.word);
    if (painter.TextWidth(longer) <= width) {
      line = longer;
    } else if (!token.word.empty()) {
      lines.push_back(line);
      line = std::string(token.word);
    }
  } while (at < paragraph.size());
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, std::int64_t width,
                                   const TextPainter& painter) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (true) {
    // A missing break is clamped to the text's end, so the last paragraph runs to the end.
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    WrapParagraph(text.substr(at, end - at), width, painter, lines);
    // Text ending in a break still wraps the empty paragraph after it: "a\n" gives "a" and "", and
    // empty text gives one empty line.
    if (end == text.size()) return lines;
    // CR LF counts as one break, LF CR as two: "a\r\nb" gives two lines, "a\n\rb" three.
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
}

}  // namespace kavrel
