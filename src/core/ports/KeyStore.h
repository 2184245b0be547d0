// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <memory>
#include <string_view>

#include "ports/StoreKey.h"

namespace kavrel {

// The per-user typed key store. Keys are paths below the user's root, parts separated by a
// backslash, like "Software\Selvane\Kavrel32".
class KeyStore {
 public:
  virtual ~KeyStore() = default;

  // Empty when the key does not exist or cannot be read.
  virtual std::unique_ptr<StoreKey> OpenKey(std::string_view path) = 0;
  // Opens the key, creating it when it is missing; empty when neither can be done.
  virtual std::unique_ptr<StoreKey> CreateKey(std::string_view path) = 0;
};

}  // namespace kavrel
