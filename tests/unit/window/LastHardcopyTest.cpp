// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FakeCaptureWorld.h"
#include "FakeLastHardcopyWorld.h"
#include "FakeMainWindowView.h"
#include "FakeNetworkListener.h"
#include "FakeSerialLine.h"
#include "FakeServiceParts.h"
#include "MemoryStorage.h"
#include "RecordingDialogs.h"
#include "TemporaryFolder.h"
#include "settings/SettingsStore.h"
#include "sources/DeviceSource.h"
#include "stamp/CompiledStamp.h"
#include "window/CommandId.h"
#include "window/CommandTable.h"
#include "window/LastHardcopy.h"
#include "window/MainWindowPresenter.h"

namespace kavrel::testing {
namespace {

// A 64×48 bitmap with a palette of 2^bitCount entries for 8 bits or fewer, none above that, and
// the default channel masks for that depth.
std::shared_ptr<const bmp::Bitmap> PictureOf(std::uint16_t bitCount) {
  std::vector<bmp::PaletteEntry> palette;
  if (bitCount <= 8) palette.resize(std::size_t{1} << bitCount);
  return std::make_shared<const bmp::Bitmap>(64, 48, bitCount, palette,
                                             bmp::ChannelMasks::Default(bitCount));
}

// A successful report of 38462 bytes with a fixed capture time; its status names the file for Disk
// and Printer and is the clipboard message for Clipboard.
DeliveryReport Delivered(Destination destination, const std::string& where,
                         std::shared_ptr<const bmp::Bitmap> picture = PictureOf(1)) {
  DeliveryReport report;
  report.Delivered = true;
  report.Destination = destination;
  report.Where = where;
  report.Bytes = 38462;
  report.Status = destination == Destination::Clipboard ? "Image posted to clipboard"
                                                        : "38462 bytes written to " + where;
  report.Captured = {2026, 12, 13, 0, 14, 3, 7};
  report.Picture = std::move(picture);
  return report;
}

// Creates the file with two bytes so that it exists for the open and recent-list checks.
void Touch(const std::string& file) {
  std::ofstream(file) << "BM";
}

// The picture, the recent files and the notifications, reached through the window's commands
// as the user reaches them, on a fake window, desktop and store.
class LastHardcopyTest : public ::testing::Test {
 protected:
  // Applies the stored settings first, so the area and notification items start checked as stored.
  LastHardcopyTest() { hardcopies.ShowStored(store.Load()); }

  // Reads the raw stored integer under a name, or "none" if that key was never written.
  std::string StoredNumber(const std::string& name) {
    const auto found = storage.stored.Program.find(name);
    if (found == storage.stored.Program.end()) return "none";
    return std::to_string(std::get<std::int32_t>(found->second));
  }

