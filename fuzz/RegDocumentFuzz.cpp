// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any settings file, as a hand edit, another program or a cut-off write may leave it, and a
// value saved into it. The input is the file; the value is picked by the input's size, its
// data taken from the input's first bytes, so the seeds are plain settings files.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/regedit4/RegDocument.h"

namespace {

using kavrel::RegistryType;

const std::array<std::string, 2> kKeys = {
    "HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32",
    "HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports",
};
const std::array<std::string, 9> kNames = {
    "Destination",        "Target Filename", "Setup",           "COM1", "", "destination",
    "\"quoted\" \\ name", "a=[b]",           "; not a comment",
};
const std::array<RegistryType, 7> kTypes = {
    kavrel::REG_SZ,   kavrel::REG_DWORD, kavrel::REG_BINARY,       kavrel::REG_EXPAND_SZ,
    kavrel::REG_NONE, RegistryType{0x7}, RegistryType{0x12345678},
};
// Probed before and after the save: they must read the same unless the save was theirs.
const std::array<std::string, 4> kProbes = {"Destination", "Target Filename", "Setup", "COM1"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrel;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string& key = kKeys[size % kKeys.size()];
  const RegValue value{kNames[size % kNames.size()],
                       kTypes[size / kNames.size() % kTypes.size()],
                       {data, data + std::min<std::size_t>(size, size % 61)}};

  // What is read is written back byte for byte.
  RegDocument document(text);
  if (document.Text() != text) __builtin_trap();

  // A value saved reads back as saved, also once the file is read again, and values of
  // other names read as before.
  std::array<std::optional<RegValue>, kProbes.size()> before;
  for (std::size_t i = 0; i < kProbes.size(); ++i) before[i] = document.FindValue(key, kProbes[i]);
  document.SetValue(key, value);
  const std::string saved = document.Text();
  const RegDocument again(saved);
  if (again.Text() != saved) __builtin_trap();
  if (document.FindValue(key, value.Name) != value) __builtin_trap();
  if (again.FindValue(key, value.Name) != value) __builtin_trap();
  for (std::size_t i = 0; i < kProbes.size(); ++i) {
    if (EqualsIgnoringCase(kProbes[i], value.Name)) continue;
    if (again.FindValue(key, kProbes[i]) != before[i]) __builtin_trap();
  }
  return 0;
}
