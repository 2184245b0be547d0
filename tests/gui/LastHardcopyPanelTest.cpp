// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "EventLoop.h"
#include "FileBytes.h"
#include "QStringPrinter.h"
#include "formats/bmp/BmpDecoder.h"
#include "ui/window/HardcopyPicture.h"
#include "ui/window/LastHardcopyPanel.h"
#include "ui/window/MainWindow.h"
#include "window/CommandId.h"
#include "window/CommandSink.h"

namespace kavrel::testing {
namespace {

std::string Sample(const std::string& name) {
  // KAVREL_SOURCE_DIR comes from the build, so the samples are read from the source tree.
  return std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name;
}

std::shared_ptr<const bmp::Bitmap> SamplePicture(const std::string& name) {
  // Decoded with the program's own BMP decoder, as a hardcopy's picture would be.
  return std::make_shared<const bmp::Bitmap>(bmp::DecodeBmp(ReadFileBytes(Sample(name))));
}

// The sample as Qt reads it from its file, scaled to the size given.
QImage SampleScaled(const std::string& name, QSize size, Qt::TransformationMode mode) {
  // Qt's own reading of the file, in RGB32, serves as the reference that the program's decoding
  // and scaling must match pixel for pixel.
  return QImage(QString::fromStdString(Sample(name)))
      .convertToFormat(QImage::Format_RGB32)
      .scaled(size, Qt::IgnoreAspectRatio, mode);
}

// Records each forwarded command id in order of arrival. MayClose returns true, so closing the
// window is never held up.
class RecordingSink final : public CommandSink {
 public:
  void Command(std::uint16_t id) override { ids.push_back(id); }
  bool MayClose() const override { return true; }
  std::vector<std::uint16_t> ids;
};

HardcopyPicture* PictureIn(const QWidget& window) {
  return window.findChild<HardcopyPicture*>(QStringLiteral("LastHardcopy"));
}

QImage Shown(QLabel& picture) {
  // Only the contents rectangle is grabbed, so the frame is left out, and the result is in RGB32
  // so that it compares with SampleScaled.
  return picture.grab(picture.contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the context menu offers, as "text" or "text (disabled)"; then the item of that text
// is chosen.
std::vector<QString> ContextMenu(QWidget& picture, const QString& choose = {}) {
  std::vector<QString> offered;
  // The synthetic event below opens the popup, and this timer fires once the popup is showing. It
  // records the items, closes the menu, and only then triggers the chosen one.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    QAction* chosen = nullptr;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      offered.push_back(item->text() + (item->isEnabled() ? "" : " (disabled)"));
      if (item->text() == choose) chosen = item;
    }
    menu->close();
    if (chosen != nullptr) chosen->trigger();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                          picture.mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(&picture, &event);
  return offered;
}

class LastHardcopyWindowTest : public ::testing::Test {
 protected:
  // The window is shown and activated before any test runs, so that keyboard focus and key clicks
  // reach it.
  LastHardcopyWindowTest() {
    window.ForwardCommandsTo(sink);
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Shows the hardcopy and waits until its picture is drawn.
  HardcopyPicture* ShowAndWait(const ShownHardcopy& hardcopy) {
    window.ShowHardcopy(hardcopy);
    window.SetHardcopyAreaShown(true);
    HardcopyPicture* picture = PictureIn(window);
    // The picture is scaled off the window's thread, so the test waits up to 60 seconds for the
    // pixmap to appear.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !picture->pixmap().isNull(); }, 60000));
    return picture;
  }

  MainWindow window;
  RecordingSink sink;
};

TEST_F(LastHardcopyWindowTest, ThePictureSpansTheControlsWidthAsTheSampleScaledAndIsNamed) {
  struct Case {
    std::string sample;
    bool smooth;
    Qt::TransformationMode mode;
  };
  const QSize before = window.size();
  const QAbstractButton* disk = window.findChild<QAbstractButton*>(QStringLiteral("Disk"));
  for (const Case& c : {Case{"tds-mono-640x480.bmp", false, Qt::FastTransformation},
                        Case{"tds-colour-640x480.bmp", true, Qt::SmoothTransformation}}) {
    SCOPED_TRACE(c.sample);
    // The name goes into the accessible name and the name label, the time string into the time
    // label, and the path is what the file commands act on.
    HardcopyPicture* picture = ShowAndWait({SamplePicture(c.sample), c.smooth, "", "Tek03.bmp",
                                            "13/12/2026 14:03:07", "/lab/Tek03.bmp"});
    // The picture lines up with the Disk button in both its left edge and its width.
    EXPECT_EQ(picture->mapTo(&window, QPoint(0, 0)).x(), disk->mapTo(&window, QPoint(0, 0)).x());
    EXPECT_EQ(picture->width(), disk->width());
    const QSize size = picture->contentsRect().size();
    // The 640 by 480 samples keep their 4:3 ratio: a width of 320 would give a height of 240.
    EXPECT_EQ(size.height(), size.width() * 480 / 640);
    // The mono sample is expected scaled fast and the colour one smooth, following the smooth flag
    // of each case.
    EXPECT_EQ(Shown(*picture), SampleScaled(c.sample, size, c.mode));

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Tek03.bmp");
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LastHardcopyName"))->text(), "Tek03.bmp");
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("LastHardcopyTime"))->text(),
              "13/12/2026 14:03:07");
    EXPECT_TRUE(ProcessEventsUntil([&] { return window.height() > before.height(); }))
        << "the window grows to hold the picture";
    EXPECT_EQ(window.width(), before.width());
  }
  // Hiding the area must give the window back its size from before.
  window.SetHardcopyAreaShown(false);
  EXPECT_TRUE(ProcessEventsUntil([&] { return window.size() == before; }));
}

TEST_F(LastHardcopyWindowTest, TheLargestPictureIsFittedAndOneTallerThanWideCentred) {
  const bmp::ChannelMasks masks = bmp::ChannelMasks::Default(32);
  HardcopyPicture* picture = ShowAndWait(
      {std::make_shared<const bmp::Bitmap>(2048, 2048, 32, std::vector<bmp::PaletteEntry>{}, masks),
       true, "", "clipboard", "", ""});
  const int width = picture->contentsRect().width();
  // The square 2048 by 2048 picture is fitted to the available width, giving a square pixmap.
  EXPECT_EQ(picture->pixmap().size(), QSize(width, width));
  picture = ShowAndWait(
      {std::make_shared<const bmp::Bitmap>(100, 400, 32, std::vector<bmp::PaletteEntry>{}, masks),
       true, "", "clipboard", "", ""});
  // A 100 by 400 picture is four times as tall as wide, so with a width of 340 it would be 85 by
  // 340, centred, with the contents as tall as the width.
  EXPECT_EQ(picture->pixmap().size(), QSize(width / 4, width));
  EXPECT_EQ(picture->contentsRect().height(), width);
}

TEST_F(LastHardcopyWindowTest, AHardcopyWithoutPictureSaysSo) {
  // With no bitmap nothing is scaled, so the message shows at once without waiting, and the name
  // still becomes the accessible name.
  window.ShowHardcopy({nullptr, true, "No picture of this hardcopy", "Lab-Laser", "", ""});
  window.SetHardcopyAreaShown(true);
  EXPECT_EQ(PictureIn(window)->text(), "No picture of this hardcopy");
  EXPECT_TRUE(PictureIn(window)->pixmap().isNull());
  EXPECT_EQ(PictureIn(window)->accessibleName(), "Lab-Laser");
}

TEST_F(LastHardcopyWindowTest, DoubleClickEnterAndTheContextMenuActOnTheFile) {
  HardcopyPicture* picture = ShowAndWait(
      {SamplePicture("tds-mono-640x480.bmp"), false, "", "Tek03.bmp", "", "/lab/R&D/Tek03.bmp"});
  // A double click and Return on the focused picture each forward CmdOpenHardcopy.
  QTest::mouseDClick(picture, Qt::LeftButton);
  picture->setFocus();
  QTest::keyClick(picture, Qt::Key_Return);
  EXPECT_EQ(sink.ids, (std::vector<std::uint16_t>{CmdOpenHardcopy, CmdOpenHardcopy}));
  // Cleared, so that the context menu's commands are counted on their own.
  sink.ids.clear();

  EXPECT_EQ(
      ContextMenu(*picture, "&Open"),
      (std::vector<QString>{"&Open", "Open containing &folder", "&Copy image", "Copy &path"}));
  ContextMenu(*picture, "Open containing &folder");
  EXPECT_EQ(sink.ids, (std::vector<std::uint16_t>{CmdOpenHardcopy, CmdShowHardcopyFolder}));
  ContextMenu(*picture, "&Copy image");
  // The image is copied at its own size, not as it is scaled on screen.
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
            QImage(QString::fromStdString(Sample("tds-mono-640x480.bmp")))
                .convertToFormat(QImage::Format_RGB32))
      << "the picture at its own size";
  ContextMenu(*picture, "Copy &path");
  // The path is copied as it is; the '&' is not a mnemonic here.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "/lab/R&D/Tek03.bmp");
}

TEST_F(LastHardcopyWindowTest, ThePictureOfAClipboardDeliveryOffersOnlyItsImage) {
  // This hardcopy has no path. Double click and Return forward nothing, and only "Copy image"
  // stays enabled.
  HardcopyPicture* picture =
      ShowAndWait({SamplePicture("tds-mono-640x480.bmp"), false, "", "clipboard", "", ""});
  QTest::mouseDClick(picture, Qt::LeftButton);
  picture->setFocus();
  QTest::keyClick(picture, Qt::Key_Return);
  EXPECT_EQ(ContextMenu(*picture),
            (std::vector<QString>{"&Open (disabled)", "Open containing &folder (disabled)",
                                  "&Copy image", "Copy &path (disabled)"}));
  EXPECT_TRUE(sink.ids.empty());
}

TEST_F(LastHardcopyWindowTest, ItDragsOutAsTheFileAndAsTheImage) {
  HardcopyPicture* picture = ShowAndWait(
      {SamplePicture("tds-mono-640x480.bmp"), false, "", "Tek03.bmp", "", "/lab/Tek03.bmp"});
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
  // Moving four times the start distance is well past the drag threshold, so a drag must start.
  QTest::mouseMove(picture, QPoint(10 + 4 * QApplication::startDragDistance(), 10));
  const auto* drag = picture->findChild<QDrag*>();
  ASSERT_NE(drag, nullptr) << "no drag started";
  // The drag carries both the file's URL and the image at its own size.
  EXPECT_EQ(drag->mimeData()->urls(), QList<QUrl>{QUrl::fromLocalFile("/lab/Tek03.bmp")});
  EXPECT_EQ(
      qvariant_cast<QImage>(drag->mimeData()->imageData()).convertToFormat(QImage::Format_RGB32),
      QImage(QString::fromStdString(Sample("tds-mono-640x480.bmp")))
          .convertToFormat(QImage::Format_RGB32));
  QTest::mouseRelease(picture, Qt::LeftButton);
}

TEST_F(LastHardcopyWindowTest, ViewAndRecentMenusForwardTheirCommands) {
  window.SetMenuItemChecked(CmdLastHardcopy, true);
  // Each entry becomes one action of the RecentHardcopies submenu, which is enabled as long as the
  // list is not empty.
  window.ShowRecentHardcopies({"&1 /lab/Tek01.bmp", "&2 /lab/Tek00.bmp"});
  QMenu* recent = window.findChild<QMenu*>(QStringLiteral("RecentHardcopies"));
  ASSERT_NE(recent, nullptr);
  ASSERT_EQ(recent->actions().size(), 2);
  EXPECT_EQ(recent->actions()[1]->text(), "&2 /lab/Tek00.bmp");
  EXPECT_TRUE(recent->menuAction()->isEnabled());
  // The second recent entry forwards CmdRecentHardcopy + 1, so entries are numbered from zero
  // after that base.
  recent->actions()[1]->trigger();
  QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
  QMenu* file = window.menuBar()->actions().front()->menu();
  // Opening the File menu forwards CmdRecentHardcopies, so that the list can be refreshed before
  // it is shown.
  file->popup(window.mapToGlobal(QPoint(0, 0)));
  file->close();
  EXPECT_EQ(sink.ids, (std::vector<std::uint16_t>{CmdRecentHardcopy + 1, CmdLastHardcopy,
                                                  CmdRecentHardcopies}))
      << "the File menu lists the recent hardcopies anew as it opens";
  window.ShowRecentHardcopies({});
  EXPECT_FALSE(recent->menuAction()->isEnabled());
}

// A picture held on its way to the screen until the test lets it go, as on a slow machine.
class HeldScaler {
 public:
  // Releases every call still held and waits for the global thread pool, so that no scaling call
  // is left running after this object is gone, since each call uses it through `this`.
  ~HeldScaler() {
    {
      const std::lock_guard lock(mutex_);
      releaseAll_ = true;
    }
    changed_.notify_all();
    QThreadPool::globalInstance()->waitForDone();
  }
  LastHardcopyPanel::Scaler Scaler() {
    // Each call gets the next number from 0, records its thread, and blocks until its number or
    // all calls are released. Then it scales ignoring the aspect ratio, because the size given is
    // already the final one.
    return [this](const QImage& picture, QSize size, bool smooth) {
      std::unique_lock lock(mutex_);
      const int call = started_++;
      threads_.push_back(std::this_thread::get_id());
      // Bounded, so that scaling on the window's thread shows as a failure, not a hang.
      changed_.wait_for(lock, std::chrono::seconds(60),
                        [&] { return releaseAll_ || released_.contains(call); });
      ++finished_;
      return picture.scaled(size, Qt::IgnoreAspectRatio,
                            smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    };
  }
  void Release(int call) {
    {
      const std::lock_guard lock(mutex_);
      released_.insert(call);
    }
    changed_.notify_all();
  }
  int Started() {
    const std::lock_guard lock(mutex_);
    return started_;
  }
  int Finished() {
    const std::lock_guard lock(mutex_);
    return finished_;
  }
  std::thread::id Thread(std::size_t call) {
    const std::lock_guard lock(mutex_);
    return threads_.at(call);
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  int finished_ = 0;
  // Numbers of the calls that Release has let go.
  std::set<int> released_;
  // Set only by the destructor, to let every call go.
  bool releaseAll_ = false;
  // The thread of each call, indexed by its call number.
  std::vector<std::thread::id> threads_;
};

TEST(LastHardcopyPanelTest, PicturesAreMadeOffTheWindowsThreadAndNeverReplaceALaterOne) {
  HeldScaler held;
  std::vector<std::uint16_t> forwarded;
  LastHardcopyPanel panel(
      343, [&](std::uint16_t command) { forwarded.push_back(command); }, held.Scaler());
  panel.show();
  HardcopyPicture* picture = PictureIn(panel);
  const bmp::ChannelMasks masks = bmp::ChannelMasks::Default(32);
  // The largest picture a hardcopy can have.
  panel.Show(
      {std::make_shared<const bmp::Bitmap>(2048, 2048, 32, std::vector<bmp::PaletteEntry>{}, masks),
       true, "", "Tek00.bmp", "", "/lab/Tek00.bmp"});
  // Show returns before any scaling has finished, so the picture is made asynchronously.
  EXPECT_EQ(held.Finished(), 0) << "the window waited for the picture";
  ASSERT_TRUE(ProcessEventsUntil([&] { return held.Started() == 1; }, 60000));
  // The first call runs off the test's thread, which is the window's thread.
  EXPECT_NE(held.Thread(0), std::this_thread::get_id());
  picture->setFocus();
  // While that call is still held, the window still answers Return.
  QTest::keyClick(picture, Qt::Key_Return);
  EXPECT_EQ(forwarded, std::vector<std::uint16_t>{CmdOpenHardcopy}) << "the window answers";

  panel.Show({SamplePicture("tds-mono-640x480.bmp"), false, "", "Tek01.bmp", "", "/lab/Tek01.bmp"});
  ASSERT_TRUE(ProcessEventsUntil([&] { return held.Started() == 2; }, 60000));
  // The second call, for the later hardcopy, is released first and its picture is shown.
  held.Release(1);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !picture->pixmap().isNull(); }, 60000));
  const QImage later = picture->pixmap().toImage();
  // 341 wide for the 640 by 480 sample gives 341*480/640 = 255.75, so the height is 255.
  EXPECT_EQ(later.size(), QSize(341, 255));
  // The earlier call finishes after the later one, and its result must be dropped.
  held.Release(0);
  ASSERT_TRUE(ProcessEventsUntil([&] { return held.Finished() == 2; }, 60000));
  QThreadPool::globalInstance()->waitForDone();
  // Events are processed for 100 milliseconds, so that any queued late result would have reached
  // the picture.
  ProcessEventsUntil([] { return false; }, 100);
  EXPECT_EQ(picture->pixmap().toImage(), later) << "the earlier picture came too late to show";
  EXPECT_EQ(picture->accessibleName(), "Tek01.bmp");
}

}  // namespace
}  // namespace kavrel::testing
