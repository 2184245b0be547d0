// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "BmpFixture.h"
#include "EventLoop.h"
#include "FileBytes.h"
#include "QStringPrinter.h"
#include "TemporaryFolder.h"
#include "TiffBuilder.h"
#include "base/LittleEndian.h"
#include "ui/dialogs/QtDialogs.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The dialog as its user meets it: runs the steps on the open dialog, then they close it.
void WhenOpen(const std::function<void(QFileDialog&)>& steps) {
  // The zero-delay timer fires only once the dialog's own modal loop is running, so WhenOpen must
  // be called before the call that opens the dialog; by then the active modal widget is that
  // dialog. Steps may close it themselves, and if they leave it open it is rejected here so that
  // the blocking call returns.
  QTimer::singleShot(0, [steps] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    steps(*dialog);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Copies the combo box's texts in their order, so that whole filter lists can be compared at once.
QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

// The list view named "listView" belongs to the widget-based dialog, and it is dereferenced
// without a check, so callers rely on the dialog not being native.
QListView& List(QFileDialog& dialog) {
  return *dialog.findChild<QListView*>(QStringLiteral("listView"));
}

// The names listed, once the folder has been read.
QStringList Listed(QFileDialog& dialog, int atLeast) {
  // The file system model fills in the background, so events are processed and the rows under the
  // root index are counted again until at least atLeast names appear.
  QStringList names;
  ProcessEventsUntil([&] {
    // Cleared on each pass, so that a partly read folder is not counted twice.
    names.clear();
    const QListView& list = List(dialog);
    for (int row = 0; row < list.model()->rowCount(list.rootIndex()); ++row) {
      names << list.model()->index(row, 0, list.rootIndex()).data().toString();
    }
    return names.size() >= atLeast;
  });
  // Sorted so that comparisons do not depend on the order in which the model lists the files.
  names.sort();
  return names;
}

// Finds the button with the accept role among the dialog's buttons, whatever its text, and throws
// if there is none.
QAbstractButton& AcceptButton(QFileDialog& dialog) {
  const auto* buttons = dialog.findChild<QDialogButtonBox*>();
  for (QAbstractButton* button : buttons->buttons()) {
    if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) return *button;
  }
  throw std::logic_error("a file dialog without its confirm button");
}

// Looks for exactly one row whose display text equals the name, starting from the first row under
// the root. Setting it as current selects it, which is what drives the preview.
void Select(QFileDialog& dialog, const QString& name) {
  QListView& list = List(dialog);
  const auto found = list.model()->match(list.model()->index(0, 0, list.rootIndex()),
                                         Qt::DisplayRole, name, 1, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << name.toStdString();
  list.setCurrentIndex(found.front());
}

// A one-bit-per-pixel bitmap whose rows are padded to 4 bytes. For a width of 8 that is
// (8+31)/32*4 = 4 bytes, and for 100 it is 131/32*4 = 16. The pixel bytes are all zero, so every
// pixel takes palette entry 0, which is black.
Bytes BlackBitmap(std::int32_t width, std::int32_t height) {
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 31) / 32 * 4;
  return BuildBmp(Spec(40, width, height, 1, bmp::kUncompressed, {0x000000, 0xFFFFFF}, {},
                       Bytes(rowBytes * static_cast<std::size_t>(height))));
}

TEST(FileDialogsTest, TheTargetFileDialogShowsOurTextsAndTakesAnExistingFileWithoutAsking) {
  const TemporaryFolder folder;
  WriteFileBytes(folder / "TDS00.BMP", BlackBitmap(8, 8));
  WriteFileBytes(folder / "README", {'r'});
  const std::string target = folder / "Tek##.bmp";
  // type is the filter index to choose, nameAfterType is the file name expected after choosing it,
  // and chosen is the path that ChooseTargetFile must return.
  struct Case {
    int type;
    QString nameAfterType;
    QString typed;  // empty: the name the dialog opens with
    std::string chosen;
  };
  // Index 1 is "All files", which leaves the name alone, and index 2 is PNG, which swaps the
  // extension. "Tek##" typed without an extension gets the active type's extension. The existing
  // TDS00.BMP must come back without an overwrite question.
  const Case cases[] = {
      {1, "Tek##.bmp", "", target},
      {1, "Tek##.bmp", "TDS00.BMP", folder / "TDS00.BMP"},
      {1, "Tek##.bmp", "Tek##", folder / "Tek##.bmp"},
      {2, "Tek##.png", "", folder / "Tek##.png"},
      {2, "Tek##.png", "Tek##", folder / "Tek##.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    QString directory;
    QString name;
    QStringList types;
    QString typeLabel;
    bool typeLabelLeadsToTypes = false;
    QString confirm;
    // Starts as true, so that the expectation fails if the steps never ran.
    bool native = true;
    QStringList everything;
    QString nameAfterTypes;
    QString asked;
    WhenOpen([&](QFileDialog& dialog) {
      directory = dialog.directory().path();
      auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* typeBox = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      name = edit->text();
      types = Items(*typeBox);
      const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
      typeLabel = label->text();
      typeLabelLeadsToTypes = label->buddy() == typeBox;
      // Read from DontUseNativeDialog, since only the widget-based dialog has the children the
      // steps look up by name.
      native = !dialog.testOption(QFileDialog::DontUseNativeDialog);
      EXPECT_EQ(dialog.windowTitle(), "Target file");
      EXPECT_EQ(typeBox->currentIndex(), 0);
      // setCurrentIndex alone does not emit activated, which a user's choice would, so the test
      // emits it itself to make the dialog react.
      typeBox->setCurrentIndex(c.type);
      emit typeBox->activated(c.type);
      // Only "All files" is expected to list README, a name with no dot at all.
      if (c.type == 1) everything = Listed(dialog, 2);
      nameAfterTypes = edit->text();
      if (!c.typed.isEmpty()) edit->setText(c.typed);
      QAbstractButton& ok = AcceptButton(dialog);
      confirm = ok.text();
      // An overwrite question would be a box of its own: answer it, so that nothing waits.
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          asked = box->text();
          box->reject();
        }
      });
      ok.click();
    });
    // Blocks in the dialog while the steps scheduled above run inside it.
    EXPECT_EQ(QtDialogs(nullptr).ChooseTargetFile(target), c.chosen);
    EXPECT_EQ(directory, QString::fromStdString(folder.Path().string()));
    EXPECT_EQ(name, "Tek##.bmp");
    EXPECT_EQ(types,
              (QStringList{"Bitmap files (*.BMP)", "All files (*.*)", "PNG images (*.png)"}));
    EXPECT_EQ(typeLabel, "&View type");
    EXPECT_TRUE(typeLabelLeadsToTypes) << "Alt+V chooses the type, the V underlined";
    EXPECT_EQ(confirm, "OK");
    EXPECT_FALSE(native);
    if (c.type == 1) {
      EXPECT_EQ(everything, (QStringList{"README", "TDS00.BMP"}))
          << "every name, also without a dot";
    }
    EXPECT_EQ(nameAfterTypes, c.nameAfterType) << "a type of its own gives the name its extension";
    EXPECT_EQ(asked, "");
  }

  // Steps that do nothing leave the dialog open, so WhenOpen rejects it, which counts as
  // cancelling.
  WhenOpen([](QFileDialog&) {});
  EXPECT_EQ(QtDialogs(nullptr).ChooseTargetFile(target), std::nullopt) << "cancelled";

  // With a PNG target the dialog opens on the PNG filter. Only Tek00.png is then listed, not
  // TDS00.BMP or README, and accepting the opening name returns the target unchanged.
  WriteFileBytes(folder / "Tek00.png", {0x89, 'P', 'N', 'G'});
  QStringList listed;
  WhenOpen([&](QFileDialog& dialog) {
    listed = Listed(dialog, 1);
    AcceptButton(dialog).click();
  });
  const std::string pngTarget = folder / "Tek##.png";
  EXPECT_EQ(QtDialogs(nullptr).ChooseTargetFile(pngTarget), pngTarget);
  EXPECT_EQ(listed, QStringList{"Tek00.png"}) << "a PNG target opens on PNG images";
}

