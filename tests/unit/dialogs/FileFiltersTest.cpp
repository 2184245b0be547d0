// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dialogs/FileFilters.h"

namespace kavrel {
namespace {

using Filters = std::vector<FileFilter>;

// Checks the pure helpers behind the file dialogs' type lists: the fixed list of target types,
// which entry a target name selects, the extension a typed name receives, the series entry the
// open dialog puts first, and how a name's extension follows a change of type. Each test compares
// a result with literal FileFilter triples of label, glob pattern and a third field. That field is
// empty except on the series entry, where it holds the whole target. The order of the lists
// matters as much as their content.
TEST(FileFiltersTest, TheTargetFileDialogOffersBitmapsThenEverythingThenPng) {
  EXPECT_EQ(TargetFileFilters(), (Filters{{"Bitmap files (*.BMP)", "*.BMP", {}},
                                          {"All files (*.*)", "*", {}},
                                          {"PNG images (*.png)", "*.png", {}}}));
}

TEST(FileFiltersTest, TheTargetFileDialogOpensOnTheTargetsOwnKind) {
  const std::string bitmaps = "Bitmap files (*.BMP)";
  const std::string png = "PNG images (*.png)";
  // Only a last extension of png, in either case, selects the PNG entry. A name with no extension,
  // an empty name, or a png followed by .bmp falls back to the bitmap entry at index 0.
  const std::pair<std::string, std::string> cases[] = {
      {"/data/Tek##.bmp", bitmaps},
      {"TekTemp.BMP", bitmaps},
      {"/data/Tek##.png", png},
      {"Shot.PNG", png},
      {"/data/Tek##", bitmaps},
      {"scope.png.bmp", bitmaps},
      {"", bitmaps},
  };
  const Filters types = TargetFileFilters();
  for (const auto& [target, type] : cases) {
    // TargetFileType returns an index into TargetFileFilters, so at() turns an index out of range
    // into a thrown exception and a failed test rather than a read past the list.
    EXPECT_EQ(types.at(TargetFileType(target)).Text, type) << target;
  }
}

TEST(FileFiltersTest, ATypedNameGetsTheChosenTypesExtensionOrBmp) {
  // Only the PNG pattern yields png; every other pattern here, including the series glob, bare
  // wildcards and a lone dot, gives bmp.
  const std::pair<FileFilter, std::string> cases[] = {
      {{"Bitmap files (*.BMP)", "*.BMP", {}}, "bmp"},
      {{"PNG images (*.png)", "*.png", {}}, "png"},
      {{"All files (*.*)", "*", {}}, "bmp"},
      {{"Current Series (TDS??.PNG)", "TDS??.PNG", "TDS##.PNG"}, "bmp"},
      {{"Any", "*.*", {}}, "bmp"},
      {{"Dot", "*.", {}}, "bmp"},
  };
  for (const auto& [filter, extension] : cases) {
    EXPECT_EQ(DefaultExtension(filter), extension) << filter.Pattern;
  }
}

TEST(FileFiltersTest, TheOpenFileDialogPutsTheTargetsSeriesFirst) {
  const Filters common = TargetFileFilters();
  struct Case {
    std::string target;
    Filters expected;
  };
  const Case cases[] = {
      {"/data/Scope/TDS##.BMP",
       {{"Current Series (TDS??.BMP)", "TDS??.BMP", "/data/Scope/TDS##.BMP"},
        common[0],
        common[1],
        common[2]}},
      {"TekTemp.BMP", common},
      {"A##B##.BMP",
       {{"Current Series (A??B##.BMP)", "A??B##.BMP", "A##B##.BMP"},
        common[0],
        common[1],
        common[2]}},
      {"/data/Tek##.png",
       {{"Current Series (Tek??.png)", "Tek??.png", "/data/Tek##.png"},
        common[0],
        common[1],
        common[2]}},
      {"/data/Scope##/TDS.BMP", common},
      {"/home/ann/Tek#.bmp", common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(OpenFileFilters(c.target), c.expected);
  }
}

TEST(FileFiltersTest, AnotherTypeKeepsTheNamesSpellingOfTheSameExtension) {
  // When the chosen type's extension matches the old one ignoring case, the old spelling stays
  // (bmp stays bmp against BMP). Otherwise the changed name is shown as given, and a name without
  // an extension is unchanged.
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"Tek##.bmp", "Tek##.BMP", "Tek##.bmp"},
      {"Tek##.BMP", "Tek##.BMP", "Tek##.BMP"},
      {"Tek##.bmp", "Tek##.png", "Tek##.png"},
      {"Tek##.png", "Tek##.BMP", "Tek##.BMP"},
      {"Tek##", "Tek##", "Tek##"},
  };
  for (const auto& [before, changed, shown] : cases) {
    EXPECT_EQ(NameAfterTypeChange(before, changed), shown) << before << " to " << changed;
  }
}

}  // namespace
}  // namespace kavrel
