// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/service/StandardStreams.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "capture/JournalStream.h"

namespace kavrel {
namespace {

// The line is taken by value so the newline can be appended to the copy. The line and its end then
// go out through the same write calls, not two separate ones.
void WriteLine(int descriptor, std::string line) {
  line += '\n';
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t n = ::write(descriptor, line.data() + written, line.size() - written);
    // A write interrupted by a signal is retried from the same position.
    if (n < 0 && errno == EINTR) continue;
    // Any other failure, or a write that accepts nothing, drops the rest of the line without
    // retrying.
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

void StandardStreams::Out(const std::string& line) {
  WriteLine(STDOUT_FILENO, line);
}

void StandardStreams::Err(const std::string& line) {
  WriteLine(STDERR_FILENO, line);
}

bool StandardStreams::ErrorsToJournal() {
  const char* journal = std::getenv("JOURNAL_STREAM");
  struct stat status {};
  // Without the variable, or when standard error cannot be stat'ed, the answer is false. Otherwise
  // its device and inode are compared with the pair the variable names.
  if (journal == nullptr || ::fstat(STDERR_FILENO, &status) != 0) return false;
  return IsJournalStream(journal, status.st_dev, status.st_ino);
}

}  // namespace kavrel