// The centre of the preview area, where any picture is drawn, and a corner of it, which a
// tall picture leaves white.
struct PreviewColours {
  // Both stay 0 until Preview fills them in.
  QRgb centre = 0;
  QRgb corner = 0;
};

// Grabs the frame named "Preview" as an image and samples it inside its contents rectangle, so the
// frame's border is not sampled.
PreviewColours Preview(QFileDialog& dialog) {
  auto* preview = dialog.findChild<QFrame*>(QStringLiteral("Preview"));
  const QImage shown = preview->grab().toImage();
  const QRect area = preview->contentsRect();
  return {shown.pixel(area.center()), shown.pixel(area.topLeft())};
}

TEST(FileDialogsTest, TheOpenFileDialogListsTheSeriesFirstAndPreviewsTheSelectedBitmap) {
  const TemporaryFolder folder;
  WriteFileBytes(folder / "TDS00.BMP", BlackBitmap(100, 200));
  WriteFileBytes(folder / "TDS01.bmp", BlackBitmap(100, 200));
  WriteFileBytes(folder / "notes.txt", {'n'});
  Bytes tooLarge = BlackBitmap(100, 200);
  // Grown to 524288 bytes; the expectations below require this file to leave the preview white.
  tooLarge.resize(524288);
  WriteFileBytes(folder / "large.bmp", tooLarge);
  Bytes pixelsBeyond = BlackBitmap(100, 200);
  // Points the pixel data far beyond the end of the file, and the preview must stay white instead
  // of reading there.
  WriteLittleEndian32(pixelsBeyond, bmp::kPixelOffsetField, 0x7FFFFFF0);
  WriteFileBytes(folder / "beyond.bmp", pixelsBeyond);
  QImage blackPng(100, 200, QImage::Format_Indexed8);
  blackPng.setColorTable({qRgb(0, 0, 0)});
  blackPng.fill(0);
  ASSERT_TRUE(blackPng.save(QString::fromStdString(folder / "shot.png"), "PNG"));
  Bytes cutPng = ReadFileBytes(folder / "shot.png");
  // A PNG cut to 40 bytes, which must not be previewed.
  cutPng.resize(40);
  WriteFileBytes(folder / "cut.png", cutPng);
  const QRgb white = qRgb(255, 255, 255);
  const QRgb black = qRgb(0, 0, 0);

  QString directory;
  QStringList types;
  int type = -1;
  bool besideTheList = false;
  std::vector<std::pair<QString, QRgb>> centres;
  PreviewColours tall;
  WhenOpen([&](QFileDialog& dialog) {
    directory = dialog.directory().path();
    auto* typeBox = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    types = Items(*typeBox);
    type = typeBox->currentIndex();
    EXPECT_EQ(dialog.windowTitle(), "Open file");
    // In the open dialog index 2 is "All files", because "Current Series" comes first, so all
    // seven files are listed.
    typeBox->setCurrentIndex(2);
    emit typeBox->activated(2);
    Listed(dialog, 7);
    const QWidget* preview = dialog.findChild<QFrame*>(QStringLiteral("Preview"));
    const auto* files = dialog.findChild<QWidget*>(QStringLiteral("splitter"));
    // The preview counts as beside the list when it is visible and its left edge lies at or right
    // of the splitter's right edge, both mapped into dialog coordinates.
    besideTheList =
        preview->isVisible() && preview->mapTo(&dialog, QPoint(0, 0)).x() >=
                                    files->mapTo(&dialog, QPoint(files->width(), 0)).x();
    // Each file that cannot be shown is followed by a bitmap. This checks that the preview turns
    // white instead of keeping the previous picture, and that it draws again afterwards.
    for (const QString name : {"TDS00.BMP", "notes.txt", "TDS01.bmp", "large.bmp", "TDS01.bmp",
                               "beyond.bmp", "shot.png", "cut.png"}) {
      Select(dialog, name);
      centres.emplace_back(name, Preview(dialog).centre);
      // TDS00.BMP is 100 by 200, taller than wide, so when it is fitted to the height its top-left
      // corner stays white.
      if (name == "TDS00.BMP") tall = Preview(dialog);
    }
    Select(dialog, "TDS01.bmp");
    AcceptButton(dialog).click();
  });
  // The result keeps the selected file's own spelling, "TDS01.bmp", not the series pattern's
  // upper-case extension.
  EXPECT_EQ(QtDialogs(nullptr).ChooseFileToOpen(folder / "TDS##.BMP"), folder / "TDS01.bmp");
  EXPECT_EQ(directory, QString::fromStdString(folder.Path().string()));
  EXPECT_EQ(types, (QStringList{"Current Series (TDS??.BMP)", "Bitmap files (*.BMP)",
                                "All files (*.*)", "PNG images (*.png)"}));
  EXPECT_EQ(type, 0);
  EXPECT_TRUE(besideTheList);
  EXPECT_EQ(tall.corner, white) << "a tall picture leaves the sides white";
  const std::vector<std::pair<QString, QRgb>> expected = {
      {"TDS00.BMP", black}, {"notes.txt", white},  {"TDS01.bmp", black}, {"large.bmp", white},
      {"TDS01.bmp", black}, {"beyond.bmp", white}, {"shot.png", black},  {"cut.png", white},
  };
  EXPECT_EQ(centres, expected);
}

