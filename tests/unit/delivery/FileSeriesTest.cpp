// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "delivery/FileSeries.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

using Names = std::set<std::string>;

// A fresh folder of the test's own under the system's temporary folder, so that no series of
// the user's is ever touched.
class TempFolder {
 public:
  // Tests the file-series helpers, where ## in the file-name part of a target stands for two
  // digits. NextSeriesFileName picks one past the highest number present, HasSeriesPlaceholder
  // tells whether a target is a series, and EraseFileSeries asks once and then deletes the member
  // files. TempFolder gives each case a fresh randomly named folder under the system temporary
  // folder and removes it on destruction. NextName wraps the out-parameter call so that a full
  // series reads as std::nullopt.
  TempFolder() {
    std::random_device random;
    // create_directory returns false when the name already exists, so the loop draws another
    // number until it makes a folder of its own.
    do {
      path_ = fs::temp_directory_path() / ("kavrel-series-" + std::to_string(random()));
    } while (!fs::create_directory(path_));
  }
  ~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const fs::path& Path() const { return path_; }
  std::string Target(const std::string& name) const { return (path_ / name).string(); }

  void CreateFiles(const Names& names) const {
    // Each file holds its own name; only the file's existence matters to the series code.
    for (const std::string& name : names) std::ofstream(path_ / name) << name;
  }
  Names Entries() const {
    Names names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

 private:
  fs::path path_;
};

std::optional<std::string> NextName(const std::string& target) {
  // Seeding with a value that is neither result shows the call writes name on both paths: the next
  // name on success, the unchanged target when the series is full.
  std::string name = "stale";
  if (NextSeriesFileName(target, name)) return name;
  EXPECT_EQ(name, target) << "a full series leaves the target as it is";
  return std::nullopt;
}

TEST(FileSeriesTest, NextNameIsOnePastTheHighestMember) {
  struct Case {
    const char* target;
    Names present;
    std::optional<std::string> next;  // none: the series is full
  };
  // Only names that match the target outside the placeholder raise the next number. Tek-3 leaves
  // it at 00 and 99 fills the series. Differing length or case counts for nothing. Tekx9 reads as
  // 9, giving 10. With ### the first two # form the placeholder and the third is kept literally.
  const std::vector<Case> cases = {
      {"Tek##.bmp", {}, "Tek00.bmp"},
      {"Tek##.bmp", {"Tek00.bmp", "Tek07.bmp"}, "Tek08.bmp"},
      {"Tek##.bmp", {"Tek98.bmp"}, "Tek99.bmp"},
      {"Tek##.bmp", {"Tek99.bmp"}, std::nullopt},
      {"Tek##.bmp", {"Tek-3.bmp"}, "Tek00.bmp"},
      {"Tek##.bmp",
       {"TekAB.bmp", "Tek1x.bmp", "Tek7 .bmp", "Tek.bmp", "Tek5.bmp", "Tek500.bmp"},
       "Tek00.bmp"},
      // Linux names differ by case.
      {"Tek##.bmp", {"tek50.bmp", "Tek50.BMP"}, "Tek00.bmp"},
      // The two characters take the program's whole integer syntax.
      {"Tek##.bmp", {"Tek03.bmp", "Tek 7.bmp", "Tekx9.bmp"}, "Tek10.bmp"},
      {"Tek###.bmp", {}, "Tek00#.bmp"},
      {"Tek###.bmp", {"Tek04#.bmp", "Tek#50.bmp"}, "Tek05#.bmp"},
      {"##", {"41", "x"}, "42"},
      {"Tek.bmp", {"Tek.bmp", "Tek00.bmp"}, "Tek.bmp"},
  };
  for (const Case& c : cases) {
    const TempFolder folder;
    folder.CreateFiles(c.present);
    // Expected names are full paths inside the folder because the result keeps the target's
    // folder.
    const std::optional<std::string> expected =
        c.next ? std::optional(folder.Target(*c.next)) : std::nullopt;
    EXPECT_EQ(NextName(folder.Target(c.target)), expected)
        << c.target << " in " << ::testing::PrintToString(c.present);
  }
}

TEST(FileSeriesTest, PlaceholderCountsOnlyInTheFileNamePart) {
  // A target is a series only when the part after the last slash holds two adjacent # signs. A ##
  // in a folder name, split # signs or an empty file name do not count.
  for (const auto& [target, series] : {std::pair{"Tek##.bmp", true},
                                       {"/scope/Tek##.bmp", true},
                                       {"##", true},
                                       {"Tek#.bmp", false},
                                       {"Tek#_#.bmp", false},
                                       {"/scope##/Tek.bmp", false},
                                       {"/scope#/#Tek.bmp", false},
                                       {"/scope##/", false},
                                       {"", false}}) {
    EXPECT_EQ(HasSeriesPlaceholder(target), series) << target;
  }
}

TEST(FileSeriesTest, PlaceholderInTheFolderNameMakesASingleFile) {
  const TempFolder folder;
  // The folder name carries ##, but the file-name part has none, so the target names a single
  // file.
  fs::create_directory(folder.Path() / "Data##");
  folder.CreateFiles({"Data##/Tek.bmp", "Data##/Tek00.bmp"});
  const std::string target = folder.Target("Data##/Tek.bmp");

  EXPECT_EQ(NextName(target), target);
  bool asked = false;
  // The callback would record any confirmation; none is asked for, and the existing file survives.
  EraseFileSeries(target, [&](const std::string&) { return asked = true; });
  EXPECT_FALSE(asked);
  EXPECT_TRUE(fs::exists(target));
}

TEST(FileSeriesTest, EraseDeletesExactlyTheMemberFilesOnceConfirmed) {
  // Tek-3, Tek 9 and Tekx1 are deleted as members. tek05 differs only by case, and Tek1x has a
  // non-numeric pair, so both stay.
  const Names members = {"Tek00.bmp", "Tek01.bmp", "Tek02.bmp", "Tek03.bmp",
                         "Tek04.bmp", "Tek05.bmp", "Tek06.bmp", "Tek07.bmp",
                         "Tek99.bmp", "Tek-3.bmp", "Tek 9.bmp", "Tekx1.bmp"};
  const Names others = {"Tek.bmp", "Tekxy.bmp", "TekAB.bmp", "Tek1x.bmp", "tek05.bmp"};
  // Erasing deletes files, never a folder that happens to carry a member's name.
  const std::string memberFolder = "Tek50.bmp";
  // Runs once with Cancel and once with OK. The single question names the series by its file-name
  // part, and only OK removes the members.
  for (const bool ok : {false, true}) {
    const TempFolder folder;
    folder.CreateFiles(members);
    folder.CreateFiles(others);
    fs::create_directory(folder.Path() / memberFolder);

    std::vector<std::string> questions;
    EraseFileSeries(folder.Target("Tek##.bmp"), [&](const std::string& question) {
      questions.push_back(question);
      return ok;
    });

    EXPECT_EQ(questions,
              std::vector<std::string>{"Are you sure you want to delete the series Tek##.bmp?"});
    Names expected = others;
    expected.insert(memberFolder);
    if (!ok) expected.insert(members.begin(), members.end());
    EXPECT_EQ(folder.Entries(), expected) << (ok ? "OK" : "Cancel");
  }
}

TEST(FileSeriesTest, FolderThatCannotBeListedIsAnEmptySeries) {
  const TempFolder folder;
  folder.CreateFiles({"plain.txt"});
  // A missing folder and a path through a plain file both read as an empty series. The next name
  // is 00, and erasing neither throws nor touches plain.txt.
  for (const std::string directory : {"missing/", "plain.txt/"}) {
    const std::string target = folder.Target(directory + "Tek##.bmp");
    EXPECT_EQ(NextName(target), folder.Target(directory + "Tek00.bmp"));
    EXPECT_NO_THROW(EraseFileSeries(target, [](const std::string&) { return true; }));
  }
  EXPECT_EQ(folder.Entries(), Names{"plain.txt"});
}

TEST(FileSeriesTest, TargetWithoutFolderMeansTheCurrentFolder) {
  const TempFolder folder;
  folder.CreateFiles({"Tek03.bmp", "Tek.bmp"});
  const fs::path previous = fs::current_path();
  // Changing the process's working folder makes the bare Tek##.bmp resolve inside the temporary
  // folder, and the returned name stays relative.
  fs::current_path(folder.Path());

  EXPECT_EQ(NextName("Tek##.bmp"), "Tek04.bmp");
  EraseFileSeries("Tek##.bmp", [](const std::string&) { return true; });
  EXPECT_EQ(folder.Entries(), Names{"Tek.bmp"});

  // Restoring here, before the TempFolder is destroyed, moves the working folder out of the tree
  // that is about to be removed.
  fs::current_path(previous);
}

}  // namespace
}  // namespace kavrel
