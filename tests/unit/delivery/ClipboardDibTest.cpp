// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <functional>

#include "BmpFixture.h"
#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "delivery/ClipboardDib.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel::testing {
namespace {

// Tests MakeClipboardDib, which checks a received BMP file and returns the bytes to post to the
// clipboard, cut to the length its header gives. FailureOf turns a thrown KavrelError into its
// message and a success into an empty string, so each refusal case compares in one line. Edited
// changes a copy of a fixture and leaves the fixture itself intact. The tests cover short or
// inconsistent files, trailing bytes, monochrome files whose size field is ignored, and sample
// captures that pass through unchanged.
std::string FailureOf(const std::vector<std::uint8_t>& file) {
  try {
    MakeClipboardDib(file);
    return "";
  } catch (const KavrelError& failure) {
    return failure.what();
  }
}

std::vector<std::uint8_t> Edited(std::vector<std::uint8_t> bmp,
                                 const std::function<void(std::vector<std::uint8_t>&)>& edit) {
  edit(bmp);
  return bmp;
}

constexpr const char* kInsufficient = "Error: Insufficient data received";
constexpr const char* kNoMemory = "Error: Could not allocate memory for bitmap";

TEST(ClipboardDibTest, RefusesWhatCannotBeABitmap) {
  const auto eightBit = MakeBmp(16, 4, 8);
  const auto mono = MakeBmp(64, 8, 1);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
    const char* failure;
  };
  // Every case that is short of data fails with the insufficient-data message. Only a size field
  // of 13, below the file header, gives the allocation message instead.
  const Case cases[] = {
      {"nothing", {}, kInsufficient},
      {"two bytes", {'B', 'M'}, kInsufficient},
      {"twenty bytes", std::vector<std::uint8_t>(mono.begin(), mono.begin() + 20), kInsufficient},
      {"1-bit cut inside biSizeImage", std::vector<std::uint8_t>(mono.begin(), mono.begin() + 37),
       kInsufficient},
      {"8-bit file size beyond what came",
       Edited(eightBit,
              [](auto& b) {
                WriteLittleEndian32(b, bmp::kFileSizeField,
                                    static_cast<std::uint32_t>(b.size() + 1));
              }),
       kInsufficient},
      {"1-bit computed size beyond what came",
       std::vector<std::uint8_t>(mono.begin(), mono.end() - 1), kInsufficient},
      {"file size below the file header",
       Edited(eightBit, [](auto& b) { WriteLittleEndian32(b, bmp::kFileSizeField, 13); }),
       kNoMemory},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureOf(c.file), c.failure) << c.name;
}

TEST(ClipboardDibTest, BitmapEndsWhereTheFileSizeSays) {
  const auto eightBit = MakeBmp(16, 4, 8);
  auto received = eightBit;
  received.insert(received.end(), {0xDE, 0xAD});  // trailing bytes are not part of the image
  EXPECT_EQ(MakeClipboardDib(received), eightBit);

  // Cutting the file to 37 bytes and setting the size field to match gives a stated size equal to
  // what came, so the whole input is returned.
  const auto thirtySeven =
      Edited(std::vector<std::uint8_t>(eightBit.begin(), eightBit.begin() + 37),
             [](auto& b) { WriteLittleEndian32(b, bmp::kFileSizeField, 37); });
  EXPECT_EQ(MakeClipboardDib(thirtySeven), thirtySeven) << "every field read lies within 37 bytes";
}

TEST(ClipboardDibTest, MonochromeFileSizeIsRecomputedFromTheHeader) {
  const auto mono = MakeBmp(64, 8, 1);
  auto received = mono;
  WriteLittleEndian32(received, bmp::kFileSizeField, 0xFFFF);  // as some instruments send it
  // Because a 1-bit file's length comes from its header rather than the size field, the extra byte
  // is dropped and the original fixture comes back.
  received.push_back(0x00);
  EXPECT_EQ(MakeClipboardDib(received), mono);
}

TEST(ClipboardDibTest, SoundBitmapsArePostedAsTheyCame) {
  for (const char* sample : {"tds-mono-640x480.bmp", "tds-colour-640x480.bmp"}) {
    // Captures kept in the source tree must come back byte for byte. An empty read means the
    // sample was not found, and the ASSERT ends the test.
    const auto file =
        ReadFileBytes(std::string(KAVREL_SOURCE_DIR) + "/tools/virtual-scope/samples/" + sample);
    ASSERT_FALSE(file.empty()) << sample;
    EXPECT_EQ(MakeClipboardDib(file), file) << sample;
  }
  const auto eightBit = MakeBmp(16, 4, 8);
  EXPECT_EQ(MakeClipboardDib(eightBit), eightBit);
}

}  // namespace
}  // namespace kavrel::testing
