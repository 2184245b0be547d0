// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QImage>

#include "BmpForms.h"
#include "FakeCaptureWorld.h"
#include "FakeJobQueue.h"
#include "FileBytes.h"
#include "StampFakes.h"
#include "TemporaryFolder.h"
#include "UnusedClipboard.h"
#include "delivery/DeliveryChoice.h"
#include "formats/bmp/BmpDecoder.h"
#include "pipeline/Pipeline.h"
#include "platform/parts/PlatformParts.h"
#include "stamp/CompileStamp.h"

namespace kavrel::testing {
namespace {

// Reads a sample file shipped with the virtual scope tool.
std::vector<std::uint8_t> Sample(const char* name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name);
}

// Builds the BMP of the named form from the shared form list. An unknown name gives an empty
// vector.
std::vector<std::uint8_t> FormFile(const char* name) {
  for (const Form& form : EveryForm()) {
    if (std::string_view(form.name) == name) return BuildBmp(form.spec);
  }
  return {};
}

// Makes expected strings comparable with QImage::text, which returns QString.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Hardcopies delivered to a PNG target on a real disk, read back by Qt's PNG reader.
class PngHardcopyTest : public ::testing::Test {
 protected:
  // Every test starts with a PNG target; the stamp test switches to a BMP name for its second
  // delivery.
  PngHardcopyTest() { state.TargetFile = folder / "hardcopy.png"; }

  // The file written, or nothing when the delivery failed.
  std::vector<std::uint8_t> Deliver(const std::vector<std::uint8_t>& bmp) {
    pipeline.Deliveries().Accept({bmp, "COM1", 0, 0});
    const std::string status = view.Status();
    // EXPECT rather than ASSERT, so the file is still read back and the caller's checks run even
    // when the status is wrong.
    EXPECT_EQ(status, std::to_string(bmp.size()) + " bytes written to " + state.TargetFile);
    return ReadFileBytes(state.TargetFile);
  }

  TemporaryFolder folder;
  DeliveryChoice state;
  CompiledStamp stamp;
  // The name passed here is the text the PNG's "Software" entry must carry.
  PlatformParts real{"Kavrel32 " KAVREL_VERSION};
  FakeJobQueue jobs;
  FixedWallClock clock;
  UnusedClipboard clipboard;
  RecordingView view;
  // The pipeline receives references to state, stamp and view. These members are declared above
  // it, so they are built before it.
  Pipeline pipeline{[this] {
                      // Starts from the real parts and swaps in the fake jobs, fixed clock, unused
                      // clipboard and default formats. This fixes the creation time and the
                      // stamp's date text.
                      PipelineParts parts = real.Parts();
                      parts.Jobs = jobs;
                      parts.WallClock = clock;
                      parts.Clipboard = clipboard;
                      parts.Formats = LocaleFormats{};
                      return parts;
                    }(),
                    state, stamp, view};
};

TEST_F(PngHardcopyTest, PngShowsTheBitmapPixelForPixelWithItsPaletteAtTheSmallestDepth) {
  // A sixteen-entry grey table for the case that uses only three of its colours.
  const auto grey16 = GreyPalette(16);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bmp;
    int bitDepth;
    int colourType;  // 3 indexed, 2 RGB, 6 RGB with alpha
    int entries;     // in the PNG's palette
  };
  // The cases show the depth rules. A 4-bit image using three colours keeps all sixteen entries at
  // depth 4. An 8-bit image with a four-colour table drops to depth 2. An index of 5 in a table of
  // three needs six entries, which no longer fit in 2 bits, so it gets depth 4.
  const Case cases[] = {
      {"1-bit sample", Sample("tds-mono-640x480.bmp"), 1, 3, 2},
      {"4-bit sample", Sample("tds-colour-640x480.bmp"), 4, 3, 16},
      {"4-bit core header", FormFile("4-bit core header"), 4, 3, 16},
      {"4-bit using three of its sixteen colours",
       BuildBmp(Spec(40, 5, 2, 4, 0, grey16, {}, PackRows({{0, 1, 2, 1, 0}, {2, 2, 0, 1, 1}}, 4))),
       4, 3, 16},
      {"8-bit", MakeBmp(64, 16, 8), 8, 3, 256},
      {"8-bit top-down", FormFile("8-bit top-down"), 8, 3, 256},
      {"8-bit with a table of four colours",
       BuildBmp(Spec(40, 5, 2, 8, 0, {0x000000, 0xFF0000, 0x00FF00, 0xFFFFFF}, {},
                     PackRows({{0, 1, 2, 3, 0}, {3, 2, 1, 0, 1}}, 8))),
       2, 3, 4},
      {"8-bit with an index past its table of three",
       BuildBmp(Spec(40, 3, 1, 8, 0, {0x102030, 0x405060, 0x708090}, {}, PackRows({{0, 2, 5}}, 8))),
       4, 3, 6},
      {"24-bit", MakeBmp(64, 16, 24), 8, 2, 0},
      {"32-bit", FormFile("32-bit V4 top-down"), 8, 2, 0},
      {"32-bit with alpha", FormFile("32-bit V5 bit fields with alpha"), 8, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> file = Deliver(c.bmp);
    // Eight signature bytes, then the IHDR length, type, width and height at four bytes each, put
    // the bit depth at offset 24 and the colour type at 25.
    ASSERT_GT(file.size(), 26u);
    EXPECT_EQ(file[24], c.bitDepth) << "IHDR bit depth";
    EXPECT_EQ(file[25], c.colourType) << "IHDR colour type";

    const bmp::Bitmap bitmap = bmp::DecodeBmp(c.bmp);
    const QImage image(QString::fromStdString(state.TargetFile), "PNG");
    ASSERT_EQ(image.size(), QSize(bitmap.Width(), bitmap.Height()));
    QList<QRgb> palette;
    // The expected table is the bitmap's palette, padded with opaque black up to the PNG's entry
    // count. For the table of three, entries 3 to 5 are black.
    for (const bmp::PaletteEntry& entry : bitmap.Palette()) palette.push_back(entry.Colour());
    palette.resize(c.entries, qRgb(0, 0, 0));
    EXPECT_EQ(image.colorTable(), palette);
    int wrong = 0;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
      for (std::int32_t x = 0; x < bitmap.Width(); ++x) {
        const std::uint32_t value = bitmap.PixelValue(x, y);
        // Indexed pictures are expected fully opaque. Otherwise the alpha comes from the bitmap's
        // alpha mask applied to the raw pixel value.
        const QRgb colour =
            (bitmap.ColourAt(x, y) & 0xFFFFFFu) |
            (bitmap.IsIndexed() ? 0xFF000000u : std::uint32_t{bitmap.Masks().AlphaOf(value)} << 24);
        wrong += image.pixel(x, y) != colour;
        // Indexed pixels must also keep their index, not just their colour, so a reordered palette
        // would count as wrong.
        if (bitmap.IsIndexed()) wrong += image.pixelIndex(x, y) != static_cast<int>(value);
      }
    }
    EXPECT_EQ(wrong, 0);
    // Resolution is checked only when the bitmap records one.
    if (bitmap.Form().XPelsPerMeter > 0) {
      EXPECT_EQ(image.dotsPerMeterX(), bitmap.Form().XPelsPerMeter);
    }
    EXPECT_EQ(image.text("Software"), "Kavrel32 " KAVREL_VERSION);
    EXPECT_EQ(image.text("Creation Time"), "2026-03-07T14:05:09");
    EXPECT_EQ(image.text("Comment"), "") << "no stamp, no comment";
  }
}

