// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace kavrel::testing {

// Root ignores permissions: a child that has become nobody runs the task instead.
// Returns the task's answer, or nothing when privileges cannot be dropped.
inline std::optional<bool> RunWithoutPrivileges(const std::function<bool()>& task) {
  if (::geteuid() != 0) return task();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr id_t nobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
      ::_exit(2);
    }
    ::_exit(task() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 1) return false;
  if (WEXITSTATUS(status) == 2) return std::nullopt;
  return true;
}

}  // namespace kavrel::testing
