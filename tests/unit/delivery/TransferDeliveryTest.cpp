// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "BmpFixture.h"
#include "FakeSpooler.h"
#include "StampFakes.h"
#include "TemporaryFolder.h"
#include "delivery/ClipboardDib.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/PngHardcopy.h"
#include "delivery/TransferDelivery.h"
#include "formats/bmp/BmpDecoder.h"
#include "ports/Clipboard.h"
#include "ports/FileWriter.h"
#include "ports/ImageEncoder.h"
#include "stamp/CompileStamp.h"

namespace kavrel::testing {
namespace {

// Tests TransferDelivery.Deliver, which routes one received transfer to the printer, a disk file
// or the clipboard according to DeliveryChoice.Destination, and returns the status line shown to
// the user. The fixture wires the delivery to fakes that record what reaches the clipboard, the
// file writer, the spooler and the PNG encoder. StampWorld supplies the stamp, clock and painter.
// All of them share one DeliveryChoice that each test edits before calling Deliver. Disk and
// clipboard take only data beginning with BM, a stamp makes the bitmap be decoded and rewritten,
// and a .png target is written through the encoder.
class FakeClipboard final : public Clipboard {
 public:
  bool Open() override {
    // An unavailable clipboard fails Open without counting it, so opens counts only successful
    // opens.
    if (!available) return false;
    ++opens;
    return true;
  }
  void PostBitmapFile(std::vector<std::uint8_t> file) override { contents = std::move(file); }
  // Close is counted apart from Open so tests can check that each successful Open is matched and a
  // failed one is not.
  void Close() override { ++closes; }

  bool available = true;
  int opens = 0;
  int closes = 0;
  std::optional<std::vector<std::uint8_t>> contents;
};

class FakeFileWriter final : public FileWriter {
 public:
  std::error_code WriteWhole(const std::string& path,
                             std::span<const std::uint8_t> bytes) override {
    // A set failure is returned before anything is recorded, so written holds only successful
    // writes.
    if (failure) return failure;
    written.emplace_back(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return {};
  }
  std::error_code failure;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> written;
};

// Hands back a token file and keeps what it was asked to encode.
class FakeImageEncoder final : public ImageEncoder {
 public:
  std::vector<std::uint8_t> EncodePng(const PackedImage& image,
                                      std::span<const ImageText> imageTexts) override {
    images.push_back(image);
    // assign replaces the previous call's texts, so texts reflects only the latest encode while
    // images accumulates.
    texts.assign(imageTexts.begin(), imageTexts.end());
    return {0x89, 'P', 'N', 'G'};
  }
  std::vector<PackedImage> images;
  std::vector<ImageText> texts;
};

// Puts the target in the test's own folder as a ## series, so disk deliveries land in numbered
// files there.
DeliveryChoice TargetIn(const TemporaryFolder& folder) {
  DeliveryChoice state;
  state.TargetFile = folder / "Tek##.bmp";
  return state;
}

class TransferDeliveryTest : public ::testing::Test {
 protected:
  // Deliver reads Destination from the shared state, so setting it here reroutes the same
  // TransferDelivery object.
  std::string Deliver(std::uint8_t destination, const std::vector<std::uint8_t>& received) {
    state.Destination = destination;
    return delivery.Deliver(received);
  }

