// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/files/TargetEntry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace kavrel {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinksFollowed = 40;  // the kernel's own limit

std::error_code LastError() {
  return {errno, std::system_category()};
}

bool KernelWouldFollow(const struct stat& folder, const struct stat& link) {
  const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return link.st_uid == ::geteuid() || !shared || link.st_uid == folder.st_uid;
}

std::error_code ReadLink(int link, fs::path& target) {
  std::string text(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
  if (length < 0) return LastError();
  if (static_cast<std::size_t>(length) == text.size())
    return {ENAMETOOLONG, std::system_category()};
  text.resize(static_cast<std::size_t>(length));
  target = text;
  return {};
}

}  // namespace

std::error_code TargetEntry::Find(const fs::path& file, TargetEntry& found) {
  if (const std::error_code failure = found.Enter(AT_FDCWD, file)) return failure;
  for (int followed = 0;; ++followed) {
    // O_PATH with O_NOFOLLOW holds the link itself, so the owner checked is the owner of the
    // link read, and a pipe is not opened.
    const UniqueFileDescriptor entry(
        ::openat(found.Folder(), found.Name(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry.IsOpen()) {
      if (errno != ENOENT) return LastError();
      found.existing_.reset();
      return {};
    }
    struct stat status {};
    if (::fstat(entry.Get(), &status) != 0) return LastError();
    if (!S_ISLNK(status.st_mode)) {
      found.existing_ = status;
      return {};
    }
    struct stat folder {};
    if (::fstat(found.Folder(), &folder) != 0) return LastError();
    if (!KernelWouldFollow(folder, status)) return {EACCES, std::system_category()};
    if (followed == kMostLinksFollowed) return {ELOOP, std::system_category()};
    fs::path target;
    if (const std::error_code failure = ReadLink(entry.Get(), target)) return failure;
    if (const std::error_code failure = found.Enter(found.Folder(), target)) return failure;
  }
}

std::error_code TargetEntry::Enter(int base, const fs::path& file) {
  // O_PATH: a folder the user may search but not list still takes a file.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  UniqueFileDescriptor opened(::openat(base, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!opened.IsOpen()) return LastError();
  folder_ = std::move(opened);
  // A path ending in "/" names the folder itself.
  name_ = file.has_filename() ? file.filename().string() : ".";
  return {};
}

}  // namespace kavrel
