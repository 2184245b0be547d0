// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BmpFixture.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "TiffBuilder.h"
#include "base/LittleEndian.h"
#include "dialogs/PreviewFile.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks what the file dialog's preview loads and decodes. ReadPreviewFile decides, from a file's
// name, its kind on disk and its first bytes, whether to read it and as which PreviewKind.
// DecodePreviewBitmap turns BMP bytes into a picture only when the header fields agree with the
// bytes present. Files are written to a temporary folder, read back, and compared byte for byte
// with what was stored. SizedBitmap pads or cuts a real 64 x 48 bitmap to an exact length, to
// probe the size limit.
Bytes SizedBitmap(std::size_t size) {
  Bytes bytes = MakeBmp(64, 48, 8);
  bytes.resize(size);
  return bytes;
}

TEST(PreviewFileTest, OnlyRegularBmpFilesUnderTheLimitThatBeginWithBmAreRead) {
  const TemporaryFolder folder;
  const Bytes bitmap = MakeBmp(64, 48, 8);
  // The same valid bitmap goes under several names. Only a .bmp suffix, in either case, qualifies,
  // and a name that is nothing but the suffix still counts.
  for (const char* name : {"shot.BMP", "shot.bmp", ".bmp", "shot.bmpx", "shot.dib", "shot"}) {
    WriteFileBytes(folder / name, bitmap);
  }
  WriteFileBytes(folder / "notes.bmp", {'h', 'e', 'l', 'l', 'o'});
  WriteFileBytes(folder / "empty.bmp", {});
  // One byte under kPreviewSizeLimit is read but exactly the limit is refused, so the limit is
  // exclusive.
  WriteFileBytes(folder / "largest.bmp", SizedBitmap(kPreviewSizeLimit - 1));
  WriteFileBytes(folder / "too-large.bmp", SizedBitmap(kPreviewSizeLimit));
  // A directory, a named pipe and a symbolic link, all named .bmp, test the file-kind rule. The
  // link is followed to its bitmap; the directory and the pipe are refused.
  std::filesystem::create_directory(folder / "x.bmp");
  // ASSERT makes sure the pipe really exists, so its case cannot pass merely as a missing file.
  ASSERT_EQ(::mkfifo((folder / "pipe.bmp").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder / "shot.BMP", folder / "link.bmp");

  struct Case {
    std::string name;
    std::size_t size;  // 0: not previewed
  };
  const Case cases[] = {
      {"shot.BMP", bitmap.size()},
      {"shot.bmp", bitmap.size()},
      {".bmp", bitmap.size()},
      {"link.bmp", bitmap.size()},
      {"largest.bmp", kPreviewSizeLimit - 1},
      {"too-large.bmp", 0},
      {"shot.bmpx", 0},
      {"shot.dib", 0},
      {"shot", 0},
      {"x.bmp", 0},
      {"pipe.bmp", 0},
      {"notes.bmp", 0},
      {"empty.bmp", 0},
      {"missing.bmp", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = ReadPreviewFile(folder / c.name);
    // The case's size serves only as a yes or no; the bytes are compared with the file itself.
    // missing.bmp shows that a file that cannot be opened gives no value rather than an exception.
    ASSERT_EQ(file.has_value(), c.size != 0);
    if (!file) continue;
    EXPECT_EQ(file->Kind, PreviewKind::Bmp);
    EXPECT_EQ(file->Bytes, ReadFileBytes(folder / c.name));
  }
  // Decoding the zero-padded file still gives 64 x 48, so bytes after the pixel data do not
  // disturb the header reading.
  const auto largest = ReadPreviewFile(folder / "largest.bmp");
  ASSERT_TRUE(largest);
  const auto picture = DecodePreviewBitmap(largest->Bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width, 64);
  EXPECT_EQ(picture->Height, 48);
}

TEST(PreviewFileTest, PngFilesAreKnownByTheirNameAndTheirSignatureTogether) {
  const TemporaryFolder folder;
  // The eight-byte PNG signature followed by the length and type of an IHDR chunk. Sixteen bytes
  // are enough to be taken, so no complete image is needed.
  const Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  WriteFileBytes(folder / "shot.png", png);
  WriteFileBytes(folder / "SHOT.PNG", png);
  WriteFileBytes(folder / "png-named.bmp", png);
  WriteFileBytes(folder / "bmp-named.png", MakeBmp(8, 8, 8));
  // Seven bytes, one short of the signature, so a .png name alone is not enough.
  WriteFileBytes(folder / "cut.png", Bytes(png.begin(), png.begin() + 7));
  for (const char* name : {"shot.png", "SHOT.PNG"}) {
    const auto file = ReadPreviewFile(folder / name);
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(file->Kind, PreviewKind::Png);
    EXPECT_EQ(file->Bytes, png);
  }
  // A PNG signature under a .bmp name and a bitmap under a .png name are both refused: name and
  // signature must agree.
  for (const char* name : {"png-named.bmp", "bmp-named.png", "cut.png"}) {
    EXPECT_FALSE(ReadPreviewFile(folder / name)) << name;
  }
}

TEST(PreviewFileTest, OtherHardcopiesAreKnownByTheirNameAndWhatTheRecogniserTells) {
  const TemporaryFolder folder;
  // TIFF bytes under .TIF or .prn and a plot command stream under .plt or .hpgl are accepted as
  // hardcopies. The same TIFF under an unlisted name or no extension, and junk under a listed
  // name, are refused.
  const Bytes tiff = BuildTiff(false, BilevelEntries(), kBilevelPixels);
  const Bytes plot{'I', 'N', ';', 'S', 'P', '1', ';', 'P', 'D', '1', ',', '1', ';'};
  WriteFileBytes(folder / "shot.TIF", tiff);
  WriteFileBytes(folder / "shot.prn", tiff);
  WriteFileBytes(folder / "plot.plt", plot);
  WriteFileBytes(folder / "plot.hpgl", plot);
  WriteFileBytes(folder / "tiff.txt", tiff);
  WriteFileBytes(folder / "tiff", tiff);
  WriteFileBytes(folder / "junk.pcl", {'j', 'u', 'n', 'k'});
  for (const char* name : {"shot.TIF", "shot.prn", "plot.plt", "plot.hpgl"}) {
    const auto file = ReadPreviewFile(folder / name);
    ASSERT_TRUE(file) << name;
    EXPECT_EQ(file->Kind, PreviewKind::Hardcopy);
    EXPECT_EQ(file->Bytes, ReadFileBytes(folder / name));
  }
  for (const char* name : {"tiff.txt", "tiff", "junk.pcl"}) {
    EXPECT_FALSE(ReadPreviewFile(folder / name)) << name;
  }
}

// Runs under the sanitizers too: nothing is read outside the bytes and nothing is allocated
// by a size the headers claim without a check.
TEST(PreviewFileTest, UntrustworthyHeadersGiveNoPicture) {
  // changed builds a fresh valid bitmap for each case and applies one edit to it. field uses it to
  // overwrite one 32-bit little-endian header field.
  const auto changed = [](const std::function<void(Bytes&)>& change) {
    Bytes bytes = MakeBmp(64, 48, 8);
    change(bytes);
    return bytes;
  };
  const auto field = [&](std::size_t offset, std::uint32_t value) {
    return changed([=](Bytes& bytes) { WriteLittleEndian32(bytes, offset, value); });
  };
  const Bytes bitmap = MakeBmp(64, 48, 8);
  struct Case {
    std::string what;
    Bytes bytes;
  };
  // Each case breaks one thing: a pixel offset at or past the end, headers cut short or claiming
  // more than the bytes hold, a zero or negative dimension, dimensions whose product is huge, a
  // pixel offset of 100 that leaves too little room for an 8-bit colour table, or a depth the
  // decoder does not know.
  const Case cases[] = {
      {"pixels beyond the end", field(bmp::kPixelOffsetField, 0x7FFFFFF0)},
      {"pixels at the end", field(bmp::kPixelOffsetField, std::uint32_t(bitmap.size()))},
      {"the file header alone", changed([](Bytes& bytes) { bytes.resize(14); })},
      {"a cut information header", changed([](Bytes& bytes) { bytes.resize(30); })},
      {"an information header past the end", field(bmp::kInfoSizeField, 0xFFFFFFF0)},
      {"no width", field(bmp::kWidthField, 0)},
      {"no height", field(bmp::kHeightField, 0)},
      {"a negative width", field(bmp::kWidthField, 0xFFFFFFC0)},
      {"a huge size", changed([](Bytes& bytes) {
         WriteLittleEndian32(bytes, bmp::kWidthField, 0x7FFFFFFF);
         WriteLittleEndian32(bytes, bmp::kHeightField, 0x7FFFFFFF);
       })},
      {"a colour table past the end", changed([](Bytes& bytes) {
         bytes.resize(bmp::kFileHeaderSize + bmp::kInfoHeaderSize + std::size_t{400});
         WriteLittleEndian32(bytes, bmp::kPixelOffsetField, 100);
       })},
      {"a depth of 7 bits", changed([](Bytes& bytes) { bytes[bmp::kBitCountField] = 7; })},
  };
  // Proves the unedited bitmap decodes, so each refusal below comes from its own edit.
  ASSERT_TRUE(DecodePreviewBitmap(bitmap)) << "the bitmap they are made from is fine";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DecodePreviewBitmap(c.bytes));
  }
}

}  // namespace
}  // namespace kavrel::testing
