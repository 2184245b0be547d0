// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/FileFilters.h"

#include <utility>

#include "delivery/FileSeries.h"

namespace kavrel {

std::vector<FileFilter> TargetFileFilters() {
  // "*.*" would leave out names without a dot here; the text keeps the familiar form.
  return {{"Bitmap files (*.BMP)", "*.BMP"}, {"All files (*.*)", "*"}};
}

std::vector<FileFilter> OpenFileFilters(const std::string& target) {
  std::vector<FileFilter> filters;
  if (const auto series = SeriesWildcard(target)) {
    filters.push_back({"Current Series (" + *series + ")", *series});
  }
  for (FileFilter& filter : TargetFileFilters()) filters.push_back(std::move(filter));
  return filters;
}

}  // namespace kavrel
