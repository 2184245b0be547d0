// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/AtomicReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/files/NotRegularFile.h"
#include "platform/files/TargetEntry.h"
#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

// Temporary files have hidden names: the prefix, then six characters from kNameCharacters, as in
// .kavrel-a1B2c3.
constexpr std::string_view kTemporaryPrefix = ".kavrel-";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomCharacters = 6;
constexpr auto kStaleAfter = std::chrono::minutes(1);

std::error_code LastError() {
  return {errno, std::system_category()};
}

std::error_code Error(int code) {
  return {code, std::system_category()};
}

// Matches only names of the form TemporaryName makes, 14 characters in all, so a user's own file
// is not taken for a leftover.
bool IsTemporaryName(std::string_view name) {
  return name.size() == kTemporaryPrefix.size() + kRandomCharacters &&
         name.starts_with(kTemporaryPrefix) &&
         name.find_first_not_of(kNameCharacters, kTemporaryPrefix.size()) == std::string_view::npos;
}

// Short, so a target whose name is as long as the file system allows still gets one.
std::string TemporaryName() {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomCharacters; ++i) name += kNameCharacters[pick(random)];
  return name;
}

// Opened with O_EXCL so that no other file of that name is ever overwritten.
UniqueFileDescriptor CreateTemporary(int folder, mode_t mode, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryName();
    UniqueFileDescriptor fd(
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    // Only a name already taken tries again; other failures, and 100 taken names, return a closed
    // descriptor with errno set.
    if (fd.IsOpen() || errno != EEXIST) return fd;
  }
  return UniqueFileDescriptor();
}

std::error_code WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return ::fsync(fd) == 0 ? std::error_code{} : LastError();
}

// Failures are ignored: a file system without owners or modes (a FAT memory stick) keeps
// its own, which is all it can do.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Where the owner cannot be given to the file, as for a user who is not root, the group alone
    // is still tried.
    std::ignore = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  // After the owner: a change of owner clears the set-id bits.
  ::fchmod(fd, old.st_mode & 07777);
}

// The folder held with O_PATH can be neither listed nor flushed.
UniqueFileDescriptor OpenForReading(int folder) {
  return UniqueFileDescriptor(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Makes the rename itself survive a power cut.
void SyncFolder(int folder) {
  const UniqueFileDescriptor fd = OpenForReading(folder);
  if (fd.IsOpen()) ::fsync(fd.Get());
}

std::error_code ReplaceByRename(const TargetEntry& target, std::span<const std::uint8_t> bytes,
                                mode_t mode) {
  std::string temporary;
  UniqueFileDescriptor fd = CreateTemporary(target.Folder(), mode, temporary);
  if (!fd.IsOpen()) return LastError();
  // Owner and mode are taken before writing, so the file renamed in keeps those of the one it
  // replaces rather than mode and umask.
  if (target.Existing()) TakeOwnerAndMode(fd.Get(), *target.Existing());
  std::error_code failure = WriteAll(fd.Get(), bytes);
  if (!fd.Close() && !failure) failure = LastError();
  // Both names are in the one folder descriptor, so the rename replaces the target in one step.
  if (!failure &&
      ::renameat(target.Folder(), temporary.c_str(), target.Folder(), target.Name()) != 0) {
    failure = LastError();
  }
  if (failure) {
    ::unlinkat(target.Folder(), temporary.c_str(), 0);
    return failure;
  }
  SyncFolder(target.Folder());
  return {};
}

// Checked on the file opened, not on the name: it may have changed since it was found.
std::error_code WriteInPlace(const TargetEntry& target, std::span<const std::uint8_t> bytes) {
  // O_NOFOLLOW refuses a symbolic link at the name, O_NONBLOCK keeps a FIFO from holding up the
  // open, O_NOCTTY keeps a terminal from becoming the controlling one.
  UniqueFileDescriptor fd(::openat(target.Folder(), target.Name(),
                                   O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) return LastError();
  if (!S_ISREG(status.st_mode)) return NotRegularFile();
  // Another user's file would hand them the hardcopy.
  if (status.st_uid != ::geteuid()) return Error(EACCES);
  // The file is emptied only once every check has passed.
  if (::ftruncate(fd.Get(), 0) != 0) return LastError();
  std::error_code failure = WriteAll(fd.Get(), bytes);
  if (!fd.Close() && !failure) failure = LastError();
  return failure;
}

// EACCES or EPERM, as a folder gives when files may not be created or renamed in it, such as one
// without write permission or a sticky one.
bool RefusedByTheFolder(std::error_code failure) {
  return failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted;
}

bool IsStale(const struct stat& status) {
  const auto written = std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(status.st_mtim.tv_sec) +
          std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
  // Stale once the last write is more than a minute old: a file written 90 seconds ago is removed,
  // one written 30 seconds ago is kept.
  return written < std::chrono::system_clock::now() - kStaleAfter;
}

void RemoveStaleTemporariesIn(int folder) {
  UniqueFileDescriptor listed = OpenForReading(folder);
  if (!listed.IsOpen()) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(listed.Get()), ::closedir);
  if (!entries) return;
  // fdopendir now owns the descriptor; releasing it keeps it from being closed twice.
  listed.Release();  // closedir() closes it
  while (const dirent* entry = ::readdir(entries.get())) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat status {};
    // AT_SYMLINK_NOFOLLOW looks at the entry itself, so only regular files are removed, never what
    // a link points at; a fresh temporary is left alone.
    if (::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && IsStale(status)) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
}

}  // namespace

std::error_code AtomicReplace(const fs::path& file, std::span<const std::uint8_t> bytes,
                              mode_t mode) {
  TargetEntry target;
  if (const std::error_code failure = TargetEntry::Find(file, target)) return failure;
  // Temporaries left by writes that were cut short are cleared before a new one is made.
  RemoveStaleTemporariesIn(target.Folder());

  const std::optional<struct stat>& old = target.Existing();
  // With no file at the name there is nothing to keep, and the rename creates it.
  if (!old) return ReplaceByRename(target, bytes, mode);
  if (S_ISDIR(old->st_mode)) return Error(EISDIR);
  if (!S_ISREG(old->st_mode)) return NotRegularFile();
  // Checked with the effective ids: a rename needs only write permission on the folder, so without
  // this a file the user may not write could still be replaced.
  if (::faccessat(target.Folder(), target.Name(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) {
    return LastError();
  }
  const std::error_code failure = ReplaceByRename(target, bytes, mode);
  // A folder that refuses the temporary or the rename still lets a writable existing file be
  // overwritten in place.
  if (RefusedByTheFolder(failure)) return WriteInPlace(target, bytes);
  return failure;
}

void RemoveStaleTemporaries(const fs::path& folder) {
  // O_PATH is enough to hold the folder; listing it reopens it for reading.
  const UniqueFileDescriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) RemoveStaleTemporariesIn(fd.Get());
}

}  // namespace kavrel
