// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "RegFileAccess.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string>

#include "UniqueFileDescriptor.h"

namespace kavrel {
namespace {

// Empty when the file cannot be read; missing then tells whether there is no file at all.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, bool& missing) {
  const UniqueFileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  missing = !fd.IsOpen() && errno == ENOENT;
  struct stat status {};
  if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  std::string text;
  std::array<char, 65536> chunk;
  while (true) {
    const ssize_t count = ::read(fd.Get(), chunk.data(), chunk.size());
    if (count == 0) return text;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return std::nullopt;
    text.append(chunk.data(), static_cast<std::size_t>(count));
  }
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return ::fsync(fd) == 0;
}

// A temporary file beside the target, flushed to disk, then renamed over it: a reader sees
// the old file or the new one, never a part.
bool ReplaceWholeFile(const std::filesystem::path& file, std::string_view text) {
  std::string temporary = file.string() + ".XXXXXX";
  // mkostemp creates the file with mode 0600, which the rename carries over.
  UniqueFileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.IsOpen()) return false;
  const bool written =
      WriteAll(fd.Get(), text) && fd.Close() && ::rename(temporary.c_str(), file.c_str()) == 0;
  if (!written) ::unlink(temporary.c_str());
  return written;
}

// Held while a writer reads, changes and replaces the file.
UniqueFileDescriptor LockFolder(const std::filesystem::path& folder) {
  UniqueFileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.IsOpen()) return fd;
  while (::flock(fd.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) return UniqueFileDescriptor(-1);
  }
  return fd;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

std::optional<RegDocument> ReadRegFile(const std::filesystem::path& file) {
  bool missing = false;
  const auto text = ReadWholeFile(file, missing);
  if (!text) return std::nullopt;
  return RegDocument(*text);
}

std::optional<RegDocument> ChangeRegFile(const std::filesystem::path& file,
                                         const std::function<bool(RegDocument&)>& change) {
  const UniqueFileDescriptor lock = LockFolder(FolderOf(file));
  if (!lock.IsOpen()) return std::nullopt;
  bool missing = false;
  const auto text = ReadWholeFile(file, missing);
  // A file that is there but unreadable is never replaced: that would lose what it holds.
  if (!text && !missing) return std::nullopt;
  RegDocument document(text ? *text : std::string());
  if (change(document) && !ReplaceWholeFile(file, document.Text())) return std::nullopt;
  return document;
}

}  // namespace kavrel
