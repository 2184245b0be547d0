// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/AtomicReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".kavrel-";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomCharacters = 6;
constexpr auto kStaleAfter = std::chrono::minutes(1);
constexpr int kMostLinksFollowed = 40;

std::error_code LastError() {
  return {errno, std::system_category()};
}

std::error_code Error(int code) {
  return {code, std::system_category()};
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Follows the last component through any chain of links, also to a file not there yet, so
// the link stays and the file it names is written.
fs::path ResolveLinks(fs::path file, std::error_code& failure) {
  for (int followed = 0; followed < kMostLinksFollowed; ++followed) {
    std::error_code ignored;  // a file that cannot be examined is not a link we can follow
    if (!fs::is_symlink(fs::symlink_status(file, ignored))) return file;
    const fs::path target = fs::read_symlink(file, failure);
    if (failure) return file;
    file = target.is_absolute() ? target : FolderOf(file) / target;
  }
  failure = Error(ELOOP);
  return file;
}

bool IsTemporaryName(std::string_view name) {
  return name.size() == kTemporaryPrefix.size() + kRandomCharacters &&
         name.starts_with(kTemporaryPrefix) &&
         name.find_first_not_of(kNameCharacters, kTemporaryPrefix.size()) == std::string_view::npos;
}

// Short, so a target whose name is as long as the file system allows still gets one.
fs::path TemporaryNameIn(const fs::path& folder) {
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string name(kTemporaryPrefix);
  for (std::size_t i = 0; i < kRandomCharacters; ++i) name += kNameCharacters[pick(random)];
  return folder / name;
}

// Opened with O_EXCL so that no other file of that name is ever overwritten.
UniqueFileDescriptor CreateTemporary(const fs::path& folder, mode_t mode, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = TemporaryNameIn(folder);
    UniqueFileDescriptor fd(
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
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
  // A pipe or a device has nothing to flush.
  return ::fsync(fd) == 0 || errno == EINVAL ? std::error_code{} : LastError();
}

// Failures are ignored: a file system without owners or modes (a FAT memory stick) keeps
// its own, which is all it can do.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    std::ignore = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  // After the owner: a change of owner clears the set-id bits.
  ::fchmod(fd, old.st_mode & 07777);
}

// Makes the rename itself survive a power cut.
void SyncFolder(const fs::path& folder) {
  const UniqueFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) ::fsync(fd.Get());
}

std::error_code ReplaceByRename(const fs::path& file, std::span<const std::uint8_t> bytes,
                                mode_t mode, const struct stat* old) {
  const fs::path folder = FolderOf(file);
  fs::path temporary;
  UniqueFileDescriptor fd = CreateTemporary(folder, mode, temporary);
  if (!fd.IsOpen()) return LastError();
  if (old != nullptr) TakeOwnerAndMode(fd.Get(), *old);
  std::error_code failure = WriteAll(fd.Get(), bytes);
  if (!fd.Close() && !failure) failure = LastError();
  if (!failure && ::rename(temporary.c_str(), file.c_str()) != 0) failure = LastError();
  if (failure) {
    ::unlink(temporary.c_str());
    return failure;
  }
  SyncFolder(folder);
  return {};
}

std::error_code WriteInPlace(const fs::path& file, std::span<const std::uint8_t> bytes) {
  // Not blocking on a pipe that nobody reads; blocking again for the write itself.
  UniqueFileDescriptor fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC));
  if (!fd.IsOpen()) return LastError();
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  std::error_code failure = WriteAll(fd.Get(), bytes);
  if (!fd.Close() && !failure) failure = LastError();
  return failure;
}

bool RefusedByTheFolder(std::error_code failure) {
  return failure == std::errc::permission_denied || failure == std::errc::operation_not_permitted;
}

}  // namespace

std::error_code AtomicReplace(const fs::path& file, std::span<const std::uint8_t> bytes,
                              mode_t mode) {
  std::error_code failure;
  const fs::path target = ResolveLinks(file, failure);
  if (failure) return failure;
  RemoveStaleTemporaries(FolderOf(target));

  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return LastError();
    return ReplaceByRename(target, bytes, mode, nullptr);
  }
  if (S_ISDIR(old.st_mode)) return Error(EISDIR);
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  // A device or a pipe is written to, never replaced by a file.
  if (!S_ISREG(old.st_mode)) return WriteInPlace(target, bytes);
  failure = ReplaceByRename(target, bytes, mode, &old);
  if (RefusedByTheFolder(failure)) return WriteInPlace(target, bytes);
  return failure;
}

void RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  const auto staleBefore = fs::file_time_type::clock::now() - kStaleAfter;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (!IsTemporaryName(entry->path().filename().native())) continue;
    std::error_code ignored;
    if (!fs::is_regular_file(entry->symlink_status(ignored))) continue;
    const auto written = entry->last_write_time(ignored);
    if (!ignored && written < staleBefore) fs::remove(entry->path(), ignored);
  }
}

}  // namespace kavrel
