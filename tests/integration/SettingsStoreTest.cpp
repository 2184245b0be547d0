// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SettingsFile.h"
#include "formats/regedit4/RegDocument.h"
#include "settings/SettingsStore.h"
#include "settings/StoredRecords.h"

namespace kavrel::testing {
namespace {

using Load = std::function<std::string(SettingsStore&)>;

// Copies the characters as bytes with no terminator added; a NUL inside the string_view's length,
// as in Bytes({"ab\0", 3}), stays in.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Fills size bytes counting up from first and wrapping past 255, so each byte's place shows in a
// hex dump; Counting(3, 1) gives 01,02,03.
std::vector<std::uint8_t> Counting(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(size);
  std::ranges::generate(bytes, [next = first]() mutable { return next++; });
  return bytes;
}

// Wraps the text in double quotes without escaping anything, so the cases built with it hold no
// quote or backslash.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

TEST(SettingsStoreTest, ValuesOfTheWrongTypeOrSizeReadAsDefaults) {
  // Each Load turns one part of the loaded settings into text, so cases of every type compare as
  // strings.
  const Load destination = [](SettingsStore& s) {
    return std::to_string(static_cast<int>(s.Load().Delivery.Destination));
  };
  // Reads 0 both when no printer is chosen and when Copies is 0.
  const Load pages = [](SettingsStore& s) {
    const auto printer = s.Load().Delivery.Printer;
    return std::to_string(printer ? printer->Copies : 0);
  };
  const Load printer = [](SettingsStore& s) {
    const auto chosen = s.Load().Delivery.Printer;
    return chosen ? chosen->Name : "(none)";
  };
  const Load target = [](SettingsStore& s) { return s.Load().Delivery.TargetFile; };
  // The whole record compares as hex, so a change to any one of its fields shows.
  const Load setup = [](SettingsStore& s) { return HexList(StoredRecord(s.Load().Comm)); };
  const Load message = [](SettingsStore& s) { return HexList(StoredRecord(s.Load().Stamp, {})); };
  // Records of the default settings, the base that a shorter stored value is laid over.
  const auto setupDefaults = StoredRecord(CommSettings{});
  const auto messageDefaults = StoredRecord(StampSettings{}, {});
  // The record as a load gives it: the stored bytes over the defaults, never beyond the
  // record, read as its fields.
  const auto setupOf = [&](std::span<const std::uint8_t> stored) {
    return HexList(StoredRecord(CommSettingsFromRecord(Overlaid(setupDefaults, stored))));
  };
  const auto messageOf = [&](std::span<const std::uint8_t> stored) {
    return HexList(StoredRecord(StampSettingsFromRecord(Overlaid(messageDefaults, stored)), {}));
  };
  // Lengths on either side of 255/256, 260/261 and kLongestTargetFile, so each case lands just
  // inside or just past a limit.
  const std::string path255(255, 'a');
  std::string path260(260, 'b');
  path260.front() = '/';
  const std::string path261(261, 'c');
  const std::string path4095(kLongestTargetFile, 'd');
  const std::string path4096(kLongestTargetFile + 1, 'e');
  const std::string printer261(261, 'p');
  // Added to the printer cases because the test expects a printer name without Pages, as in the
  // "Lab" case, to leave no printer chosen.
  const std::string onePage = "\n\"Pages\"=dword:00000001";

  struct Case {
    std::string stored;
    Load load;
    std::string expected;
  };
  // Destination reads 2 from 0x102 as from 2, and 0 from 7 or from any other type or size; its
  // name matches in any case. Pages as a string leaves no printer, and ffffffff reads as the
  // signed -1. A 261-character printer name reads as empty, while a 4096-character target falls
  // back to the default. Setup and Message shorter than their records keep the defaults beyond
  // them, and longer ones are cut at the record's end. A dword keeps its four little-endian bytes,
  // and a string keeps its NUL terminator.
  const Case cases[] = {
      {R"("Destination"=dword:00000002)", destination, "2"},
      {R"("Destination"=dword:00000102)", destination, "2"},
      {R"("Destination"=dword:00000007)", destination, "0"},
      {R"("destination"=dword:00000001)", destination, "1"},
      {R"("Destination"="2")", destination, "0"},
      {R"("Destination"=hex:02,00,00,00)", destination, "0"},
      {R"("Destination"=hex(b):02,00,00,00,00,00,00,00)", destination, "0"},
      {R"("Destination"=hex(4):02,00,00,00,00,00,00,00)", destination, "0"},
      {R"("Destination"=hex(4):02,00,00)", destination, "0"},
      {R"("Pages"="3")", pages, "0"},
      {R"("Pages"=dword:ffffffff)", pages, "-1"},
      {R"("Printer"="Lab")", printer, "(none)"},
      {R"("Printer"="")" + onePage, printer, ""},
      {R"("Printer"=dword:00000001)" + onePage, printer, ""},
      {R"("Printer"=)" + Quoted(path260) + onePage, printer, path260},
      {R"("Printer"=)" + Quoted(printer261) + onePage, printer, ""},
      {R"("Target Filename"=hex(2):44,3a,5c,78,00)", target, "TekTemp.BMP"},
      {R"("Target Filename"=hex(1):41,42)", target, "AB"},
      {R"("Target Filename"=hex(1):41,00,42,00)", target, "A"},
      {R"("Target Filename"=)" + Quoted(path255), target, path255},
      {R"("Target Filename"=)" + Quoted(path260), target, path260},
      {R"("Target Filename"=)" + Quoted(path261), target, path261},
      {R"("Target Filename"=)" + Quoted(path4095), target, path4095},
      {R"("Target Filename"=)" + Quoted(path4096), target, "TekTemp.BMP"},
      {R"("Setup"=hex:)" + HexList(Counting(10, 1)), setup, setupOf(Counting(10, 1))},
      {R"("Setup"=dword:00000007)", setup, setupOf(std::vector<std::uint8_t>{7, 0, 0, 0})},
      {R"("Setup"="ab")", setup, setupOf(Bytes({"ab\0", 3}))},
      {R"("Setup"=hex:)" + HexList(Counting(30, 1)), setup, setupOf(Counting(30, 1))},
      {R"("Message"=hex:)" + HexList(Counting(300, 0)), message, messageOf(Counting(300, 0))},
      {R"("Message"=hex:)", message, HexList(messageDefaults)},
  };
  // One file serves every case, so each expectation rests on what that case's WriteValues call
  // stores, not on what an earlier case left.
  SettingsFile file;
  for (const Case& c : cases) {
    // Trimmed to 70 characters, since some stored texts carry paths thousands of characters long.
    SCOPED_TRACE(c.stored.substr(0, 70));
    file.WriteValues(c.stored);
    EXPECT_EQ(c.load(file.Store()), c.expected);
  }
}

// A REG_SZ counts its terminating NUL. An empty printer name therefore takes 1 byte, a
// 255-character path 256, and the kLongestTargetFile path 4096. The binary records keep their full
// size whichever field changed.
TEST(SettingsStoreTest, WritesStoreTheTypeAndSizeOfEachValue) {
  const std::string path255(255, 'a');
  const std::string path4095(kLongestTargetFile, 'b');
  struct Case {
    std::function<void(Settings&)> change;
    std::string name;
    RegistryType type;
    std::size_t size;
  };
  const Case cases[] = {
      {[](Settings& s) { s.Delivery.Destination = Destination::Printer; }, "Destination", REG_DWORD,
       4},
      {[](Settings& s) {
         // The same change appears in two cases: this one checks the Printer value, and the next
         // checks the Pages value written beside it.
         s.Delivery.Printer = PrinterChoice{"", 2};
       },
       "Printer", REG_SZ, 1},
      {[](Settings& s) {
         s.Delivery.Printer = PrinterChoice{"", 2};
       },
       "Pages", REG_DWORD, 4},
      {[&](Settings& s) { s.Delivery.TargetFile = path255; }, "Target Filename", REG_SZ, 256},
      {[&](Settings& s) { s.Delivery.TargetFile = path4095; }, "Target Filename", REG_SZ, 4096},
      {[](Settings& s) { s.Comm.Port = 2; }, "Setup", REG_BINARY, 24},
      {[](Settings& s) { s.Stamp.PosX = 2; }, "Message", REG_BINARY, 272},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new file per case, so the value found can only come from this case's save.
    SettingsFile file;
    file.Save(c.change);
    // Finds the value by parsing the saved text directly, apart from the store's own reading.
    const auto value = RegDocument(file.Text())
                           .FindValue("HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32", c.name);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->Type, c.type);
    EXPECT_EQ(value->Bytes.size(), c.size);
  }
}

// Settings at the edges: quotes, backslashes and non-ASCII letters in strings, the longest target,
// the largest 32-bit font size, a negative position and a mapped port. A round trip through them
// exercises escaping and every stored value.
Settings Unusual() {
  Settings settings;
  settings.Delivery.Destination = Destination::Printer;
  settings.Delivery.TargetFile = "/home/jörg/Scope \"A\"\\" + std::string(4063, 'x') + "/Tek##.BMP";
  // With each two-byte UTF-8 letter counted as two, the fixed pieces and the 4063 x's add up to
  // exactly kLongestTargetFile.
  EXPECT_EQ(settings.Delivery.TargetFile.size(), kLongestTargetFile) << "the longest target";
  settings.Delivery.Printer = PrinterChoice{"Laser \"Büro\" 2", 3};
  settings.Comm = {4, 38400, Parity::Even, StopBits::Two, 1500, 11};
  settings.Stamp.Enabled = true;
  settings.Stamp.PosX = -20;
  settings.Stamp.FontSize = 0x7FFFFFFF;
  settings.Stamp.Markup = "~n%\\\"\n\xFF";
  SetPortDevice(settings, 2, "/dev/serial/by-id/usb-Scope \"A\"-if00");
  return settings;
}

TEST(SettingsStoreTest, EverySettingReadsBackAsSavedThroughTheFile) {
  SettingsFile file;
  const Settings saved = Unusual();
  // Saved twice: the check below that each statement occurs once means the second save replaces
  // values rather than adding them again.
  file.Store().Save(saved);
  file.Store().Save(saved);

  // A separate RegFile over the same path, so the load reads what reached the disk.
  RegFile reopened(file.Path());
  EXPECT_EQ(SettingsStore(reopened).Load(), saved);
  const std::string text = file.Text();
  EXPECT_TRUE(text.starts_with("REGEDIT4\r\n")) << text;
  for (const char* name :
       {"Destination", "Target Filename", "Printer", "Pages", "Setup", "Message", "COM2"}) {
    const std::string statement = "\n\"" + std::string(name) + "\"=";
    EXPECT_NE(text.find(statement), std::string::npos) << name;
    // find and rfind meet only when the statement occurs exactly once.
    EXPECT_EQ(text.find(statement), text.rfind(statement)) << name << " stated once";
  }
  const auto mode = std::filesystem::status(file.Path()).permissions();
  // The saved file must be readable and writable by its owner alone.
  EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Only one record is changed from the defaults in each block, and it must be written together with
// the key that holds it.
TEST(SettingsStoreTest, RecordWritesCreateTheKey) {
  const Settings saved = Unusual();
  {
    SettingsFile file;
    file.Save([&](Settings& s) { s.Comm = saved.Comm; });
    EXPECT_EQ(file.Store().Load().Comm, saved.Comm);
  }
  {
    SettingsFile file;
    file.Save([&](Settings& s) { s.Stamp = saved.Stamp; });
    EXPECT_EQ(file.Store().Load().Stamp, saved.Stamp);
  }
}

TEST(SettingsStoreTest, ChoosingADestinationRecreatesADeletedKeyWithThatValueAlone) {
  SettingsFile file;
  // Loading before any file exists yields the default settings.
  EXPECT_EQ(file.Store().Load(), Settings{}) << "nothing stored yet";
  file.Store().Save(Unusual());
  // With the file deleted, loads fall back to defaults, and the next save must start a new file.
  std::filesystem::remove(file.Path());
  EXPECT_EQ(file.Store().Load(), Settings{});

  file.Save([](Settings& s) { s.Delivery.Destination = Destination::Clipboard; });
  // The new file holds only the changed value under one section, with CRLF line ends.
  EXPECT_EQ(file.Text(), "REGEDIT4\r\n\r\n" + std::string(kSettingsSection) +
                             "\r\n\"Destination\"=dword:00000001\r\n");
  Settings expected;
  expected.Delivery.Destination = Destination::Clipboard;
  EXPECT_EQ(file.Store().Load(), expected);
}

TEST(SettingsStoreTest, BuiltInDeviceRemovesEveryStatementOfThePortsLineAndNothingElse) {
  SettingsFile file;
  // The same key appears twice, and each copy holds a statement for port 2, the second with its
  // name in lower case.
  const std::string ports = "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n";
  file.Write("REGEDIT4\n\n" + ports + "\"COM2\"=\"/dev/ttyUSB0\"\n; the bench adapter\n" +
             "\"COM3\"=\"/dev/ttyACM0\"\n\n" + ports + "\"com2\"=\"/dev/ttyUSB1\"\n");
  // Mapping port 2 back to its built-in device removes the statement in both sections, whatever
  // its case. The comment, COM3, the second section header and the file's LF line ends stay.
  file.Save([](Settings& s) { SetPortDevice(s, 2, "/dev/ttyS1"); });
  EXPECT_EQ(DevicePathOf(file.Store().Load(), 2), "/dev/ttyS1");
  EXPECT_EQ(file.Text(), "REGEDIT4\n\n" + ports + "; the bench adapter\n" +
                             "\"COM3\"=\"/dev/ttyACM0\"\n\n" + ports);

  const std::string unchanged = file.Text();
  // Port 2 already has no statement, and the test expects an empty device to leave the text
  // untouched.
  file.Save([](Settings& s) { SetPortDevice(s, 2, ""); });
  EXPECT_EQ(file.Text(), unchanged);
  // A port with no statement yet gets one, which a load then reads back.
  file.Save([](Settings& s) { SetPortDevice(s, 4, "/dev/serial/by-id/usb-Scope-if00"); });
  EXPECT_EQ(DevicePathOf(file.Store().Load(), 4), "/dev/serial/by-id/usb-Scope-if00");
}

}  // namespace
}  // namespace kavrel::testing
