// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/FileFilters.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "delivery/FileSeries.h"
#include "delivery/PngHardcopy.h"

namespace kavrel {
namespace {

// Only the ASCII letters A to Z change. Every other byte passes through unchanged, so the bytes of
// a UTF-8 name stay whole.
std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

}  // namespace

std::vector<FileFilter> TargetFileFilters() {
  // "*.*" would leave out names without a dot here; the text keeps the familiar form.
  return {{"Bitmap files (*.BMP)", "*.BMP", {}},
          {"All files (*.*)", "*", {}},
          {"PNG images (*.png)", "*.png", {}}};
}

// The two constants are positions in the list that TargetFileFilters returns, so they must follow
// its order. A PNG target opens on "PNG images (*.png)", and any other target opens on the
// bitmaps; "All files" is never the starting type.
std::size_t TargetFileType(const std::string& target) {
  constexpr std::size_t kBitmaps = 0;
  constexpr std::size_t kPngImages = 2;
  return IsPngFileName(target) ? kPngImages : kBitmaps;
}

std::string DefaultExtension(const FileFilter& filter) {
  constexpr std::string_view kAnyName = "*.";
  const std::string_view pattern = filter.Pattern;
  // The pattern must be "*." followed by at least one character and no further wildcard. "*.BMP"
  // gives "bmp". "*" fails the prefix, and "*.*" finds a '*' after it, so both fall back to "bmp".
  const bool oneExtension = pattern.starts_with(kAnyName) && pattern.size() > kAnyName.size() &&
                            pattern.find_first_of("*?[", kAnyName.size()) == std::string::npos;
  if (!oneExtension) return "bmp";
  return LowerCase(std::string(pattern.substr(kAnyName.size())));
}

std::string NameAfterTypeChange(const std::string& before, const std::string& changed) {
  // "Plot.BMP" against "plot.bmp" compares equal, so the user's "Plot.BMP" is kept. "plot.png"
  // against "plot.bmp" differs, so "plot.png" is shown.
  return LowerCase(before) == LowerCase(changed) ? before : changed;
}

std::vector<FileFilter> OpenFileFilters(const std::string& target) {
  std::vector<FileFilter> filters;
  // Only a target that SeriesWildcard accepts gets this first entry. It carries the target itself,
  // so its members are matched by IsSeriesMember rather than by the pattern.
  if (const auto series = SeriesWildcard(target)) {
    filters.push_back({"Current Series (" + *series + ")", *series, target});
  }
  for (FileFilter& filter : TargetFileFilters()) filters.push_back(std::move(filter));
  return filters;
}

}  // namespace kavrel
