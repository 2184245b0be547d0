// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include "MemoryStorage.h"
#include "base/KavrelError.h"
#include "settings/SettingsStore.h"

namespace kavrel::testing {
namespace {

// Save compares the settings with what is stored and writes only when something differs, counting
// one write in storage.writes.
TEST(SettingsStoreTest, SavingWritesWhatChangedInOneWrite) {
  MemoryStorage storage;
  SettingsStore store(storage);
  Settings settings = store.Load();
  // Saving just what was loaded changes nothing, so storage is not touched.
  store.Save(settings);
  EXPECT_EQ(storage.writes, 0) << "nothing changed, nothing written";

  // Two changes give three keys in one write: the printer choice is kept as Printer and Pages, and
  // the baud rate lives in the Setup record.
  settings.Delivery.Printer = PrinterChoice{"Lab", 2};
  settings.Comm.BaudRate = 19200;
  store.Save(settings);
  EXPECT_EQ(storage.writes, 1);
  // Program holds the stored keys; three of them means nothing unchanged was written again.
  EXPECT_EQ(storage.stored.Program.size(), 3u) << "Printer, Pages and Setup";
  EXPECT_EQ(store.Load(), settings);

  // Clearing the printer stores an empty name and 0 pages rather than removing the keys.
  settings.Delivery.Printer.reset();
  store.Save(settings);
  EXPECT_EQ(storage.stored.Program.at("Printer"), StoredValue{std::string()});
  EXPECT_EQ(storage.stored.Program.at("Pages"), StoredValue{0});
}

// The read-only storage makes the save fail; the message carries the system's reason after "Cannot
// save settings: ".
TEST(SettingsStoreTest, ASaveThatFailsSaysWhyAndStoresNothing) {
  MemoryStorage storage;
  storage.readOnly = true;
  SettingsStore store(storage);
  Settings settings;
  settings.Delivery.TargetFile = "/scope/Tek##.png";
  try {
    store.Save(settings);
    ADD_FAILURE() << "no failure";
  } catch (const KavrelError& failure) {
    EXPECT_STREQ(failure.what(), "Cannot save settings: Read-only file system");
  }
  // Loading afterwards gives the defaults, so nothing of the failed save was kept.
  EXPECT_EQ(store.Load(), Settings{});
}

// 0x102 reads as Printer just as 2 does; 7 and -1 are no known destination and read as Disk.
TEST(SettingsStoreTest, AnUnknownDestinationReadsAsDisk) {
  MemoryStorage storage;
  SettingsStore store(storage);
  for (const auto& [stored, destination] : {std::pair{2, Destination::Printer},
                                            {0x102, Destination::Printer},
                                            {7, Destination::Disk},
                                            {1, Destination::Clipboard},
                                            {-1, Destination::Disk}}) {
    storage.stored.Program["Destination"] = stored;
    EXPECT_EQ(store.Load().Delivery.Destination, destination) << stored;
  }
}

// A width is taken only when it is a number from 64 to 4096 inclusive; 63, 4097, a negative number
// and the text "800" all fall back to 1024.
TEST(SettingsStoreTest, APlotWidthOutsideWhatAPictureCanBeReadsAsTheDefault) {
  MemoryStorage storage;
  SettingsStore store(storage);
  EXPECT_EQ(store.Load().PlotWidth, 1024) << "none stored";
  for (const auto& [stored, width] : {std::pair{StoredValue{640}, 640},
                                      {StoredValue{64}, 64},
                                      {StoredValue{4096}, 4096},
                                      {StoredValue{63}, 1024},
                                      {StoredValue{4097}, 1024},
                                      {StoredValue{-800}, 1024},
                                      {StoredValue{std::string("800")}, 1024}}) {
    storage.stored.Program["Plot Width"] = stored;
    EXPECT_EQ(store.Load().PlotWidth, width);
  }
  Settings settings = store.Load();
  settings.PlotWidth = 2000;
  store.Save(settings);
  // A saved width goes back as a number, not text.
  EXPECT_EQ(storage.stored.Program.at("Plot Width"), StoredValue{2000});
}

// A stored path of exactly kLongestTargetFile bytes is used as it is; one byte more is replaced by
// the 11-byte "TekTemp.BMP", and Unusable says so until another target is chosen.
TEST(SettingsStoreTest, ATargetTooLongToUseIsToldNotDroppedSilently) {
  MemoryStorage storage;
  SettingsStore store(storage);
  EXPECT_EQ(store.Unusable(), "");
  for (const std::size_t length : {kLongestTargetFile, kLongestTargetFile + 1}) {
    storage.stored.Program["Target Filename"] = "/" + std::string(length - 1, 't');
    const bool tooLong = length > kLongestTargetFile;
    EXPECT_EQ(store.Load().Delivery.TargetFile.size(), tooLong ? 11u : length);
    EXPECT_EQ(store.Unusable(),
              tooLong ? "The stored target file is longer than 4095 bytes: hardcopies go to "
                        "TekTemp.BMP until you choose another."
                      : "");
  }
}

// Both switches default to true and the recent list to empty.
TEST(SettingsStoreTest, PictureNotificationsAndRecentFilesAreValuesOfTheirOwn) {
  MemoryStorage storage;
  SettingsStore store(storage);
  Settings settings = store.Load();
  EXPECT_TRUE(settings.ShowLastHardcopy);
  EXPECT_TRUE(settings.Notifications);
  EXPECT_TRUE(settings.RecentHardcopies.empty());

  settings.ShowLastHardcopy = false;
  settings.Notifications = false;
  // Recent paths are stored in one string joined by '|', so a path holding '|' cannot be kept and
  // is left out.
  settings.RecentHardcopies = {"/lab/Tek01.bmp", "/lab/a|b.bmp", "/lab/Tek00.bmp"};
  store.Save(settings);
  EXPECT_EQ(storage.writes, 1);
  // Switches are stored as the number 0 or 1.
  EXPECT_EQ(storage.stored.Program.at("Show Last Hardcopy"), StoredValue{0});
  EXPECT_EQ(storage.stored.Program.at("Notifications"), StoredValue{0});
  EXPECT_EQ(storage.stored.Program.at("Recent Hardcopies"),
            StoredValue{std::string("/lab/Tek01.bmp|/lab/Tek00.bmp")})
      << "a path holding the separator is not kept";
  const Settings loaded = store.Load();
  EXPECT_FALSE(loaded.ShowLastHardcopy);
  EXPECT_FALSE(loaded.Notifications);
  EXPECT_EQ(loaded.RecentHardcopies,
            (std::vector<std::string>{"/lab/Tek01.bmp", "/lab/Tek00.bmp"}));
  store.Save(loaded);
  // Saving what was loaded matches what is stored, so the path already left out does not count as
  // a change and no second write happens.
  EXPECT_EQ(storage.writes, 1) << "the file left out is no change";
}

// Hand-written values: "no" is text, not a number, so the switch keeps its default of true; 2 is
// non-zero and reads as true.
TEST(SettingsStoreTest, PictureAndRecentFilesReadAsTheUserWroteThem) {
  MemoryStorage storage;
  SettingsStore store(storage);
  storage.stored.Program["Show Last Hardcopy"] = std::string("no");
  storage.stored.Program["Notifications"] = 2;
  storage.stored.Program["Recent Hardcopies"] = std::string("||/lab/a.bmp||/lab/b c.bmp|");
  const Settings loaded = store.Load();
  EXPECT_TRUE(loaded.ShowLastHardcopy) << "a text is no number: the default";
  EXPECT_TRUE(loaded.Notifications);
  // Empty pieces between separators are skipped, and a space inside a path is kept.
  EXPECT_EQ(loaded.RecentHardcopies, (std::vector<std::string>{"/lab/a.bmp", "/lab/b c.bmp"}));
}

}  // namespace
}  // namespace kavrel::testing
