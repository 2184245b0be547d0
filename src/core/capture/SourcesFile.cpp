// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/SourcesFile.h"

#include <optional>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

bool IsBlank(char c) {
  // A newline is not a blank because ParseSourcesFile splits lines before this is called.
  return c == ' ' || c == '\t' || c == '\r';
}

// The line's fields; nothing when a quote is left open.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
  // An unquoted field runs to the next blank and keeps any quote in it. Inside quotes, a backslash
  // escapes only a quote or a backslash, so "a\b" gives a\b. A closing quote ends the field even
  // with no blank after it, so "ab"cd gives ab and cd. An empty "" gives an empty field.
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) return fields;
    std::string& field = fields.emplace_back();
    if (line[at] != '"') {
      while (at < line.size() && !IsBlank(line[at])) field += line[at++];
      continue;
    }
    for (++at;; ++at) {
      if (at == line.size()) return std::nullopt;
      if (line[at] == '"') break;
      if (line[at] == '\\' && at + 1 < line.size() &&
          (line[at + 1] == '"' || line[at + 1] == '\\')) {
        ++at;
      }
      field += line[at];
    }
    ++at;
  }
}

}  // namespace

std::vector<SourceRequest> ParseSourcesFile(std::string_view text, const std::string& name) {
  std::vector<SourceRequest> sources;
  int number = 0;
  // A last line without a newline is still read, and a final newline adds no empty line.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines are counted too, from 1, so the number matches the line in an
    // editor.
    ++number;
    const auto refuse = [&](const std::string& problem) {
      std::string message = name;
      message.append(1, ':').append(std::to_string(number)).append(": ").append(problem);
      return KavrelError(message);
    };
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    const std::optional<std::vector<std::string>> fields = Fields(line);
    if (!fields) throw refuse("a quote is not closed");
    // The line has a non-blank character, so there is at least one field. A target given as "" is
    // refused too.
    if (fields->size() < 2 || (*fields)[1].empty()) {
      throw refuse("the source " + fields->front() + " has no target");
    }
    if (fields->size() > 3) {
      throw refuse("more than a source, a target and a stamp; put a target with blanks in quotes");
    }
    SourceRequest& source = sources.emplace_back(SourceRequest{(*fields)[0], (*fields)[1], {}});
    // A quoted empty third field gives a stamp with empty markup, not no stamp.
    if (fields->size() == 3) source.Stamp = (*fields)[2];
  }
  return sources;
}

}  // namespace kavrel