  // Declared first, so it is destroyed last, after every member that may refer to files in it.
  TemporaryFolder folder;
  FakeMainWindowView window;
  DeliveryChoice choice;
  MainWindowPresenter presenter{choice, window};
  MemoryStorage storage;
  SettingsStore store{storage};
  FakeSerialLine line;
  FakeTime time;
  RecordingSink sink;
  SerialSource engine{line, time, presenter, time, sink};
  FakeNetworkListener network;
  FakeWakeUp quiet;
  DeviceSource source{engine, network, time, quiet, presenter, sink};
  CompiledStamp stamp;
  RecordingDialogs dialogs;
  RecordingDesktop desktop;
  FakeLastHardcopyWorld world;
  FakeLastHardcopyView& view = world.view;
  LastHardcopy hardcopies{view,    presenter,         store,          dialogs,
                          desktop, world.fileManager, world.notifier, LocaleFormats{}};
  CommandTable table{presenter, store, source, stamp, dialogs, desktop, hardcopies};
};

// A Disk delivery is named and opened by its file; Clipboard is called "clipboard" and has no
// file; Printer is named after its queue. Only the 1-bit picture is drawn without smoothing.
TEST_F(LastHardcopyTest, EachDeliveryShowsItsPictureNamedAfterWhereItWent) {
  struct Case {
    Destination destination;
    std::string where;
    std::uint16_t bitCount;
    std::string name;
    std::string file;
    bool smooth;
  };
  const Case cases[] = {
      {Destination::Disk, "/lab/scope/Tek03.bmp", 1, "Tek03.bmp", "/lab/scope/Tek03.bmp", false},
      {Destination::Disk, "/lab/scope/Tek04.png", 4, "Tek04.png", "/lab/scope/Tek04.png", true},
      {Destination::Clipboard, "", 8, "clipboard", "", true},
      {Destination::Printer, "Lab-Laser", 24, "Lab-Laser", "", true},
  };
  EXPECT_FALSE(view.areaShown) << "no area before the first hardcopy";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DeliveryReport report = Delivered(c.destination, c.where, PictureOf(c.bitCount));
    hardcopies.DeliveryEnded(report);
    ASSERT_FALSE(view.shown.empty());
    const ShownHardcopy& shown = view.shown.back();
    // The shown picture is the same shared pointer the report carried.
    EXPECT_EQ(shown.Picture, report.Picture) << "the pipeline's picture, not the file read again";
    EXPECT_EQ(shown.Name, c.name);
    EXPECT_EQ(shown.File, c.file);
    EXPECT_EQ(shown.Smooth, c.smooth) << "a black and white picture stays crisp";
    EXPECT_EQ(shown.Time, "13/12/2026 14:03:07");
    EXPECT_EQ(shown.Remark, "");
    EXPECT_TRUE(view.areaShown);
  }
}

// A failed delivery draws nothing and sends no notification; a delivery without a picture is still
// shown, with a remark in its place.
TEST_F(LastHardcopyTest, AFailedDeliveryChangesNothingAndOneWithoutPictureSaysSo) {
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, "/lab/Tek00.bmp"));
  DeliveryReport failed = Delivered(Destination::Disk, "");
  failed.Delivered = false;
  failed.Status = "Error: Not a valid bitmap";
  hardcopies.DeliveryEnded(failed);
  EXPECT_EQ(view.shown.size(), 1u);
  EXPECT_EQ(world.notifier.notifications.size(), 1u) << "only the delivery is told";

  hardcopies.DeliveryEnded(Delivered(Destination::Printer, "Lab-Laser", nullptr));
  ASSERT_EQ(view.shown.size(), 2u);
  EXPECT_FALSE(view.shown.back().Picture);
  EXPECT_EQ(view.shown.back().Remark, "No picture of this hardcopy");
  EXPECT_EQ(view.shown.back().Name, "Lab-Laser");
}

// The menu item starts checked; hiding skips drawing and stores 0, and showing again draws the
// hardcopy that arrived while hidden and stores 1.
TEST_F(LastHardcopyTest, CtrlLHidesAndShowsTheLastHardcopyAndTheChoiceIsStored) {
  EXPECT_TRUE(view.checked[CmdLastHardcopy]);
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, "/lab/Tek00.bmp"));
  table.Command(CmdLastHardcopy);
  EXPECT_FALSE(view.areaShown);
  EXPECT_FALSE(view.checked[CmdLastHardcopy]);
  EXPECT_EQ(StoredNumber("Show Last Hardcopy"), "0");

  const std::size_t before = view.shown.size();
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, "/lab/Tek01.bmp"));
  EXPECT_EQ(view.shown.size(), before) << "nothing drawn for a hidden area";
  EXPECT_FALSE(view.areaShown);

  table.Command(CmdLastHardcopy);
  EXPECT_TRUE(view.areaShown);
  EXPECT_TRUE(view.checked[CmdLastHardcopy]);
  ASSERT_EQ(view.shown.size(), before + 1);
  EXPECT_EQ(view.shown.back().Name, "Tek01.bmp") << "the hardcopy that came while it was hidden";
  EXPECT_EQ(StoredNumber("Show Last Hardcopy"), "1");
}

