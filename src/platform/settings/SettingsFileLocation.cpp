// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/settings/SettingsFileLocation.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace kavrel {
namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  const passwd* account = ::getpwuid(::getuid());
  return account ? account->pw_dir : "/";
}

// The XDG rules ignore an empty or relative value.
std::filesystem::path ConfigFolder() {
  const char* configured = std::getenv("XDG_CONFIG_HOME");
  if (configured && std::filesystem::path(configured).is_absolute()) return configured;
  return HomeFolder() / ".config";
}

}  // namespace

std::filesystem::path SettingsFileLocation() {
  return ConfigFolder() / "Selvane" / "Kavrel32.reg";
}

}  // namespace kavrel
