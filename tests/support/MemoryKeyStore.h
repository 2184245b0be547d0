// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ports/KeyStore.h"

namespace kavrel::testing {

// A key store in memory, for rules that store settings; keys match in any letter case, as in
// the real store.
class MemoryKeyStore final : public KeyStore {
 public:
  struct Value {
    RegistryType Type = REG_NONE;
    std::vector<std::uint8_t> Bytes;
  };
  using Key = std::map<std::string, Value>;

  std::unique_ptr<StoreKey> OpenKey(std::string_view path) override {
    const auto found = keys.find(Folded(path));
    if (found == keys.end()) return nullptr;
    return std::make_unique<OpenedKey>(found->second, *this);
  }
  std::unique_ptr<StoreKey> CreateKey(std::string_view path) override {
    if (readOnly) return nullptr;
    return std::make_unique<OpenedKey>(keys[Folded(path)], *this);
  }

  // Nothing when the value was never stored.
  const Value* Find(std::string_view key, std::string_view name) const {
    const auto k = keys.find(Folded(key));
    if (k == keys.end()) return nullptr;
    const auto v = k->second.find(Folded(name));
    return v == k->second.end() ? nullptr : &v->second;
  }

  std::map<std::string, Key> keys;
  int writes = 0;
  // Keys cannot be created or written, as in a settings folder the user may not write.
  bool readOnly = false;

 private:
  class OpenedKey final : public StoreKey {
   public:
    OpenedKey(Key& key, MemoryKeyStore& store) : key_(key), store_(store) {}
    ValueQuery QueryValue(std::string_view name, std::span<std::uint8_t> buffer) override {
      const auto found = key_.find(Folded(name));
      if (found == key_.end()) return {};
      const Value& value = found->second;
      std::copy_n(value.Bytes.begin(), std::min(value.Bytes.size(), buffer.size()), buffer.begin());
      return {true, value.Type, value.Bytes.size()};
    }
    void SetValue(std::string_view name, RegistryType type,
                  std::span<const std::uint8_t> bytes) override {
      key_[Folded(name)] = {type, {bytes.begin(), bytes.end()}};
      ++store_.writes;
    }
    void DeleteValue(std::string_view name) override {
      if (key_.erase(Folded(name)) > 0) ++store_.writes;
    }

   private:
    Key& key_;
    MemoryKeyStore& store_;
  };

  static std::string Folded(std::string_view text) {
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), [](unsigned char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return folded;
  }
};

}  // namespace kavrel::testing