// Pictures are wanted unless the area is hidden and notifications are off at the same time.
TEST_F(LastHardcopyTest, PicturesAreWantedWhileShownOrNotifying) {
  struct Case {
    bool hide;
    bool silence;
    bool wanted;
  };
  for (const Case c :
       {Case{false, false, true}, {true, false, true}, {false, true, true}, {true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.hide << c.silence);
    Settings stored;
    stored.ShowLastHardcopy = !c.hide;
    stored.Notifications = !c.silence;
    hardcopies.ShowStored(stored);
    EXPECT_EQ(hardcopies.WantsPictures(), c.wanted);
    EXPECT_EQ(view.checked[CmdLastHardcopy], !c.hide);
    EXPECT_EQ(view.checked[CmdNotifications], !c.silence);
  }
}

// Only a delivery while the window is inactive and notifications are on is announced; the count
// grows by one only in the first case.
TEST_F(LastHardcopyTest, NotifiesOfAHardcopyThatLandsWhileTheWindowIsNotActive) {
  struct Case {
    bool active;
    bool notificationsOff;
    bool told;
  };
  std::size_t expected = 0;
  for (const Case c : {Case{false, false, true},
                       {true, false, false},
                       {false, true, false},
                       {true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.active << c.notificationsOff);
    view.active = c.active;
    // The command toggles, so it is sent only when the checked state differs from the one this
    // case wants.
    if (c.notificationsOff != !view.checked[CmdNotifications]) table.Command(CmdNotifications);
    hardcopies.DeliveryEnded(Delivered(Destination::Disk, "/lab/scope/Tek03.png"));
    expected += c.told ? 1 : 0;
    EXPECT_EQ(world.notifier.notifications.size(), expected);
  }
  // The loop ends with notifications off, and that choice is stored as 0.
  EXPECT_EQ(StoredNumber("Notifications"), "0");
  const Notification& told = world.notifier.notifications.front();
  // The summary is the delivered name and byte count joined by an em dash; the body is the
  // report's status.
  EXPECT_EQ(told.Summary, "Tek03.png \u2014 38462 bytes");
  EXPECT_EQ(told.Body, "38462 bytes written to /lab/scope/Tek03.png");
  EXPECT_TRUE(told.Picture);
  EXPECT_TRUE(world.notifier.openers.front()) << "a file offers Open";

  // Notifications are turned back on so the clipboard delivery can be announced, but without an
  // Open action.
  table.Command(CmdNotifications);
  view.active = false;
  hardcopies.DeliveryEnded(Delivered(Destination::Clipboard, ""));
  ASSERT_EQ(world.notifier.notifications.size(), expected + 1);
  EXPECT_EQ(world.notifier.notifications.back().Summary, "clipboard \u2014 38462 bytes");
  EXPECT_FALSE(world.notifier.openers.back()) << "the clipboard has no file to open";
}

// Both the notification's Open action and the command open the file; once it is removed, both
// report it as gone and the picture stays shown.
TEST_F(LastHardcopyTest, OpenFromTheNotificationOrThePictureOpensTheFileOrSaysItIsGone) {
  const std::string file = folder / "Tek03.bmp";
  Touch(file);
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, file));
  // The first opener belongs to the notification of this Disk delivery.
  world.notifier.openers.front()();
  table.Command(CmdOpenHardcopy);
  EXPECT_EQ(desktop.opened, std::vector<std::string>(2, file));

  std::filesystem::remove(file);
  table.Command(CmdOpenHardcopy);
  world.notifier.openers.front()();
  EXPECT_EQ(desktop.opened.size(), 2u);
  EXPECT_EQ(dialogs.errors,
            std::vector<std::string>(2, "The file " + file + " is gone: it was moved or deleted."));
  EXPECT_EQ(view.shown.back().File, file) << "the picture still shows";

  hardcopies.DeliveryEnded(Delivered(Destination::Clipboard, ""));
  table.Command(CmdOpenHardcopy);
  // After a clipboard delivery, neither command has a file to act on, so nothing more is opened or
  // shown.
  table.Command(CmdShowHardcopyFolder);
  EXPECT_EQ(desktop.opened.size(), 2u) << "the clipboard's picture is in no file";
  EXPECT_TRUE(world.fileManager.shownFiles.empty());
}

