// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "stamp/WrapLine.h"

#include "ports/TextPainter.h"

namespace kavrel {
namespace {

// A word and the blanks before it.
struct Token {
  std::string_view blanks;
  std::string_view word;
};

// Only ' ' counts as a blank; at the end of the text both parts are empty, and `at` moves past the
// word.
Token NextToken(std::string_view text, std::size_t& at) {
  const std::size_t wordAt = std::min(text.find_first_not_of(' ', at), text.size());
  const std::size_t end = std::min(text.find(' ', wordAt), text.size());
  const Token token{text.substr(at, wordAt - at), text.substr(wordAt, end - wordAt)};
  at = end;
  return token;
}

}  // namespace

std::vector<std::string> WrapLine(std::string_view line, std::int64_t width,
                                  const TextPainter& painter) {
  std::vector<std::string> pieces;
  std::string piece;
  bool first = true;
  std::size_t at = 0;
  do {
    const Token token = NextToken(line, at);
    // The first token is kept with its leading blanks, whatever its width.
    if (first) {
      piece = std::string(token.blanks) + std::string(token.word);
      first = false;
      continue;
    }
    const std::string longer = piece + std::string(token.blanks) + std::string(token.word);
    // Blanks with no word after them that do not fit are dropped and the piece stays open; a word
    // that does not fit closes the piece and starts the next one without its blanks.
    if (painter.TextWidth(longer) <= width) {
      piece = longer;
    } else if (!token.word.empty()) {
      pieces.push_back(piece);
      piece = std::string(token.word);
    }
  } while (at < line.size());
  pieces.push_back(piece);
  return pieces;
}

}  // namespace kavrel
