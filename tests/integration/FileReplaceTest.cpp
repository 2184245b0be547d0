// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

#include "BmpFixture.h"
#include "FakeParts.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "WithoutPrivileges.h"
#include "delivery/DeliveryChoice.h"
#include "pipeline/Pipeline.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/AtomicReplace.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;

void WriteOld(const fs::path& file, fs::perms mode) {
  fs::create_directories(file.parent_path());
  WriteFileBytes(file, {'o', 'l', 'd'});
  fs::permissions(file, mode);
}

fs::perms ModeOf(const fs::path& file) {
  return fs::status(file).permissions();
}

std::vector<std::string> EverythingUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(entry.path().lexically_relative(folder).string());
  }
  std::ranges::sort(names);
  return names;
}

// A hardcopy delivered to disk over each kind of target a user may name, as the user's own
// process does it (with umask 022): what ends up where, with which mode, and what the status
// line says.
TEST(FileReplaceTest, EachKindOfTargetIsReplacedAsAUserExpects) {
  using enum fs::perms;
  const fs::perms everyoneReads = owner_read | owner_write | group_read | others_read;
  const fs::perms groupReads = owner_read | owner_write | group_read;
  const fs::perms ownerOnly = owner_read | owner_write;
  const fs::perms readOnly = owner_read | group_read | others_read;
  const std::string longName = std::string(251, 'n') + ".bmp";
  struct Case {
    std::string kind;
    std::string target;
    std::function<void(const fs::path& folder)> prepare;
    std::string failure;  // the reason after "Cannot create file", empty when written
    std::string holder;   // the file that holds the bytes afterwards
    fs::perms mode;       // its mode afterwards
    std::string linkTo;   // what the target links to afterwards, empty for no link
    std::vector<std::string> everything;
  };
  const Case cases[] = {
      {"new file",
       "Tek.bmp",
       [](const fs::path&) {},
       "",
       "Tek.bmp",
       everyoneReads,
       "",
       {"Tek.bmp"}},
      {"group-private file",
       "Tek.bmp",
       [&](const fs::path& folder) { WriteOld(folder / "Tek.bmp", groupReads); },
       "",
       "Tek.bmp",
       groupReads,
       "",
       {"Tek.bmp"}},
      {"read-only file",
       "Tek.bmp",
       [&](const fs::path& folder) { WriteOld(folder / "Tek.bmp", readOnly); },
       "Permission denied",
       "Tek.bmp",
       readOnly,
       "",
       {"Tek.bmp"}},
      {"link to a file in another folder",
       "here/Tek.bmp",
       [&](const fs::path& folder) {
         WriteOld(folder / "there/Tek.bmp", ownerOnly);
         fs::create_directory(folder / "here");
         fs::create_symlink("../there/Tek.bmp", folder / "here/Tek.bmp");
       },
       "",
       "there/Tek.bmp",
       ownerOnly,
       "../there/Tek.bmp",
       {"here", "here/Tek.bmp", "there", "there/Tek.bmp"}},
      {"link to a file not there yet",
       "here/Tek.bmp",
       [&](const fs::path& folder) {
         fs::create_directories(folder / "here");
         fs::create_directories(folder / "there");
         fs::create_symlink(folder / "there/Tek.bmp", folder / "here/Tek.bmp");
       },
       "",
       "there/Tek.bmp",
       everyoneReads,
       "there/Tek.bmp",
       {"here", "here/Tek.bmp", "there", "there/Tek.bmp"}},
      {"file in a read-only folder",
       "locked/Tek.bmp",
       [&](const fs::path& folder) {
         WriteOld(folder / "locked/Tek.bmp", groupReads);
         fs::permissions(folder / "locked", owner_write | group_write | others_write,
                         fs::perm_options::remove);
       },
       "",
       "locked/Tek.bmp",
       groupReads,
       "",
       {"locked", "locked/Tek.bmp"}},
      {"name of 255 bytes",
       longName,
       [](const fs::path&) {},
       "",
       longName,
       everyoneReads,
       "",
       {longName}},
      {"folder in the target's place",
       "Tek.bmp",
       [&](const fs::path& folder) { fs::create_directories(folder / "Tek.bmp/inside"); },
       "Is a directory",
       "",
       none,
       "",
       {"Tek.bmp", "Tek.bmp/inside"}},
  };

  const TemporaryFolder temporary;
  const auto hardcopy = MakeBmp(8, 8, 8);
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path folder = temporary.Path() / std::to_string(++number);
    fs::create_directory(folder);
    c.prepare(folder);
    HandToUnprivilegedUser(folder);
    const std::string target = (folder / c.target).string();

    const auto status = RunWithoutPrivileges([&] {
      const mode_t saved = ::umask(022);
      DeliveryChoice choice;
      choice.TargetFile = target;
      const CompiledStamp stamp;
      FakeParts fakes;
      AtomicFileWriter files;
      PipelineParts parts = fakes.Parts();
      parts.Files = files;
      RecordingView view;
      Pipeline(parts, choice, stamp, view).Deliveries().Accept({hardcopy, "COM1", 0, 0});
      ::umask(saved);
      return view.Status();
    });
    if (!status) GTEST_SKIP() << "cannot drop root's privileges here";

    if (c.failure.empty()) {
      EXPECT_EQ(*status, "1142 bytes written to " + target);
    } else {
      EXPECT_EQ(*status, "Cannot create file \"" + target + "\". " + c.failure);
    }
    if (!c.holder.empty()) {
      const auto expected = c.failure.empty() ? hardcopy : std::vector<std::uint8_t>{'o', 'l', 'd'};
      EXPECT_EQ(ReadFileBytes(folder / c.holder), expected);
      EXPECT_EQ(ModeOf(folder / c.holder), c.mode);
    }
    EXPECT_EQ(fs::is_symlink(target), !c.linkTo.empty());
    if (!c.linkTo.empty()) {
      const fs::path linkTo = c.linkTo.starts_with("..") ? fs::path(c.linkTo) : folder / c.linkTo;
      EXPECT_EQ(fs::read_symlink(target), linkTo);
    }
    EXPECT_EQ(EverythingUnder(folder), c.everything) << "no temporary file is left behind";
    if (fs::exists(folder / "locked"))
      fs::permissions(folder / "locked", owner_all, fs::perm_options::add);
  }
}