// Hardcopies of the other formats are previewed through the recogniser, Ghostscript and the
// plot canvas included, when their name says what they may be and their bytes say what they are.
TEST(FileDialogsTest, TheOpenFileDialogPreviewsEveryFormatItDecodes) {
  const TemporaryFolder folder;
  // The same TIFF bytes are written under a .tif name and a .txt name. Only the name that allows
  // TIFF may be previewed.
  const Bytes blackTiff = BuildTiff(false, BilevelEntries(), Bytes(4, 0xFF));
  const auto text = [](const std::string& t) { return Bytes(t.begin(), t.end()); };
  WriteFileBytes(folder / "black.tif", blackTiff);
  WriteFileBytes(folder / "tiff.txt", blackTiff);
  WriteFileBytes(folder / "plot.plt", text("IN;PW5;SP1;PA0,0;PD400,0;"));
  WriteFileBytes(folder / "page.eps", text("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 20\n"
                                           "0 0 20 20 rectfill showpage\n"));
  // A name the recogniser may try, but with bytes that it does not recognise, so the preview must
  // stay white.
  WriteFileBytes(folder / "junk.prn", text("no printer language at all"));
  std::vector<std::pair<QString, QRgb>> centres;
  WhenOpen([&](QFileDialog& dialog) {
    auto* typeBox = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    typeBox->setCurrentIndex(2);
    emit typeBox->activated(2);
    Listed(dialog, 5);
    for (const QString name : {"black.tif", "tiff.txt", "plot.plt", "page.eps", "junk.prn"}) {
      Select(dialog, name);
      centres.emplace_back(name, Preview(dialog).centre);
    }
    // Rejected here, so WhenOpen finds it hidden and does nothing more; the returned path is not
    // looked at.
    dialog.reject();
  });
  QtDialogs(nullptr).ChooseFileToOpen(folder / "Tek##.bmp");
  const QRgb white = qRgb(255, 255, 255);
  const QRgb black = qRgb(0, 0, 0);
  const std::vector<std::pair<QString, QRgb>> expected = {
      {"black.tif", black}, {"tiff.txt", white}, {"plot.plt", black},
      {"page.eps", black},  {"junk.prn", white},
  };
  EXPECT_EQ(centres, expected);
}

