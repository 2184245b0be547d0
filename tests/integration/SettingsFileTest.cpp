// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

#include "SettingsFile.h"
#include "WithoutPrivileges.h"
#include "base/KavrelError.h"
#include "settings/SettingsStore.h"
#include "settings/StoredRecords.h"

namespace kavrel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Appends CRLF after every line including the last, as the settings file is written.
std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) text += std::string(line) + "\r\n";
  return text;
}

// Removes only the first occurrence; the text is returned unchanged when the part is absent.
std::string Without(std::string text, std::string_view part) {
  const auto at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// Splits on '\n' only, so lines from CRLF text keep their '\r'. A final '\n' adds no empty line,
// and empty text gives no lines. For example "a\r\n\nb" gives {"a\r", "", "b"}.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const auto end = std::min(text.find('\n', start), text.size());
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Directory order is unspecified, so the tests compare only with one-entry listings.
std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

Settings Saved() {
  Settings settings;
  settings.Delivery.Destination = Destination::Printer;
  // Backslashes and quotes in the name exercise the file's string escaping on save and load.
  settings.Delivery.TargetFile = R"(C:\Scope\"A"\Tek##.bmp)";
  settings.Delivery.Printer = PrinterChoice{"LaserJet", 2};
  settings.Comm = {2, 19200, Parity::Even, StopBits::Two, 1500, 11};
  settings.Stamp.Enabled = true;
  settings.Stamp.PosX = 640;
  return settings;
}

TEST(SettingsFileTest, HandWrittenFileIsReadAndKeptOnSave) {
  // Covers comments, a value continued onto a second line with a backslash, indented comment
  // lines, an unknown value type and a section under another key.
  const std::string handWritten = CrLfLines({
      "REGEDIT4",
      "",
      "; Kavrel32 for the bench scope, written by hand",
      R"([HKEY_CURRENT_USER\Software\Selvane\Kavrel32])",
      R"("Destination"=dword:00000001)",
      R"("Target Filename"="C:\\Scope\\\"A\"\\Tek##.bmp")",
      R"("Setup"=hex:02,00,00,00,00,4b,00,00,02,00,00,00,02,00,00,00,\)",
      R"(    dc,05,00,00,0b,00,00,00)",
      "  ; a comment between values   ",
      R"("Colours"=hex(7):52,00,47,00,00,00)",
      "",
      R"([HKEY_CURRENT_USER\Software\Selvane\Kavrel32\Ports])",
      R"("COM1"="/dev/ttyUSB0")",
      "",
      R"([HKEY_CURRENT_USER\Software\Other])",
      R"("Destination"=dword:00000002)",
  });
  SettingsFile file;
  file.Write(handWritten);
  const Settings loaded = file.Store().Load();
  // Only the program's own section counts; the Destination of 2 under the other key is ignored.
  EXPECT_EQ(loaded.Delivery.Destination, Destination::Clipboard);
  EXPECT_EQ(loaded.Delivery.TargetFile, R"(C:\Scope\"A"\Tek##.bmp)");
  EXPECT_EQ(loaded.Comm, (CommSettings{2, 19200, Parity::Even, StopBits::Two, 1500, 11}));
  EXPECT_EQ(DevicePathOf(loaded, 1), "/dev/ttyUSB0");
  // A value the program does not use is still kept, as its raw bytes.
  const StoredValue colours = std::vector<std::uint8_t>{0x52, 0, 0x47, 0, 0, 0};
  EXPECT_EQ(file.Storage().Read().Program.at("Colours"), colours);

  file.Save([](Settings& s) { s.Delivery.Destination = Destination::Printer; });
  std::string expected = handWritten;
  // 14 is the length of "dword:00000001". Only that line may differ after the save.
  expected.replace(expected.find("dword:00000001"), 14, "dword:00000002");
  EXPECT_EQ(file.Text(), expected) << "only the saved value's line changes";

  file.Save([](Settings& s) { s.Delivery.Printer = PrinterChoice{"LaserJet", 3}; });
  // A newly set printer adds its "Printer" and "Pages" lines together; with both removed, the file
  // equals the one saved before.
  EXPECT_EQ(Without(file.Text(), "\"Printer\"=\"LaserJet\"\r\n\"Pages\"=dword:00000003\r\n"),
            expected);
  EXPECT_EQ(file.Store().Load().Delivery.Printer, (PrinterChoice{"LaserJet", 3}));
  EXPECT_EQ(file.Storage().Read().Program.at("Colours"), colours);
  EXPECT_NE(file.Text().find(R"("Colours"=hex(7):52,00,47,00,00,00)"), std::string::npos);
}

// A file cut anywhere gives every value whose line is whole; a record cut on its last line
// gives its whole leading bytes over the defaults, as any short record does.
TEST(SettingsFileTest, TruncatedFileGivesEveryWholeValue) {
  SettingsFile file;
  const Settings saved = Saved();
  file.Store().Save(saved);
  const std::string full = file.Text();
  const Settings defaults;
  // A value counts as whole only when the cut falls at or after the CRLF ending its line.
  const auto whole = [&](std::string_view name, std::size_t cut) {
    const auto statement = full.find("\"" + std::string(name) + "\"=");
    return cut >= full.find("\r\n", statement);
  };
  // Finds the first element where the loaded record differs from the saved one. From there on, the
  // loaded record must equal the defaults. A record cut after 10 bytes therefore loads as 10 saved
  // bytes followed by default bytes.
  const auto storedPrefixOverDefaults = [](const auto& loaded, const auto& stored,
                                           const auto& builtIn) {
    const auto common = std::ranges::mismatch(loaded, stored).in1 - loaded.begin();
    return std::equal(loaded.begin() + common, loaded.end(), builtIn.begin() + common);
  };
  // Cuts every seventh byte, so cuts land inside names, values and line ends.
  for (std::size_t cut = 0; cut < full.size(); cut += 7) {
    SCOPED_TRACE(::testing::Message() << "cut after " << cut << " bytes");
    file.Write(full.substr(0, cut));
    const Settings loaded = file.Store().Load();
    const auto expect = [&](std::string_view name, const auto& value, const auto& savedValue,
                            const auto& defaultValue) {
      EXPECT_EQ(value, whole(name, cut) ? savedValue : defaultValue) << name;
    };
    expect("Destination", loaded.Delivery.Destination, saved.Delivery.Destination,
           defaults.Delivery.Destination);
    expect("Target Filename", loaded.Delivery.TargetFile, saved.Delivery.TargetFile,
           defaults.Delivery.TargetFile);
    // A printer is chosen only when its copies are there; "Pages" comes after "Printer".
    expect("Pages", loaded.Delivery.Printer, saved.Delivery.Printer, defaults.Delivery.Printer);
    // The records are compared as stored bytes, so a record cut partway still yields its whole
    // leading bytes.
    EXPECT_TRUE(storedPrefixOverDefaults(StoredRecord(loaded.Comm), StoredRecord(saved.Comm),
                                         StoredRecord(defaults.Comm)));
    const StampSettingsRecord none{};
    EXPECT_TRUE(storedPrefixOverDefaults(StoredRecord(loaded.Stamp, none),
                                         StoredRecord(saved.Stamp, none),
                                         StoredRecord(defaults.Stamp, none)));
  }
}

// Whatever a damaged file holds, a save changes its own value only: every other value reads
// as before and every line it did not understand is still there.
TEST(SettingsFileTest, SavingIntoADamagedFileLosesNothing) {
  SettingsFile file;
  file.Store().Save(Saved());
  const std::string full = file.Text();
  std::vector<std::string> damaged = {
      "REGEDIT5\n\n" + std::string(kSettingsSection) +
          "\n\"Pages\"=dword:0000\n\"Printer\"=\"Lab\"\n\"Setup\"=hex:01,02,\\\n",
      "\0\0\0REGEDIT4\r\n"s + std::string(kSettingsSection) + "\r\n\"Printer\"=\"Lab\"",
  };
  for (std::size_t cut = 0; cut < full.size(); cut += 29) damaged.push_back(full.substr(0, cut));
  // A fixed seed makes the noise the same on every run.
  std::mt19937 random(1861);
  for (int i = 0; i < 4; ++i) {
    std::string noise(4096, '\0');
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
    damaged.push_back(noise);
  }

  for (const std::string& text : damaged) {
    SCOPED_TRACE(::testing::PrintToString(text.substr(0, 60)));
    file.Write(text);
    Settings expected = file.Store().Load();
    // Only the destination changes, so any other difference after reloading comes from the file.
    expected.Delivery.Destination = Destination::Clipboard;
    file.Store().Save(expected);
    EXPECT_EQ(file.Store().Load(), expected);
    const std::string after = file.Text();
    for (const std::string& line : Lines(text)) {
      // Lines naming Destination are skipped, since the save is allowed to rewrite them.
      if (line.find("\"Destination\"") != std::string::npos) continue;
      EXPECT_NE(after.find(line), std::string::npos) << ::testing::PrintToString(line);
    }
  }
}

// The file is parsed once and again only after it changed: a file rewritten in place with
// its size and time kept reads as before, one edited by the user reads anew.
TEST(SettingsFileTest, TheFileIsReadAgainOnlyWhenItHasChanged) {
  SettingsFile file;
  file.WriteValues(R"("Destination"=dword:00000001)");
  EXPECT_EQ(file.Store().Load().Delivery.Destination, Destination::Clipboard);

  const auto modified = fs::last_write_time(file.Path());
  file.WriteValues(R"("Destination"=dword:00000002)");
  // Restoring the old time with the same size makes the file look unchanged, so the earlier parse
  // is kept and Clipboard is still read.
  fs::last_write_time(file.Path(), modified);
  EXPECT_EQ(file.Store().Load().Delivery.Destination, Destination::Clipboard);

  file.WriteValues(R"("Destination"=dword:00000000)");
  // A later modification time forces a new parse, which now reads 0 as Disk.
  fs::last_write_time(file.Path(), modified + std::chrono::seconds(1));
  EXPECT_EQ(file.Store().Load().Delivery.Destination, Destination::Disk);
}

TEST(SettingsFileTest, FolderWhereTheFileShouldBeGivesDefaultsAndStaysAsItIs) {
  SettingsFile file;
  // A directory at the file's path, with a file inside, stands where the settings file should be.
  fs::create_directories(file.Path());
  std::ofstream(file.Path() / "inside.txt") << "kept";

  EXPECT_EQ(file.Store().Load(), Settings{});
  // The save throws but leaves the directory and its contents alone, and creates no other file
  // beside it.
  EXPECT_THROW(file.Store().Save(Saved()), KavrelError);
  EXPECT_EQ(file.Store().Load(), Settings{});
  EXPECT_TRUE(fs::is_directory(file.Path()));
  EXPECT_EQ(FolderListing(file.Path()), std::vector<std::string>{"inside.txt"});
  EXPECT_EQ(FolderListing(file.Folder()), std::vector<std::string>{"Kavrel32.reg"});
}

TEST(SettingsFileTest, ReadOnlyFolderKeepsTheSettings) {
  SettingsFile file;
  const Settings saved = Saved();
  file.Store().Save(saved);
  const std::string text = file.Text();
  // The parent folder gains execute permission for group and others so the unprivileged run can
  // reach the folder.
  fs::permissions(file.Folder().parent_path(), fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add);
  fs::permissions(file.Path(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // With write permission removed from the folder, no file can be created or replaced in it.
  fs::permissions(file.Folder(),
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);

  const auto outcome = RunWithoutPrivileges([&] {
    Settings other;
    other.Delivery.Destination = Destination::Clipboard;
    std::string said;
    try {
      file.Store().Save(other);
    } catch (const KavrelError& failure) {
      said = failure.what() + std::string(", ");
    }
    return said + (file.Store().Load() == saved ? "the stored settings" : "other settings");
  });
  // Write access is given back before any skip, so the folder can still be cleaned up.
  fs::permissions(file.Folder(), fs::perms::owner_all, fs::perm_options::add);
  if (!outcome) GTEST_SKIP() << "cannot drop root's privileges here";
  EXPECT_EQ(*outcome, "Cannot save settings: Permission denied, the stored settings")
      << "loads give them, saves change nothing and say why";
  // A refused save must leave the file's text byte for byte as it was.
  EXPECT_EQ(file.Text(), text);
  EXPECT_EQ(FolderListing(file.Folder()), std::vector<std::string>{"Kavrel32.reg"});
}

}  // namespace
}  // namespace kavrel::testing
