// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kavrel::testing {

// Root ignores file permissions, so where the tests run as root, permissions are tried as
// nobody: the files are handed to nobody and a child that has become nobody does the work.
inline constexpr id_t kNobody = 65534;

inline bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// The folder and everything in it become nobody's, as a user's own files are theirs.
inline void HandToUnprivilegedUser(const std::filesystem::path& folder) {
  if (!RunningAsRoot()) return;
  const auto hand = [](const std::filesystem::path& path) {
    return ::lchown(path.c_str(), kNobody, kNobody) == 0;
  };
  hand(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    hand(entry.path());
  }
}

// Runs the task as nobody where the tests run as root, else in this process, and returns its
// answer; nothing when root's privileges cannot be dropped here.
inline std::optional<std::string> RunWithoutPrivileges(const std::function<std::string()>& task) {
  if (!RunningAsRoot()) return task();
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return std::nullopt;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(2);
    }
    const std::string answer = task();
    const bool sent =
        ::write(pipe[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    ::_exit(sent ? 0 : 1);  // 2 is kept for privileges that could not be dropped
  }
  ::close(pipe[1]);
  std::string answer;
  std::array<char, 4096> chunk{};
  for (ssize_t count; (count = ::read(pipe[0], chunk.data(), chunk.size())) > 0;) {
    answer.append(chunk.data(), static_cast<std::size_t>(count));
  }
  ::close(pipe[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the task did not finish)";
  return answer;
}

}  // namespace kavrel::testing