TEST_F(PngHardcopyTest, StampedPngIsTheStampedBitmapAndCarriesTheStampsText) {
  StampSettings settings;
  settings.Enabled = true;
  settings.PosX = 80;
  settings.PosY = 440;
  // "~d" becomes the fake clock's date and "~n" a line break, as the expected comment text shows.
  settings.Markup = "Messung ~d~n5 \xC2\xB5s/div";
  stamp = CompileStamp(settings);
  const auto sample = Sample("tds-colour-640x480.bmp");
  const std::vector<std::uint8_t> pngFile = Deliver(sample);
  // Delivers the same sample as a stamped BMP, giving the reference the PNG must equal.
  state.TargetFile = folder / "hardcopy.bmp";
  const std::vector<std::uint8_t> bmpFile = Deliver(sample);

  const QImage fromPng = QImage::fromData(QByteArray(reinterpret_cast<const char*>(pngFile.data()),
                                                     static_cast<qsizetype>(pngFile.size())),
                                          "PNG");
  const QImage fromBmp = QImage::fromData(QByteArray(reinterpret_cast<const char*>(bmpFile.data()),
                                                     static_cast<qsizetype>(bmpFile.size())),
                                          "BMP");
  const QImage unstamped = QImage::fromData(QByteArray(reinterpret_cast<const char*>(sample.data()),
                                                       static_cast<qsizetype>(sample.size())),
                                            "BMP");
  ASSERT_EQ(fromPng.size(), fromBmp.size());
  EXPECT_EQ(fromPng.colorTable(), fromBmp.colorTable());
  int differ = 0;
  int stamped = 0;
  for (int y = 0; y < fromPng.height(); ++y) {
    for (int x = 0; x < fromPng.width(); ++x) {
      // Compares index by index with the stamped bitmap and colour by colour with the unstamped
      // sample.
      differ += fromPng.pixelIndex(x, y) != fromBmp.pixelIndex(x, y);
      stamped += fromPng.pixel(x, y) != unstamped.pixel(x, y);
    }
  }
  EXPECT_EQ(differ, 0) << "the same picture as the stamped bitmap";
  // More than 200 changed pixels shows the stamp was drawn into the PNG's pixels and not only into
  // its text.
  EXPECT_GT(stamped, 200) << "the stamp is drawn";
  EXPECT_EQ(fromPng.text("Comment"), Text("Messung 07/03/2026\n5 \xC2\xB5s/div"));
  EXPECT_EQ(fromPng.text("Creation Time"), "2026-03-07T14:05:09");
}

}  // namespace
}  // namespace kavrel::testing