void WrittenAgo(const fs::path& file, std::chrono::seconds age) {
  WriteFileBytes(file, {'p', 'a', 'r', 't'});
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// A temporary older than a minute is what a crash left; a younger one may be another save in
// progress, and a name not quite ours is someone else's file.
TEST(FileReplaceTest, WriteRemovesOnlyTheStaleTemporariesOfItsFolder) {
  const TemporaryFolder folder;
  WrittenAgo(folder.Path() / ".kavrel-Ab3xY9", std::chrono::minutes(2));
  WrittenAgo(folder.Path() / ".kavrel-Qr7tU2", std::chrono::seconds(5));
  WrittenAgo(folder.Path() / ".kavrel-notes", std::chrono::hours(1));
  WrittenAgo(folder.Path() / ".kavrel-Ab3xY9.bmp", std::chrono::hours(1));
  fs::create_directory(folder.Path() / ".kavrel-Folder");
  fs::last_write_time(folder.Path() / ".kavrel-Folder",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));

  ASSERT_FALSE(AtomicFileWriter().WriteWhole(folder / "Tek.bmp", MakeBmp(8, 8, 8)));
  EXPECT_EQ(EverythingUnder(folder.Path()),
            (std::vector<std::string>{".kavrel-Ab3xY9.bmp", ".kavrel-Folder", ".kavrel-Qr7tU2",
                                      ".kavrel-notes", "Tek.bmp"}));
}

}  // namespace
}  // namespace kavrel::testing
