// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kavrel {

// One entry of a file dialog's type list: the text the user reads and the names it shows.
struct FileFilter {
  std::string Text;
  // Wildcards, matched without regard to case.
  std::string Pattern;
  // Set for the entry that lists a series: its members are the names IsSeriesMember takes,
  // whatever characters they hold; the pattern only shows them.
  std::string SeriesTarget;

  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// The Target file dialog's types, the first chosen as it opens.
std::vector<FileFilter> TargetFileFilters();

// Which of the Target file dialog's types it opens with: the one that lists the target's own
// kind of file.
std::size_t TargetFileType(const std::string& target);

// The extension, lower case, that a name typed without one gets while this type is chosen:
// the type's own when it names one, else "bmp".
std::string DefaultExtension(const FileFilter& filter);

// The name to show after the user chose another type, which gave the name `changed` the type's
// extension: a name whose extension differs only in letter case keeps the user's spelling.
std::string NameAfterTypeChange(const std::string& before, const std::string& changed);

// The Open file dialog's types: a series target's own members come first, so that the dialog
// opens on them; then those of the Target file dialog.
std::vector<FileFilter> OpenFileFilters(const std::string& target);

}  // namespace kavrel
