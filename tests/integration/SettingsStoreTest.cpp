// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SettingsFile.h"
#include "settings/SettingsStore.h"

namespace kavrel::testing {
namespace {

using Load = std::function<std::string(SettingsStore&)>;

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::vector<std::uint8_t> Counting(std::size_t size, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(size);
  std::ranges::generate(bytes, [next = first]() mutable { return next++; });
  return bytes;
}

// The record as a load gives it: the stored bytes over the defaults, never beyond the record.
template <std::size_t N>
std::string Overlaid(std::array<std::uint8_t, N> defaults, std::span<const std::uint8_t> stored) {
  std::copy_n(stored.begin(), std::min(N, stored.size()), defaults.begin());
  return HexList(defaults);
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  return quoted.append(text).append(1, '"');
}

TEST(SettingsStoreTest, ValuesOfTheWrongTypeOrSizeReadAsDefaults) {
  const Load destination = [](SettingsStore& s) { return std::to_string(s.LoadDestination()); };
  const Load pages = [](SettingsStore& s) { return std::to_string(s.LoadPrinterChoice().Pages); };
  const Load printer = [](SettingsStore& s) { return s.LoadPrinterChoice().PrinterName; };
  const Load target = [](SettingsStore& s) { return s.LoadTargetFilename(); };
  const Load setup = [](SettingsStore& s) { return HexList(StoredRecord(s.LoadCommSettings())); };
  const Load message = [](SettingsStore& s) {
    return HexList(StoredRecord(s.LoadStampSettings()));
  };
  const auto setupDefaults = StoredRecord(CommSettings{});
  const auto messageDefaults = StoredRecord(StampSettings{});
  const std::string path255(255, 'a');
  std::string path260(260, 'b');
  path260.front() = '/';
  const std::string path261(261, 'c');
  const std::string path4095(kLongestTargetFile, 'd');
  const std::string path4096(kLongestTargetFile + 1, 'e');
  const std::string printer261(261, 'p');

  struct Case {
    std::string stored;
    Load load;
    std::string expected;
  };
  const Case cases[] = {
      {R"("Destination"=dword:00000002)", destination, "2"},
      {R"("Destination"=dword:00000102)", destination, "258"},
      {R"("destination"=dword:00000001)", destination, "1"},
      {R"("Destination"="2")", destination, "0"},
      {R"("Destination"=hex:02,00,00,00)", destination, "0"},
      {R"("Destination"=hex(b):02,00,00,00,00,00,00,00)", destination, "0"},
      {R"("Destination"=hex(4):02,00,00,00,00,00,00,00)", destination, "0"},
      {R"("Destination"=hex(4):02,00,00)", destination, "0"},
      {R"("Pages"="3")", pages, "0"},
      {R"("Pages"=dword:ffffffff)", pages, "-1"},
      {R"("Printer"="")", printer, ""},
      {R"("Printer"=dword:00000001)", printer, ""},
      {R"("Printer"=)" + Quoted(path260), printer, path260},
      {R"("Printer"=)" + Quoted(printer261), printer, ""},
      {R"("Target Filename"=hex(2):44,3a,5c,78,00)", target, "TekTemp.BMP"},
      {R"("Target Filename"=hex(1):41,42)", target, "AB"},
      {R"("Target Filename"=hex(1):41,00,42,00)", target, "A"},
      {R"("Target Filename"=)" + Quoted(path255), target, path255},
      {R"("Target Filename"=)" + Quoted(path260), target, path260},
      {R"("Target Filename"=)" + Quoted(path261), target, path261},
      {R"("Target Filename"=)" + Quoted(path4095), target, path4095},
      {R"("Target Filename"=)" + Quoted(path4096), target, "TekTemp.BMP"},
      {R"("Setup"=hex:)" + HexList(Counting(10, 1)), setup,
       Overlaid(setupDefaults, Counting(10, 1))},
      {R"("Setup"=dword:00000007)", setup, Overlaid(setupDefaults, std::vector<std::uint8_t>{7})},
      {R"("Setup"="ab")", setup, Overlaid(setupDefaults, Bytes({"ab\0", 3}))},
      {R"("Setup"=hex:)" + HexList(Counting(30, 1)), setup,
       Overlaid(setupDefaults, Counting(30, 1))},
      {R"("Message"=hex:)" + HexList(Counting(300, 0)), message,
       Overlaid(messageDefaults, Counting(300, 0))},
      {R"("Message"=hex:)", message, HexList(messageDefaults)},
  };
  SettingsFile file;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.substr(0, 70));
    file.WriteValues(c.stored);
    EXPECT_EQ(c.load(file.Store()), c.expected);
  }
}

