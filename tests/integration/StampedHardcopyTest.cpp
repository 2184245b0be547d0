// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QImage>
#include <QLocale>
#include <QRect>
#include <cstdlib>
#include <iterator>

#include "BmpForms.h"
#include "FileBytes.h"
#include "StampFakes.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"
#include "platform/text/QtLocaleFormats.h"
#include "platform/text/QtTextPainter.h"
#include "stamp/CompileStamp.h"
#include "stamp/DateTimeTexts.h"

namespace kavrel::testing {
namespace {

// Qt's own BMP reader: a decoder independent of ours.
QImage QtDecoded(const std::vector<std::uint8_t>& file) {
  // Decodes with Qt's BMP reader, which gives a null image when it can't read the file.
  return QImage::fromData(
      QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size())),
      "BMP");
}

// Reads a sample hardcopy from the source tree's virtual-scope samples folder.
std::vector<std::uint8_t> Sample(const char* name) {
  return ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + name);
}

// The 4-bit sample as the oldest bitmaps carry it: a 12-byte header, 3-byte colours.
std::vector<std::uint8_t> CoreHeaderCopy(const std::vector<std::uint8_t>& sample) {
  // The palette starts at byte 54, after the 14-byte file header and the 40-byte info header. Each
  // of its sixteen 4-byte entries has its top byte masked off, leaving three colour bytes.
  std::vector<std::uint32_t> palette;
  for (std::size_t at = 54; at < 54 + 16 * 4; at += 4) {
    palette.push_back(*ReadLittleEndian32(sample, at) & 0xFFFFFF);
  }
  // Byte 10 of the file header holds the pixel data offset, and the pixel bytes are copied
  // unchanged behind the shorter header.
  const auto pixelsAt = static_cast<std::ptrdiff_t>(*ReadLittleEndian32(sample, 10));
  return BuildBmp(Spec(12, 640, 480, 4, 0, palette, {},
                       std::vector<std::uint8_t>(sample.begin() + pixelsAt, sample.end())));
}

TEST(StampedHardcopyTest, StampLandsAtItsPlaceAndNothingElseChanges) {
  const auto colour = Sample("tds-colour-640x480.bmp");
  // One hardcopy per pixel depth and header form, so the stamp is drawn into paletted and
  // direct-colour bitmaps alike.
  const std::pair<const char*, std::vector<std::uint8_t>> hardcopies[] = {
      {"1-bit", Sample("tds-mono-640x480.bmp")},
      {"4-bit", colour},
      {"4-bit core header", CoreHeaderCopy(colour)},
      {"8-bit", MakeBmp(640, 480, 8)},
      {"24-bit", MakeBmp(640, 480, 24)},
  };
  StampSettings settings;
  settings.Enabled = true;  // "~d ~t" at (200, 10), 10 pixels high
  const CompiledStamp stamp = CompileStamp(settings);
  const FixedWallClock clock;
  QtTextPainter painter;
  MessageStamp messageStamp(LocaleFormats{}, painter);
  painter.UseFont(10);
  // The stamp may touch only this area: its place at (200, 10), 10 pixels high, and as wide as a
  // date and time drawn in the same font. The width check keeps an empty measurement from passing.
  const QRect cells(200, 10, painter.TextWidth("07/03/2026 14:05:09"), 10);
  ASSERT_GT(cells.width(), 60);

  for (const auto& [name, file] : hardcopies) {
    SCOPED_TRACE(name);
    bmp::Bitmap bitmap = bmp::DecodeBmp(file);
    messageStamp.Draw(stamp, bitmap, clock.now);
    // Qt reads both the file before and the file after, so the comparison doesn't rest on our own
    // decoder.
    const QImage before = QtDecoded(file);
    const QImage after = QtDecoded(bmp::EncodeBmp(bitmap));
    ASSERT_FALSE(after.isNull());
    // The format and colour table must match, so drawing has to use the existing palette without
    // adding colours.
    EXPECT_EQ(after.format(), before.format());
    EXPECT_EQ(after.colorTable(), before.colorTable());
    ASSERT_EQ(after.size(), before.size());
    int changedOutside = 0;
    int changedInside = 0;
    int textPixels = 0;
    int otherColours = 0;
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        const QRgb pixel = after.pixel(x, y);
        const bool changed = pixel != before.pixel(x, y);
        // Any change outside the area counts against the stamp, and nothing more is checked there.
        if (!cells.contains(x, y)) {
          changedOutside += changed;
          continue;
        }
        changedInside += changed;
        // Inside the area, every pixel must be pure black or pure white; any other colour would
        // show smoothed edges or a palette mismatch.
        if (pixel == qRgb(0, 0, 0)) {
          ++textPixels;
        } else {
          otherColours += pixel != qRgb(255, 255, 255);
        }
      }
    }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 100);
    EXPECT_GT(textPixels, 100) << "the date and time, black";
    EXPECT_EQ(otherColours, 0) << "white cells, no antialiasing";
  }
}

TEST(StampedHardcopyTest, OurDecoderSeesWhatQtSees) {
  // The plain forms and the run-length forms, each built into a file and decoded by both readers.
  std::vector<Form> forms = EveryForm();
  std::ranges::move(RunLengthForms(), std::back_inserter(forms));
  for (const Form& form : forms) {
    SCOPED_TRACE(form.name);
    const auto file = BuildBmp(form.spec);
    const bmp::Bitmap ours = bmp::DecodeBmp(file);
    const QImage qt = QtDecoded(file);
    ASSERT_EQ(qt.size(), QSize(ours.Width(), ours.Height()));
    // Qt widens 5- and 6-bit channels by a shift, we scale them to reach 255.
    const int tolerance = form.spec.bitCount == 16 ? 7 : 0;
    for (int y = 0; y < qt.height(); ++y) {
      for (int x = 0; x < qt.width(); ++x) {
        const QRgb theirs = qt.pixel(x, y);
        const bmp::Rgb mine = ours.ColourAt(x, y);
        EXPECT_LE(std::abs(qRed(mine) - qRed(theirs)), tolerance) << x << "," << y;
        EXPECT_LE(std::abs(qGreen(mine) - qGreen(theirs)), tolerance) << x << "," << y;
        EXPECT_LE(std::abs(qBlue(mine) - qBlue(theirs)), tolerance) << x << "," << y;
      }
    }
  }
}

TEST(StampedHardcopyTest, RegionalFormatsComeFromTheLocale) {
  const LocalDateTime afternoon{2026, 3, 7, 6, 14, 5, 9};
  const std::pair<const char*, std::string> cases[] = {
      {"en_GB", "07/03/2026 14:05:09"},
      {"de_DE", "07.03.26 14:05:09"},
      {"en_US", "3/7/26 2:05:09 PM"},
      {"ko_KR", "26. 3. 7. \xEC\x98\xA4\xED\x9B\x84 2:05:09"},  // PM first; no plain separator
      {"zh_CN", "2026/3/7 14:05:09"},
  };
  for (const auto& [locale, text] : cases) {
    // Each locale's formats come from QLocale; the expected text is the short date and the long
    // time joined by one space.
    const LocaleFormats formats = LocaleFormatsOf(QLocale(QString::fromLatin1(locale)));
    EXPECT_EQ(ShortDateText(afternoon, formats) + " " + LongTimeText(afternoon, formats), text)
        << locale;
  }
}

}  // namespace
}  // namespace kavrel::testing
