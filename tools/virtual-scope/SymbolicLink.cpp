// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "SymbolicLink.h"

#include <utility>

namespace fs = std::filesystem;

SymbolicLink::SymbolicLink(fs::path target, fs::path linkPath)
    : target_(std::move(target)), linkPath_(std::move(linkPath)) {
  if (fs::is_symlink(fs::symlink_status(linkPath_))) {
    fs::remove(linkPath_);
  }
  fs::create_symlink(target_, linkPath_);
}

SymbolicLink::~SymbolicLink() {
  // Someone may have pointed the name elsewhere meanwhile; that link is not ours to remove.
  std::error_code error;
  if (fs::read_symlink(linkPath_, error) == target_ && !error) {
    fs::remove(linkPath_, error);
  }
}
