// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TiffBuilder.h"
#include "base/KavrelError.h"
#include "formats/tiff/TiffDirectory.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Returns the empty string when CheckTiff accepts the bytes, else the KavrelError text.
std::string FailureOf(const Bytes& bytes) {
  try {
    tiff::CheckTiff(bytes);
  } catch (const KavrelError& failure) {
    return failure.what();
  }
  return "";
}

// Starts from the bilevel entries, lets change edit them, and builds the file with the bilevel
// pixels, little-endian unless bigEndian is set.
Bytes Changed(const std::function<void(std::vector<TiffEntry>&)>& change, bool bigEndian = false) {
  std::vector<TiffEntry> entries = BilevelEntries();
  change(entries);
  return BuildTiff(bigEndian, entries, kBilevelPixels);
}

// Replaces the entry with this tag, or else appends one and re-sorts by tag, since TIFF directory
// entries go in ascending tag order.
void Set(std::vector<TiffEntry>& entries, std::uint16_t tag, std::uint16_t type,
         std::vector<std::uint32_t> values) {
  for (TiffEntry& entry : entries) {
    if (entry.tag == tag) {
      entry = {tag, type, std::move(values)};
      return;
    }
  }
  entries.push_back({tag, type, std::move(values)});
  std::ranges::sort(entries, {}, &TiffEntry::tag);
}

TEST(TiffDirectoryTest, ReadsTheSizesOfFilesImageMagickWroteInBothByteOrders) {
  struct Case {
    const char* name;
    tiff::TiffLayout layout;
  };
  // Layout fields in order: width, height, samples per pixel, bits per sample, tiled.
  const Case cases[] = {
      {"palette-4bit.tif", {13, 7, 1, 4, false}},
      {"rgb-lzw-big-endian.tif", {13, 7, 3, 8, false}},
      {"rgb-tiled.tif", {13, 7, 3, 8, true}},
      {"mono-1bit-tiled-big-endian.tif", {21, 9, 1, 1, true}},
      {"grey-8bit-lzw.tif", {13, 7, 1, 8, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes file = ReadFileBytes(std::string(KAVREL_SOURCE_DIR "/tests/data/tiff/") + c.name);
    ASSERT_TRUE(tiff::IsTiff(file));
    const tiff::TiffLayout layout = tiff::CheckTiff(file);
    EXPECT_EQ(layout.Width, c.layout.Width);
    EXPECT_EQ(layout.Height, c.layout.Height);
    EXPECT_EQ(layout.SamplesPerPixel, c.layout.SamplesPerPixel);
    EXPECT_EQ(layout.BitsPerSample, c.layout.BitsPerSample);
    EXPECT_EQ(layout.Tiled, c.layout.Tiled);
  }
}

// Every size a decoder would allocate by is checked before the file goes near one.
TEST(TiffDirectoryTest, RefusesDirectoriesThatDeclareWhatNoBitmapHolds) {
  const std::string prefix = "Error: Not a valid TIFF image: ";
  Bytes cutDirectory = Changed([](auto&) {});
  // Dropping the last 20 bytes is expected to leave the directory incomplete.
  cutDirectory.resize(cutDirectory.size() - 20);
  Bytes directoryBeyond = Changed([](auto&) {});
  // Bytes 4 to 7 are the little-endian offset of the first directory; 0x7F in its top byte places
  // it about two gigabytes in, past the end of the file.
  directoryBeyond[4] = 0xF0;
  directoryBeyond[7] = 0x7F;
  struct Case {
    const char* what;
    Bytes bytes;
    std::string failure;
  };
  const Case cases[] = {
      {"as built", Changed([](auto&) {}), ""},
      {"as built, big-endian", Changed([](auto&) {}, true), ""},
      {"a tile size of zero", Changed([](auto& e) {
         // Tags 322 and 323 are tile width and tile length; type 3 is SHORT, 4 LONG and 2 ASCII.
         Set(e, 322, 3, {0});
         Set(e, 323, 3, {0});
       }),
       "tiles of an impossible size"},
      {"a tile width alone", Changed([](auto& e) { Set(e, 322, 3, {16}); }),
       "tiles of an impossible size"},
      {"tiles not in sixteens", Changed([](auto& e) {
         // 8 is not a multiple of 16, which TIFF tile sizes must be.
         Set(e, 322, 3, {8});
         Set(e, 323, 3, {8});
       }),
       "tiles of an impossible size"},
      {"a tile of four billion pixels for a small picture", Changed([](auto& e) {
         // 65536 needs type LONG, as it does not fit in a SHORT.
         Set(e, 322, 4, {65536});
         Set(e, 323, 4, {65536});
       }),
       "tiles larger than the image"},
      {"the largest width and height", Changed([](auto& e) {
         // Their pixel count does not fit in 32 bits, and it must be refused as too large.
         Set(e, 256, 4, {0xFFFFFFFF});
         Set(e, 257, 4, {0xFFFFFFFF});
       }),
       "image too large"},
      {"one pixel past the bitmap's limit", Changed([](auto& e) {
         // 2048 by 2048 is accepted and 2048 by 2049 refused, so the limit lies between 4194304
         // and 4196352 pixels.
         Set(e, 256, 4, {2048});
         Set(e, 257, 4, {2049});
       }),
       "image too large"},
      {"the bitmap's limit", Changed([](auto& e) {
         Set(e, 256, 4, {2048});
         Set(e, 257, 4, {2048});
       }),
       ""},
      {"no width", Changed([](auto& e) { std::erase_if(e, [](auto& x) { return x.tag == 256; }); }),
       "no image size"},
      {"no height", Changed([](auto& e) { Set(e, 257, 3, {0}); }), "an empty image"},
      {"32-bit samples", Changed([](auto& e) { Set(e, 258, 3, {32}); }),
       "samples of an unknown size"},
      {"no samples", Changed([](auto& e) { Set(e, 277, 3, {0}); }), "samples of an unknown size"},
      {"sizes as text", Changed([](auto& e) { Set(e, 256, 2, {16}); }),
       "a size field of another type"},
      {"bits per sample kept beyond the directory", Changed([](auto& e) {
         // Three SHORT values take six bytes, more than fit in an entry, so they are stored
         // elsewhere and read from their offset.
         Set(e, 258, 3, {8, 8, 8});
       }),
       ""},
      {"a directory cut short", cutDirectory, "directory cut short"},
      {"a directory beyond the end", directoryBeyond, "directory beyond the end"},
      {"the header alone", Bytes{'I', 'I', 42, 0, 8, 0, 0, 0}, "directory beyond the end"},
      {"no header", Bytes{'I', 'I', 43, 0, 8, 0, 0, 0}, "no TIFF header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty failure means the file must be accepted.
    EXPECT_EQ(FailureOf(c.bytes), c.failure.empty() ? "" : prefix + c.failure);
  }
}

}  // namespace
}  // namespace kavrel::testing