// The file manager is handed the file even when it reports failure, which is shown as an error; a
// removed file is not handed over at all.
TEST_F(LastHardcopyTest, OpenContainingFolderShowsTheFileOrSaysWhyNot) {
  const std::string file = folder / "Tek03.bmp";
  Touch(file);
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, file));
  table.Command(CmdShowHardcopyFolder);
  world.fileManager.shows = false;
  table.Command(CmdShowHardcopyFolder);
  EXPECT_EQ(world.fileManager.shownFiles, std::vector<std::string>(2, file));
  std::filesystem::remove(file);
  table.Command(CmdShowHardcopyFolder);
  EXPECT_EQ(world.fileManager.shownFiles.size(), 2u);
  EXPECT_EQ(dialogs.errors,
            (std::vector<std::string>{
                "No program is set up to show the folder of " + file + ".\nInstall a file manager.",
                "The file " + file + " is gone: it was moved or deleted."}));
}

// Twelve files Tek10 to Tek21 are delivered, newest first, keeping ten: files 11 down to 2.
// Delivering files[5] again moves it to the top, giving 5, 11, 10, 9, 8, 7, 6, 4, 3, 2; a Printer
// delivery adds nothing.
TEST_F(LastHardcopyTest, RecentHardcopiesAreTheNewestTenStillPresentNewestFirst) {
  std::vector<std::string> files;
  for (int i = 0; i < 12; ++i) {
    files.push_back(folder / ("Tek" + std::to_string(10 + i) + ".bmp"));
    Touch(files.back());
    hardcopies.DeliveryEnded(Delivered(Destination::Disk, files.back()));
  }
  // A target without a series is written again and again.
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, files[5]));
  hardcopies.DeliveryEnded(Delivered(Destination::Printer, "Lab-Laser"));
  ASSERT_EQ(view.recent.size(), 10u);
  EXPECT_EQ(view.recent[0], "&1 " + files[5]);
  EXPECT_EQ(view.recent[1], "&2 " + files[11]);
  // The tenth entry puts its access-key marker on the 0 of "10".
  EXPECT_EQ(view.recent[9], "1&0 " + files[2]);

  std::filesystem::remove(files[11]);
  // Opening the menu checks the entries again and drops the removed files[11], so files[10] moves
  // up to second place.
  table.Command(CmdRecentHardcopies);
  ASSERT_EQ(view.recent.size(), 9u);
  EXPECT_EQ(view.recent[1], "&2 " + files[10]);
  // CmdRecentHardcopy plus an offset opens the entry at that position, here the second one.
  table.Command(CmdRecentHardcopy + 1);
  EXPECT_EQ(desktop.opened, std::vector<std::string>{files[10]});

  // The next start lists the same files.
  FakeLastHardcopyView restarted;
  // A new instance built on the same store stands in for a restart and must list the same entries.
  LastHardcopy next{restarted, presenter,         store,          dialogs,
                    desktop,   world.fileManager, world.notifier, LocaleFormats{}};
  next.ShowStored(store.Load());
  EXPECT_EQ(restarted.recent, view.recent);
}

// An ampersand in a path is doubled so that it shows as itself and is not read as an access-key
// marker.
TEST_F(LastHardcopyTest, AnAmpersandInARecentPathShowsAsItself) {
  const std::string file = folder / "R&D.bmp";
  Touch(file);
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, file));
  EXPECT_EQ(view.recent, std::vector<std::string>{"&1 " + (folder / "R&&D.bmp")});
}

// A failed save is reported in the status bar, but the list is still updated in the view.
TEST_F(LastHardcopyTest, ARecentListThatCannotBeStoredIsToldAndStillShown) {
  storage.readOnly = true;
  const std::string file = folder / "Tek00.bmp";
  Touch(file);
  hardcopies.DeliveryEnded(Delivered(Destination::Disk, file));
  EXPECT_EQ(window.status, "Cannot save settings: Read-only file system");
  EXPECT_EQ(view.recent, std::vector<std::string>{"&1 " + file});
}

}  // namespace
}  // namespace kavrel::testing
