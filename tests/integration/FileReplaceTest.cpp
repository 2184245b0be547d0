// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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
#include "platform/files/UniqueFileDescriptor.h"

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

// The status line after a hardcopy is delivered to the target through the given writer.
std::string DeliverToDisk(const std::string& target, std::span<const std::uint8_t> hardcopy,
                          FileWriter& files) {
  DeliveryChoice choice;
  choice.TargetFile = target;
  const CompiledStamp stamp;
  FakeParts fakes;
  PipelineParts parts = fakes.Parts();
  parts.Files = files;
  RecordingView view;
  Pipeline(parts, choice, stamp, view)
      .Deliveries()
      .Accept({{hardcopy.begin(), hardcopy.end()}, "COM1", 0, 0});
  return view.Status();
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
      AtomicFileWriter files;
      std::string shown = DeliverToDisk(target, hardcopy, files);
      ::umask(saved);
      return shown;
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

void MakeFifo(const fs::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
}

void MakeSocket(const fs::path& path) {
  const UniqueFileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  path.native().copy(address.sun_path, sizeof(address.sun_path) - 1);
  ASSERT_EQ(::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
}

// A pipe's reader decides when, or whether, a write ends, and gets the hardcopy; a device is
// no place for one either.
TEST(FileReplaceTest, OnlyRegularFilesAreWritten) {
  const TemporaryFolder folder;
  const fs::path target = folder.Path() / "Tek.bmp";
  UniqueFileDescriptor reader;
  struct Case {
    std::string kind;
    std::function<void()> prepare;
    fs::file_type type;
  };
  const Case cases[] = {
      {"FIFO with a reader",
       [&] {
         MakeFifo(target);
         reader = UniqueFileDescriptor(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
       },
       fs::file_type::fifo},
      {"FIFO without a reader", [&] { MakeFifo(target); }, fs::file_type::fifo},
      {"socket", [&] { MakeSocket(target); }, fs::file_type::socket},
      {"link of ours to a device", [&] { fs::create_symlink("/dev/null", target); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.prepare();
    AtomicFileWriter files;
    EXPECT_EQ(DeliverToDisk(target, MakeBmp(8, 8, 8), files),
              "Cannot create file \"" + target.string() + "\". Not a regular file");
    EXPECT_EQ(fs::status(target).type(), c.type);
    EXPECT_EQ(EverythingUnder(folder.Path()), std::vector<std::string>{"Tek.bmp"});
    if (reader.IsOpen()) {
      std::array<char, 1> byte{};
      EXPECT_EQ(::read(reader.Get(), byte.data(), byte.size()), 0) << "nothing reached the reader";
    }
    reader = UniqueFileDescriptor();
    fs::remove(target);
  }
}

// Folders under the base, each name short enough for any file system, so that the path of the
// named file in the last one is exactly so many bytes long.
fs::path FolderForPathOfLength(fs::path folder, std::size_t length, const std::string& name) {
  for (std::size_t left; (left = length - name.size() - 1 - folder.native().size()) > 0;) {
    // A "/" and one letter at the least must remain for the folder after this one.
    folder /= std::string(left - 1 <= 200 ? left - 1 : 198, 'd');
  }
  fs::create_directories(folder);
  return folder;
}

// Linux takes paths of up to 4095 bytes; the temporary beside the target must fit too.
TEST(FileReplaceTest, PathsAsLongAsLinuxAllowsAreWritten) {
  struct Case {
    std::size_t length;
    bool existing;
  };
  const auto hardcopy = MakeBmp(8, 8, 8);
  for (const Case c : {Case{4091, true}, Case{4095, false}}) {
    SCOPED_TRACE(c.length);
    const TemporaryFolder temporary;
    const fs::path folder = FolderForPathOfLength(temporary.Path(), c.length, "T.bmp");
    const fs::path target = folder / "T.bmp";
    ASSERT_EQ(target.native().size(), c.length);
    if (c.existing) WriteOld(target, fs::perms::owner_read | fs::perms::owner_write);

    AtomicFileWriter files;
    EXPECT_EQ(DeliverToDisk(target, hardcopy, files), "1142 bytes written to " + target.string());
    EXPECT_EQ(ReadFileBytes(target), hardcopy);
    EXPECT_EQ(EverythingUnder(folder), std::vector<std::string>{"T.bmp"});
  }
}

// The user who shares a folder with us (daemon on Debian); any but nobody and root would do.
constexpr id_t kAnotherUser = 1;

void Own(const fs::path& path, id_t user) {
  ASSERT_EQ(::lchown(path.c_str(), user, user), 0) << path;
}

void PlantLink(const fs::path& link, const fs::path& to, id_t owner) {
  fs::create_symlink(to, link);
  Own(link, owner);
}

void PutFile(const fs::path& file, id_t owner, fs::perms mode) {
  WriteOld(file, mode);
  Own(file, owner);
}

// Our home (we are nobody) with a file of ours and an empty autostart folder, beside a folder
// "share" shared with other users.
void MakeSharedWorld(const fs::path& world, id_t shareOwner, mode_t shareMode) {
  fs::create_directories(world / "home/.config/autostart");
  WriteOld(world / "home/thesis.txt", fs::perms::owner_read | fs::perms::owner_write);
  HandToUnprivilegedUser(world / "home");
  fs::create_directory(world / "share");
  ASSERT_EQ(::chmod((world / "share").c_str(), shareMode), 0);
  Own(world / "share", shareOwner);
}

// Every file but the one written keeps its old bytes.
void ExpectOnlyWritten(const fs::path& world, const std::string& written,
                       const std::vector<std::uint8_t>& hardcopy) {
  const std::vector<std::uint8_t> old{'o', 'l', 'd'};
  for (const auto& entry : fs::recursive_directory_iterator(world)) {
    if (!fs::is_regular_file(entry.symlink_status())) continue;
    const std::string name = entry.path().lexically_relative(world).string();
    EXPECT_EQ(ReadFileBytes(entry.path()), name == written ? hardcopy : old) << name;
  }
}

struct SharedCase {
  std::string kind;
  id_t shareOwner;
  mode_t shareMode;
  std::function<void(const fs::path& world)> prepare;
  std::string target;   // in the world
  std::string failure;  // the reason after "Cannot create file", empty when written
  std::string written;  // the file that then holds the hardcopy
};

// Each case delivered by nobody in a world of its own; nothing comes or goes there but what
// is written, and a link stays a link.
void DeliverInSharedWorlds(const std::vector<SharedCase>& cases) {
  const auto hardcopy = MakeBmp(8, 8, 8);
  for (const SharedCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const TemporaryFolder world;
    MakeSharedWorld(world.Path(), c.shareOwner, c.shareMode);
    c.prepare(world.Path());
    const fs::path target = world.Path() / c.target;
    const bool wasLink = fs::is_symlink(target);
    std::vector<std::string> entries = EverythingUnder(world.Path());
    if (!c.written.empty() && !fs::exists(world.Path() / c.written)) {
      entries.push_back(c.written);
      std::ranges::sort(entries);
    }

    AtomicFileWriter files;
    const auto status =
        RunWithoutPrivileges([&] { return DeliverToDisk(target, hardcopy, files); });
    ASSERT_TRUE(status);
    if (c.failure.empty()) {
      EXPECT_EQ(*status, "1142 bytes written to " + target.string());
    } else {
      EXPECT_EQ(*status, "Cannot create file \"" + target.string() + "\". " + c.failure);
    }
    ExpectOnlyWritten(world.Path(), c.written, hardcopy);
    EXPECT_EQ(fs::is_symlink(target), wasLink);
    EXPECT_EQ(EverythingUnder(world.Path()), entries);
  }
}

// Another user's link is followed only where the kernel's protected-symlinks rule would follow
// it, whatever that setting is on this machine.
TEST(FileReplaceTest, LinksInASharedFolderAreFollowedOnlyWhereTheKernelWould) {
  if (!RunningAsRoot()) GTEST_SKIP() << "acting as other users takes root";
  const auto toThesis = [](id_t owner) {
    return [owner](const fs::path& world) {
      PlantLink(world / "share/scope.bmp", world / "home/thesis.txt", owner);
    };
  };
  DeliverInSharedWorlds({
      {"another user's link to a file of ours in a sticky shared folder", 0, 01777,
       toThesis(kAnotherUser), "share/scope.bmp", "Permission denied", ""},
      {"another user's dangling link into our autostart folder", 0, 01777,
       [](const fs::path& world) {
         PlantLink(world / "share/scope.bmp", world / "home/.config/autostart/x.desktop",
                   kAnotherUser);
       },
       "share/scope.bmp", "Permission denied", ""},
      {"our link to another user's link in a sticky shared folder", 0, 01777,
       [&](const fs::path& world) {
         toThesis(kAnotherUser)(world);
         PlantLink(world / "home/scope.bmp", "../share/scope.bmp", kNobody);
       },
       "home/scope.bmp", "Permission denied", ""},
      {"our own link in a sticky shared folder", 0, 01777, toThesis(kNobody), "share/scope.bmp", "",
       "home/thesis.txt"},
      {"the link of the sticky shared folder's owner", kAnotherUser, 01777, toThesis(kAnotherUser),
       "share/scope.bmp", "", "home/thesis.txt"},
      {"another user's link in a shared folder that is not sticky", 0, 0777, toThesis(kAnotherUser),
       "share/scope.bmp", "", "home/thesis.txt"},
      {"another user's link in a sticky folder that not everyone may write", 0, 01775,
       toThesis(kAnotherUser), "share/scope.bmp", "", "home/thesis.txt"},
  });
}

// Written in place, another user's file would hand them the hardcopy.
TEST(FileReplaceTest, AnotherUsersFileIsNeverWrittenInPlace) {
  if (!RunningAsRoot()) GTEST_SKIP() << "acting as other users takes root";
  using enum fs::perms;
  const auto scopeFile = [](id_t owner, fs::perms mode) {
    return [=](const fs::path& world) { PutFile(world / "share/scope.bmp", owner, mode); };
  };
  DeliverInSharedWorlds({
      {"another user's file we may write, in a sticky shared folder", 0, 01777,
       scopeFile(kAnotherUser, all), "share/scope.bmp", "Permission denied", ""},
      {"another user's file we may write, in a folder we may not", 0, 0755,
       scopeFile(kAnotherUser, all), "share/scope.bmp", "Permission denied", ""},
      {"our own file in a sticky shared folder", 0, 01777,
       scopeFile(kNobody, owner_read | owner_write), "share/scope.bmp", "", "share/scope.bmp"},
  });
}

// Stands in for another user who plants a link at a series' next name between its choice
// and the write: it moves a link of theirs, made beforehand, into place.
class LinkPlantedBeforeTheWrite final : public FileWriter {
 public:
  LinkPlantedBeforeTheWrite(fs::path link, FileWriter& writer)
      : link_(std::move(link)), writer_(writer) {}
  std::error_code WriteWhole(const std::string& path,
                             std::span<const std::uint8_t> bytes) override {
    if (::rename(link_.c_str(), path.c_str()) != 0) return {errno, std::system_category()};
    return writer_.WriteWhole(path, bytes);
  }

 private:
  fs::path link_;
  FileWriter& writer_;
};

TEST(FileReplaceTest, SeriesNameTakenByAnotherUsersLinkIsRefused) {
  if (!RunningAsRoot()) GTEST_SKIP() << "acting as other users takes root";
  const TemporaryFolder world;
  MakeSharedWorld(world.Path(), 0, 01777);
  PutFile(world.Path() / "share/Tek00.bmp", kNobody, fs::perms::owner_read);
  PlantLink(world.Path() / "home/planted", world.Path() / "home/thesis.txt", kAnotherUser);

  AtomicFileWriter files;
  LinkPlantedBeforeTheWrite racer(world.Path() / "home/planted", files);
  const auto status = RunWithoutPrivileges(
      [&] { return DeliverToDisk(world / "share/Tek##.bmp", MakeBmp(8, 8, 8), racer); });
  ASSERT_TRUE(status);
  EXPECT_EQ(*status,
            "Cannot create file \"" + (world / "share/Tek01.bmp") + "\". Permission denied");
  EXPECT_EQ(ReadFileBytes(world / "home/thesis.txt"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
  EXPECT_TRUE(fs::is_symlink(world / "share/Tek01.bmp"));
  EXPECT_EQ(EverythingUnder(world.Path() / "share"),
            (std::vector<std::string>{"Tek00.bmp", "Tek01.bmp"}));
}

}  // namespace
}  // namespace kavrel::testing