TEST(FileDialogsTest, ChoosingBitmapFilesKeepsTheTargetsOwnSpelling) {
  const TemporaryFolder folder;
  const std::string target = folder / "Tek##.bmp";
  QStringList names;
  WhenOpen([&](QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* typeBox = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Starting from "Tek##.bmp": "All files" keeps it, "Bitmap files" keeps ".bmp" because the
    // extension matches regardless of case, PNG gives ".png", and going back to "Bitmap files"
    // gives ".BMP" as that filter writes it.
    for (const int type : {1, 0, 2, 0}) {
      typeBox->setCurrentIndex(type);
      emit typeBox->activated(type);
      names << edit->text();
    }
    // The name is set back, so that accepting returns the target itself.
    edit->setText("Tek##.bmp");
    AcceptButton(dialog).click();
  });
  EXPECT_EQ(QtDialogs(nullptr).ChooseTargetFile(target), target);
  EXPECT_EQ(names, (QStringList{"Tek##.bmp", "Tek##.bmp", "Tek##.png", "Tek##.BMP"}))
      << "another extension comes as the type writes it; the same one keeps its spelling";
}

// A series is known by its own rule, whatever its name holds: blanks, letters beyond ASCII,
// brackets and quotes are no wildcards.
TEST(FileDialogsTest, CurrentSeriesListsJustTheMembersOfAnySeries) {
  // Blanks, a non-ASCII letter, brackets and quotes would be wildcard or special characters in a
  // glob filter, so each name tests that the series is matched literally.
  const char* const names[] = {"My Scope ##.bmp", "Messung \u00e4##.bmp", "[Lab 2] Tek##.BMP",
                               "\"A\" 'B' ##.bmp", "Tek##.bmp"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const TemporaryFolder folder;
    const std::string target = folder / name;
    // Puts the given digits where "##" stands. For "Tek##.bmp", member("00") is the same file as
    // the extra Tek00.bmp, which is simply written twice.
    const auto member = [&](const char* number) {
      std::string file = name;
      return file.replace(file.find("##"), 2, number);
    };
    for (const std::string& file :
         {member("00"), member("07"), member("1"), member("123"), std::string("Tek00.bmp"),
          std::string("other.txt"), std::string("My.bmp")}) {
      WriteFileBytes(folder / file, BlackBitmap(8, 8));
    }
    QStringList listed;
    // The dialog opens on "Current Series", so waiting for two names waits for the members; the
    // steps leave it open and WhenOpen then rejects it.
    WhenOpen([&](QFileDialog& dialog) { listed = Listed(dialog, 2); });
    QtDialogs(nullptr).ChooseFileToOpen(target);
    QStringList expected{QString::fromStdString(member("00")),
                         QString::fromStdString(member("07"))};
    if (std::string_view(name) == "Tek##.bmp") expected = {"Tek00.bmp", "Tek07.bmp"};
    expected.sort();
    EXPECT_EQ(listed, expected);
  }
}

TEST(FileDialogsTest, BothDialogsOpenInTheHomeFolderWhenTheTargetsFolderIsGone) {
  const TemporaryFolder folder;
  // The folder "gone" is never created, so the target's folder does not exist.
  const std::string target = folder / "gone/TDS##.BMP";
  for (const bool save : {true, false}) {
    QString directory;
    WhenOpen([&](QFileDialog& dialog) { directory = dialog.directory().path(); });
    if (save) {
      QtDialogs(nullptr).ChooseTargetFile(target);
    } else {
      QtDialogs(nullptr).ChooseFileToOpen(target);
    }
    // Both the save dialog and the open dialog must fall back to the user's home folder.
    EXPECT_EQ(directory, QDir::homePath());
  }
}

}  // namespace
}  // namespace kavrel::testing