  TemporaryFolder folder;
  DeliveryChoice state = TargetIn(folder);
  FakeClipboard clipboard;
  FakeFileWriter files;
  FakeSpooler spooler;
  StampWorld stamp;
  FakeImageEncoder encoder;
  PngHardcopy png{encoder, "Kavrel32 9.8"};
  // Members are constructed in declaration order, so this line must stay below state, the fakes,
  // stamp and png that it is given.
  TransferDelivery delivery{state, clipboard, files, spooler, stamp.messageStamp, stamp.clock, png};
};

TEST_F(TransferDeliveryTest, OnlyBitmapsGoToDiskOrClipboard) {
  // The value 7 names no destination and gets the same refusal as disk and clipboard for this
  // data.
  for (const std::uint8_t destination :
       {std::uint8_t{DestDisk}, std::uint8_t{DestClipboard}, std::uint8_t{7}}) {
    for (const std::vector<std::uint8_t>& received :
         {std::vector<std::uint8_t>{}, {'B'}, {'B', 'X', 0}, {'M', 'B', 0, 0}}) {
      EXPECT_EQ(Deliver(destination, received), "Error: Not a valid bitmap");
    }
  }
  EXPECT_TRUE(files.written.empty());
  EXPECT_EQ(clipboard.opens, 0);
}

TEST_F(TransferDeliveryTest, ThePrinterGetsEveryByteUnchecked) {
  state.Printer = {"Lab laser", 3};
  // Printer data is passed on as it is, neither checked for BM nor decoded. The status counts its
  // 10 bytes and names the printer.
  const std::vector<std::uint8_t> pcl = {0x1B, 'E', 0x1B, '&', 'l', '0', 'O', 0, 0xFF, 0x0C};
  EXPECT_EQ(Deliver(DestPrinter, pcl), "10 bytes written to Lab laser");
  EXPECT_EQ(spooler.writes, std::vector<std::vector<std::uint8_t>>{pcl});
  EXPECT_EQ(spooler.printer, "Lab laser");
  EXPECT_EQ(spooler.copies, 3);
  EXPECT_TRUE(files.written.empty());
  EXPECT_EQ(clipboard.opens, 0);

  // Making the fake's open fail gives the print system's own message instead of a byte count.
  spooler.failing = "open";
  EXPECT_EQ(Deliver(DestPrinter, MakeBmp(8, 2, 8)), "Could not open printer Lab laser");
}

TEST_F(TransferDeliveryTest, DiskGetsEveryReceivedByteUnderTheNextSeriesName) {
  std::vector<std::uint8_t> received = MakeBmp(8, 2, 8);
  // Without a stamp, the three trailing bytes are kept on disk, and the first free series name is
  // Tek00.
  received.insert(received.end(), {1, 2, 3});
  EXPECT_EQ(Deliver(DestDisk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  ASSERT_EQ(files.written.size(), 1u);
  EXPECT_EQ(files.written[0].second, received);

  state.TargetFile = folder / "Tek.bmp";
  EXPECT_EQ(Deliver(DestDisk, {'B', 'M'}), "2 bytes written to " + (folder / "Tek.bmp"))
      << "any data starting with BM is saved as it came";
}

TEST_F(TransferDeliveryTest, FullSeriesWritesNothing) {
  // An existing Tek99 leaves no free number, so Deliver reports the full series without calling
  // the writer.
  std::ofstream(folder / "Tek99.bmp").put('x');
  EXPECT_EQ(Deliver(DestDisk, MakeBmp(8, 2, 8)), "Error: File series is full");
  EXPECT_TRUE(files.written.empty());
}

TEST_F(TransferDeliveryTest, FileThatCannotBeWrittenIsReportedWithItsFullPath) {
  files.failure = std::make_error_code(std::errc::no_space_on_device);
  state.TargetFile = "relative.bmp";
  // A relative target is reported joined to the working folder, followed by the error_code's
  // message.
  const std::string full = (std::filesystem::current_path() / "relative.bmp").string();
  EXPECT_EQ(Deliver(DestDisk, MakeBmp(8, 2, 8)),
            "Cannot create file \"" + full + "\". No space left on device");
}

TEST_F(TransferDeliveryTest, ClipboardGetsTheBitmap) {
  const auto bmp = MakeBmp(8, 2, 8);
  EXPECT_EQ(Deliver(DestClipboard, bmp), "Image posted to clipboard");
  ASSERT_TRUE(clipboard.contents);
  EXPECT_EQ(*clipboard.contents, bmp);
  // Each successful Open is followed by a Close.
  EXPECT_EQ(clipboard.closes, clipboard.opens);
}

TEST_F(TransferDeliveryTest, RefusedClipboardDeliveriesLeaveTheUsersContents) {
  auto truncated = MakeBmp(8, 2, 8);
  truncated.pop_back();
  // Open comes before the length check, so the refusal still closes once and leaves contents
  // unset.
  EXPECT_EQ(Deliver(DestClipboard, truncated), "Error: Insufficient data received");
  EXPECT_FALSE(clipboard.contents);
  EXPECT_EQ(clipboard.closes, 1) << "closed on the way out of a failure";

  clipboard.available = false;
  // When Open fails, nothing is posted and Close is not called again.
  EXPECT_EQ(Deliver(DestClipboard, MakeBmp(8, 2, 8)), "Error: Could not open clipboard");
  EXPECT_FALSE(clipboard.contents);
  EXPECT_EQ(clipboard.closes, 1) << "a clipboard never opened is not closed";
}

// Builds an enabled stamp at column 2, row 3 with the given markup, matching the pixel checks
// below.
CompiledStamp StampOf(std::string_view markup) {
  StampSettings settings;
  settings.Enabled = 1;
  settings.PosX = 2;
  settings.PosY = 3;
  SetMsgText(settings, markup);
  return CompileStamp(settings);
}

TEST_F(TransferDeliveryTest, StampedHardcopyIsWrittenAnewAndReportedByTheCountReceived) {
  stamp.stamp = StampOf("~t");
  std::vector<std::uint8_t> received = MakeBmp(64, 16, 8);
  received.insert(received.end(), {1, 2, 3});  // dropped with the re-encoding
  // The status reports the count received, even though the rewritten file is 3 bytes shorter.
  EXPECT_EQ(Deliver(DestDisk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  ASSERT_EQ(files.written.size(), 1u);
  const bmp::Bitmap original = bmp::DecodeBmp(received);
  const bmp::Bitmap stamped = bmp::DecodeBmp(files.written[0].second);
  EXPECT_EQ(files.written[0].second.size(), received.size() - 3);
  EXPECT_EQ(stamped.BitCount(), 8);
  // The rewrite keeps the 8-bit depth and palette. The stamp paints white at its position 2,3 and
  // leaves pixel 1,3 as it was.
  EXPECT_EQ(stamped.Palette(), original.Palette());
  EXPECT_EQ(stamped.ColourAt(2, 3), bmp::MakeRgb(255, 255, 255)) << "the stamp's cells";
  EXPECT_EQ(stamped.ColourAt(1, 3), original.ColourAt(1, 3));
  EXPECT_EQ(stamp.painter.lines.size(), 1u);

  // The clipboard then gets the same stamped file that disk received, not what MakeClipboardDib
  // would make of the received bytes.
  EXPECT_EQ(Deliver(DestClipboard, received), "Image posted to clipboard");
  ASSERT_TRUE(clipboard.contents);
  EXPECT_EQ(*clipboard.contents, files.written[0].second) << "the stamped file, not the DIB";
}

TEST_F(TransferDeliveryTest, StampedHardcopyThatCannotBeDecodedIsNotDelivered) {
  stamp.stamp = StampOf("~d");
  auto badPlanes = MakeBmp(8, 2, 8);
  // The two inputs give the decoder's two failures: an invalid planes field, and a stream cut to
  // 30 bytes.
  badPlanes[bmp::kPlanesField] = 2;
  const auto cut = std::vector<std::uint8_t>(badPlanes.begin(), badPlanes.begin() + 30);
  for (const std::uint8_t destination : {std::uint8_t{DestDisk}, std::uint8_t{DestClipboard}}) {
    EXPECT_EQ(Deliver(destination, badPlanes), "Bitmap image is not valid");
    EXPECT_EQ(Deliver(destination, cut), "Stream read error");
  }
  EXPECT_TRUE(files.written.empty());
  // The clipboard is never opened either, because decoding for the stamp happens before the
  // clipboard is touched.
  EXPECT_EQ(clipboard.opens, 0);
}

// Turns the encoder's latest texts into keyword and text pairs for comparison.
std::vector<std::pair<std::string, std::string>> TextsOf(const FakeImageEncoder& encoder) {
  std::vector<std::pair<std::string, std::string>> texts;
  texts.reserve(encoder.texts.size());
  for (const ImageText& text : encoder.texts) texts.emplace_back(text.Keyword, text.Text);
  return texts;
}

TEST_F(TransferDeliveryTest, TargetNamedPngGetsThePictureAsPngAndOthersTheBytesReceived) {
  struct Case {
    const char* target;
    const char* written;
    bool png;
  };
  // Only a final extension of png, in any letter case, selects the encoder. A .png inside the name
  // or a missing dot does not. Targets without ## are written under their own name.
  const Case cases[] = {
      {"Tek##.png", "Tek00.png", true}, {"scope.PNG", "scope.PNG", true},
      {"Shot.pNg", "Shot.pNg", true},   {"Tek.png.bmp", "Tek.png.bmp", false},
      {"Tekpng", "Tekpng", false},      {"Tek.pn", "Tek.pn", false},
  };
  const auto received = MakeBmp(8, 2, 8);
  for (const Case& c : cases) {
    files.written.clear();
    encoder.images.clear();
    state.TargetFile = folder / c.target;
    EXPECT_EQ(Deliver(DestDisk, received),
              std::to_string(received.size()) + " bytes written to " + (folder / c.written))
        << c.target;
    ASSERT_EQ(files.written.size(), 1u);
    const std::vector<std::uint8_t> token{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(files.written[0].second, c.png ? token : received) << c.target;
    EXPECT_EQ(encoder.images.size(), c.png ? 1u : 0u) << c.target;
  }
  const std::vector<std::pair<std::string, std::string>> texts{
      {"Software", "Kavrel32 9.8"}, {"Creation Time", "2026-03-07T14:05:09"}};
  // These texts come from the last PNG case: the software name and creation time only, with no
  // Comment because no stamp is set.
  EXPECT_EQ(TextsOf(encoder), texts) << "no comment without a stamp";

  state.TargetFile = folder / "Tek##.png";
  EXPECT_EQ(Deliver(DestClipboard, received), "Image posted to clipboard");
  // A PNG target does not change clipboard delivery; the clipboard gets what MakeClipboardDib
  // makes of the bytes.
  EXPECT_EQ(*clipboard.contents, MakeClipboardDib(received)) << "the clipboard takes bitmaps";
}

TEST_F(TransferDeliveryTest, StampedPngCarriesTheStampAndItsText) {
  stamp.stamp = StampOf("Taken ~t~non ~d");
  // The creation time comes from the same clock the stamp uses, so the PNG text and the stamp
  // agree.
  stamp.clock.now = {2026, 12, 31, 4, 23, 59, 58};
  state.TargetFile = folder / "Tek##.png";
  const auto received = MakeBmp(64, 16, 8);
  EXPECT_EQ(Deliver(DestDisk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.png"));
  const std::vector<std::pair<std::string, std::string>> texts{
      {"Software", "Kavrel32 9.8"},
      {"Creation Time", "2026-12-31T23:59:58"},
      {"Comment", "Taken 23:59:58\non 31/12/2026"}};
  EXPECT_EQ(TextsOf(encoder), texts) << "the time the stamp shows";
  ASSERT_EQ(encoder.images.size(), 1u);
  const PackedImage& image = encoder.images[0];
  // Byte 2 of row 3 in the packed image is at the stamp's position, and it is painted 255.
  EXPECT_EQ(image.Pixels[3 * image.RowBytes + 2], 255) << "the stamp's white cells";
}

TEST_F(TransferDeliveryTest, PngTargetTakesOnlyBitmapsItCanRead) {
  state.TargetFile = folder / "Tek##.png";
  auto badPlanes = MakeBmp(8, 2, 8);
  badPlanes[bmp::kPlanesField] = 2;
  // Non-BM data fails the BM check and a bad planes field fails decoding, both before the encoder
  // or the writer is called.
  EXPECT_EQ(Deliver(DestDisk, {'%', '!', 'P', 'S'}), "Error: Not a valid bitmap");
  EXPECT_EQ(Deliver(DestDisk, badPlanes), "Bitmap image is not valid");
  EXPECT_TRUE(files.written.empty());
  EXPECT_TRUE(encoder.images.empty());
}

}  // namespace
}  // namespace kavrel::testing
