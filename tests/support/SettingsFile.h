// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>

#include "TemporaryFolder.h"
#include "platform/settings/RegFile.h"
#include "settings/SettingsStore.h"

namespace kavrel {

inline void PrintTo(const Settings& s, std::ostream* out) {
  *out << "{destination " << static_cast<int>(s.Delivery.Destination) << ", target \""
       << s.Delivery.TargetFile << "\", printer \""
       << (s.Delivery.Printer ? s.Delivery.Printer->Name : "(none)") << "\" "
       << (s.Delivery.Printer ? s.Delivery.Printer->Copies : 0) << ", port " << s.Comm.Port
       << " at " << s.Comm.BaudRate << ", stamp at " << s.Stamp.PosX << "}";
}

}  // namespace kavrel

namespace kavrel::testing {

inline constexpr std::string_view kSettingsSection =
    "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32]";

// A settings file of the test's own in a temporary folder, never the user's.
class SettingsFile {
 public:
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Folder() const { return path_.parent_path(); }
  RegFile& Storage() { return storage_; }
  SettingsStore& Store() { return store_; }
  // Stores the settings with the change made.
  void Save(const std::function<void(Settings&)>& change) {
    Settings settings = store_.Load();
    change(settings);
    store_.Save(settings);
  }

  void Write(std::string_view text) const {
    std::filesystem::create_directories(Folder());
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
  }
  std::string Text() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A file holding the settings key with these value lines.
  void WriteValues(std::string_view lines) const {
    Write("REGEDIT4\n\n" + std::string(kSettingsSection) + "\n" + std::string(lines) + "\n");
  }

 private:
  TemporaryFolder folder_;
  std::filesystem::path path_ = folder_.Path() / "Selvane" / "Kavrel32.reg";
  RegFile storage_{path_};
  SettingsStore store_{storage_};
};

// Bytes as REGEDIT4 writes them after hex:, 01,ab,...
inline std::string HexList(std::span<const std::uint8_t> bytes) {
  std::string list;
  for (const std::uint8_t byte : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, "%02x,", byte);
    list += digits;
  }
  if (!list.empty()) list.pop_back();
  return list;
}

}  // namespace kavrel::testing