TEST(SettingsStoreTest, WritesStoreTheTypeAndSizeOfEachValue) {
  const std::string path255(255, 'a');
  const std::string path4095(kLongestTargetFile, 'b');
  struct Case {
    std::function<void(SettingsStore&)> save;
    std::string name;
    RegistryType type;
    std::size_t size;
  };
  const Case cases[] = {
      {[](SettingsStore& s) { s.SaveDestination(DestPrinter); }, "Destination", REG_DWORD, 4},
      {[](SettingsStore& s) {
         s.SavePrinterChoice({"", 0});
       },
       "Printer", REG_SZ, 1},
      {[](SettingsStore& s) {
         s.SavePrinterChoice({"", 0});
       },
       "Pages", REG_DWORD, 4},
      {[&](SettingsStore& s) { s.SaveTargetFilename(path255); }, "Target Filename", REG_SZ, 256},
      {[&](SettingsStore& s) { s.SaveTargetFilename(path4095); }, "Target Filename", REG_SZ, 4096},
      {[](SettingsStore& s) { s.SaveCommSettings({}); }, "Setup", REG_BINARY, 24},
      {[](SettingsStore& s) { s.SaveStampSettings({}); }, "Message", REG_BINARY, 272},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsFile file;
    c.save(file.Store());
    const auto key = file.Keys().OpenKey(SettingsStore::kSettingsKey);
    ASSERT_TRUE(key);
    const ValueQuery query = key->QueryValue(c.name, {});
    EXPECT_TRUE(query.Exists);
    EXPECT_EQ(query.Type, c.type);
    EXPECT_EQ(query.Size, c.size);
  }
}

Settings Unusual() {
  Settings settings;
  settings.Delivery.Destination = DestPrinter;
  settings.Delivery.TargetFile = "/home/jörg/Scope \"A\"\\" + std::string(4063, 'x') + "/Tek##.BMP";
  EXPECT_EQ(settings.Delivery.TargetFile.size(), kLongestTargetFile) << "the longest target";
  settings.Delivery.Printer = {"Laser \"Büro\" 2", 3};
  settings.Comm = {4, 38400, 2, 2, 1500, 11};
  settings.Stamp.Enabled = 7;
  settings.Stamp.Padding = {1, 2, 3};
  settings.Stamp.PosX = -20;
  settings.Stamp.FontSize = 0x7FFFFFFF;
  settings.Stamp.MsgLength = 2;
  settings.Stamp.MsgText = {'~', 'n', '%', '\\', '"', '\n', '\xFF'};
  return settings;
}

TEST(SettingsStoreTest, EverySettingReadsBackAsSavedThroughTheFile) {
  SettingsFile file;
  const Settings saved = Unusual();
  file.Store().Save(saved);
  file.Store().Save(saved);

  RegFile reopened(file.Path());
  EXPECT_EQ(SettingsStore(reopened).Load(), saved);
  const std::string text = file.Text();
  EXPECT_TRUE(text.starts_with("REGEDIT4\r\n")) << text;
  for (const char* name :
       {"Destination", "Target Filename", "Printer", "Pages", "Setup", "Message"}) {
    const std::string statement = "\n\"" + std::string(name) + "\"=";
    EXPECT_NE(text.find(statement), std::string::npos) << name;
    EXPECT_EQ(text.find(statement), text.rfind(statement)) << name << " stated once";
  }
  const auto mode = std::filesystem::status(file.Path()).permissions();
  EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SettingsStoreTest, RecordWritesCreateTheKey) {
  const Settings saved = Unusual();
  {
    SettingsFile file;
    file.Store().SaveCommSettings(saved.Comm);
    EXPECT_EQ(file.Store().LoadCommSettings(), saved.Comm);
  }
  {
    SettingsFile file;
    file.Store().SaveStampSettings(saved.Stamp);
    EXPECT_EQ(file.Store().LoadStampSettings(), saved.Stamp);
  }
}

TEST(SettingsStoreTest, ChoosingADestinationRecreatesADeletedKeyWithThatValueAlone) {
  SettingsFile file;
  EXPECT_EQ(file.Store().Load(), Settings{}) << "nothing stored yet";
  file.Store().Save(Unusual());
  std::filesystem::remove(file.Path());
  EXPECT_EQ(file.Store().Load(), Settings{});

  file.Store().SaveDestination(DestClipboard);
  EXPECT_EQ(file.Text(), "REGEDIT4\r\n\r\n" + std::string(kSettingsSection) +
                             "\r\n\"Destination\"=dword:00000001\r\n");
  Settings expected;
  expected.Delivery.Destination = DestClipboard;
  EXPECT_EQ(file.Store().Load(), expected);
}

TEST(SettingsStoreTest, BuiltInDeviceRemovesEveryStatementOfThePortsLineAndNothingElse) {
  SettingsFile file;
  const std::string ports = "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n";
  file.Write("REGEDIT4\n\n" + ports + "\"COM2\"=\"/dev/ttyUSB0\"\n; the bench adapter\n" +
             "\"COM3\"=\"/dev/ttyACM0\"\n\n" + ports + "\"com2\"=\"/dev/ttyUSB1\"\n");
  file.Store().SaveSerialDevicePath(2, "/dev/ttyS1");
  EXPECT_EQ(file.Store().SerialDevicePath(2), "/dev/ttyS1");
  EXPECT_EQ(file.Text(), "REGEDIT4\n\n" + ports + "; the bench adapter\n" +
                             "\"COM3\"=\"/dev/ttyACM0\"\n\n" + ports);

  const std::string unchanged = file.Text();
  file.Store().SaveSerialDevicePath(2, "");
  EXPECT_EQ(file.Text(), unchanged);
  file.Store().SaveSerialDevicePath(4, "/dev/serial/by-id/usb-Scope-if00");
  EXPECT_EQ(file.Store().SerialDevicePath(4), "/dev/serial/by-id/usb-Scope-if00");
}

}  // namespace
}  // namespace kavrel::testing
