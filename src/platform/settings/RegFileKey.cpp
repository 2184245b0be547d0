// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/settings/RegFileKey.h"

#include <algorithm>
#include <utility>

#include "platform/settings/RegFileAccess.h"

namespace kavrel {

// frozen is held by reference, so the bool must outlive the key, and a Freeze made after opening
// is seen by the next SetValue.
RegFileKey::RegFileKey(std::filesystem::path file, std::string key, RegDocument document,
                       const bool& frozen)
    : file_(std::move(file)),
      key_(std::move(key)),
      document_(std::move(document)),
      frozen_(frozen) {}

// A missing name gives a default query. Otherwise as many bytes as fit are copied and the full
// length is reported. For example, a 10-byte value in a 4-byte buffer copies 4 bytes and reports
// 10, so the caller can see the value was cut.
ValueQuery RegFileKey::QueryValue(std::string_view name, std::span<std::uint8_t> buffer) {
  const auto value = document_.FindValue(key_, name);
  if (!value) return {};
  const std::size_t fitting = std::min(value->Bytes.size(), buffer.size());
  std::copy_n(value->Bytes.begin(), fitting, buffer.begin());
  return {true, value->Type, value->Bytes.size()};
}

void RegFileKey::SetValue(std::string_view name, RegistryType type,
                          std::span<const std::uint8_t> bytes) {
  if (frozen_) return;
  const RegValue value{std::string(name), type, {bytes.begin(), bytes.end()}};
  auto written = ChangeRegFile(file_, [&](RegDocument& document) {
    document.SetValue(key_, value);
    return true;
  });
  // After a write, later queries answer from the document just written rather than from the one
  // read when the key was opened.
  if (written) document_ = std::move(*written);
}

void RegFileKey::DeleteValue(std::string_view name) {
  auto written =
      ChangeRegFile(file_, [&](RegDocument& document) { return document.DeleteValue(key_, name); });
  if (written) document_ = std::move(*written);
}

}  // namespace kavrel
