// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "BmpFixture.h"
#include "FakeParts.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"
#include "delivery/ClipboardDib.h"
#include "delivery/DeliveryChoice.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"
#include "formats/pcx/PcxDecoder.h"
#include "pipeline/DeliveryObserver.h"
#include "pipeline/Pipeline.h"
#include "stamp/CompileStamp.h"

namespace kavrel::testing {
namespace {

// The ## in the pattern makes the first file written Tek00.bmp, as the tests expect.
DeliveryChoice TargetIn(const TemporaryFolder& folder) {
  DeliveryChoice state;
  state.TargetFile = folder / "Tek##.bmp";
  return state;
}

// The stamp sits at column 2, row 3, and the stamped tests look at that pixel to find it.
CompiledStamp StampOf(std::string_view markup) {
  StampSettings settings;
  settings.Enabled = true;
  settings.PosX = 2;
  settings.PosY = 3;
  settings.Markup = markup;
  return CompileStamp(settings);
}

// The pipeline from the hand-over of a transfer to the status line, on fake parts.
class PipelineTest : public ::testing::Test {
 protected:
  // The fourth value given to Accept is reported as LastByteTick in the observer test. The status
  // line after the delivery is what is returned.
  std::string Deliver(Destination destination, const std::vector<std::uint8_t>& received) {
    state.Destination = destination;
    pipeline.Deliveries().Accept({received, "COM1", 0, 0});
    return view.Status();
  }

  // Order matters here: state is built from folder, and pipeline, declared last, is given parts,
  // state, stamp and view. Changes a test makes later to state or stamp reach later deliveries.
  TemporaryFolder folder;
  DeliveryChoice state = TargetIn(folder);
  CompiledStamp stamp;
  FakeParts parts;
  // These are references into parts, so tests inspect and tune the same fakes that the pipeline
  // was given.
  FakeClipboard& clipboard = parts.clipboard;
  FakeFileWriter& files = parts.files;
  FakePrinter& printer = parts.printer;
  FakeImageEncoder& encoder = parts.png;
  RecordingView view;
  Pipeline pipeline{parts.Parts(), state, stamp, view};
};

TEST_F(PipelineTest, OnlyBitmapsGoToDiskOrClipboard) {
  for (const Destination destination : {Destination::Disk, Destination::Clipboard}) {
    for (const std::vector<std::uint8_t>& received :
         {std::vector<std::uint8_t>{}, {'B'}, {'B', 'X', 0}, {'M', 'B', 0, 0}}) {
      EXPECT_EQ(Deliver(destination, received), "Error: Not a valid bitmap");
    }
  }
  EXPECT_TRUE(files.written.empty());
  EXPECT_FALSE(clipboard.contents);
}

TEST_F(PipelineTest, ThePrinterGetsEveryByteUnchecked) {
  state.Printer = PrinterChoice{"Lab laser", 3};
  // The data is no bitmap and holds a zero and 0xFF, which shows the printer path makes no check
  // of format.
  const std::vector<std::uint8_t> pcl = {0x1B, 'E', 0x1B, '&', 'l', '0', 'O', 0, 0xFF, 0x0C};
  EXPECT_EQ(Deliver(Destination::Printer, pcl), "10 bytes written to Lab laser");
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].Bytes, pcl);
  EXPECT_EQ(printer.jobs[0].Printer, "Lab laser");
  EXPECT_EQ(printer.jobs[0].Copies, 3);
  EXPECT_TRUE(files.written.empty());
  EXPECT_FALSE(clipboard.contents);

  printer.outcome.Is = PrintOutcome::NoSuchPrinter;
  // Even a valid bitmap is not diverted to disk when the chosen printer can't be opened.
  EXPECT_EQ(Deliver(Destination::Printer, MakeBmp(8, 2, 8)), "Could not open printer Lab laser");
}

TEST_F(PipelineTest, WithoutAChosenPrinterHardcopiesGoToDisk) {
  // With no state.Printer set, a printer delivery is written the way a disk delivery would be.
  EXPECT_EQ(
      Deliver(Destination::Printer, MakeBmp(8, 2, 8)),
      std::to_string(MakeBmp(8, 2, 8).size()) + " bytes written to " + (folder / "Tek00.bmp"));
  EXPECT_TRUE(printer.jobs.empty());
}

TEST_F(PipelineTest, EachHardcopyIsDeliveredAsTheChoicesStoodWhenItEnded) {
  // Held jobs queue instead of running, so the choices can change between Accept and delivery.
  parts.jobs.held = true;
  const auto bmp = MakeBmp(8, 2, 8);
  Deliver(Destination::Disk, bmp);
  // These changes come after the first Accept and don't reach its job; the second job is queued
  // with them.
  state.TargetFile = folder / "Other.bmp";
  stamp = StampOf("~t");
  Deliver(Destination::Clipboard, bmp);
  EXPECT_TRUE(files.written.empty()) << "nothing delivered while the jobs wait";
  parts.jobs.RunWaiting();
  ASSERT_EQ(files.written.size(), 1u);
  // The file still has the first name and no stamp, because each job took the choices in force at
  // its Accept.
  EXPECT_EQ(files.written[0].first, folder / "Tek00.bmp");
  EXPECT_EQ(files.written[0].second, bmp) << "unstamped, as the stamp was off";
  ASSERT_TRUE(clipboard.contents);
  EXPECT_EQ(view.Status(), "Image posted to clipboard");
}

TEST_F(PipelineTest, DiskGetsEveryReceivedByteUnderTheNextSeriesName) {
  std::vector<std::uint8_t> received = MakeBmp(8, 2, 8);
  received.insert(received.end(), {1, 2, 3});
  EXPECT_EQ(Deliver(Destination::Disk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  ASSERT_EQ(files.written.size(), 1u);
  EXPECT_EQ(files.written[0].second, received);

  state.TargetFile = folder / "Tek.bmp";
  // Without ## the name is used as it stands, and the two bytes BM pass the bitmap check though
  // they hold no image.
  EXPECT_EQ(Deliver(Destination::Disk, {'B', 'M'}), "2 bytes written to " + (folder / "Tek.bmp"))
      << "any data starting with BM is saved as it came";
}

TEST_F(PipelineTest, FullSeriesWritesNothing) {
  // Only Tek99.bmp exists, yet the series is full, so Tek00 is not reused even though it is free.
  std::ofstream(folder / "Tek99.bmp").put('x');
  EXPECT_EQ(Deliver(Destination::Disk, MakeBmp(8, 2, 8)), "Error: File series is full");
  EXPECT_TRUE(files.written.empty());
}

TEST_F(PipelineTest, FileThatCannotBeWrittenIsReportedWithItsFullPath) {
  // The fake writer fails with this code, and its message ends the status line.
  files.failure = std::make_error_code(std::errc::no_space_on_device);
  state.TargetFile = "relative.bmp";
  // The status gives the absolute path that the relative name resolves to from the current
  // directory.
  const std::string full = (std::filesystem::current_path() / "relative.bmp").string();
  EXPECT_EQ(Deliver(Destination::Disk, MakeBmp(8, 2, 8)),
            "Cannot create file \"" + full + "\". No space left on device");
}

TEST_F(PipelineTest, ClipboardGetsTheBitmap) {
  const auto bmp = MakeBmp(8, 2, 8);
  EXPECT_EQ(Deliver(Destination::Clipboard, bmp), "Image posted to clipboard");
  ASSERT_TRUE(clipboard.contents);
  EXPECT_EQ(*clipboard.contents, bmp);
}

TEST_F(PipelineTest, RefusedClipboardDeliveriesLeaveTheUsersContents) {
  auto truncated = MakeBmp(8, 2, 8);
  // One byte short: the clipboard path refuses it, and the user's contents stay untouched.
  truncated.pop_back();
  EXPECT_EQ(Deliver(Destination::Clipboard, truncated), "Error: Insufficient data received");
  EXPECT_FALSE(clipboard.contents);

  clipboard.available = false;
  EXPECT_EQ(Deliver(Destination::Clipboard, MakeBmp(8, 2, 8)), "Error: Could not open clipboard");
  EXPECT_FALSE(clipboard.contents);
}

TEST_F(PipelineTest, StampedHardcopyIsWrittenAnewAndReportedByTheCountReceived) {
  stamp = StampOf("~t");
  std::vector<std::uint8_t> received = MakeBmp(64, 16, 8);
  received.insert(received.end(), {1, 2, 3});  // dropped with the re-encoding
  // The status counts the bytes received, though the file written is smaller.
  EXPECT_EQ(Deliver(Destination::Disk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  ASSERT_EQ(files.written.size(), 1u);
  const bmp::Bitmap original = bmp::DecodeBmp(received);
  const bmp::Bitmap stamped = bmp::DecodeBmp(files.written[0].second);
  // The file is re-encoded from the decoded picture, so the three trailing bytes are gone.
  EXPECT_EQ(files.written[0].second.size(), received.size() - 3);
  EXPECT_EQ(stamped.BitCount(), 8);
  EXPECT_EQ(stamped.Palette(), original.Palette());
  // (2,3) is the stamp's position from StampOf, and the pixel to its left keeps its colour.
  EXPECT_EQ(stamped.ColourAt(2, 3), bmp::MakeRgb(255, 255, 255)) << "the stamp's cells";
  EXPECT_EQ(stamped.ColourAt(1, 3), original.ColourAt(1, 3));
  // One line of markup gives one line painted.
  EXPECT_EQ(parts.painter.lines.size(), 1u);

  EXPECT_EQ(Deliver(Destination::Clipboard, received), "Image posted to clipboard");
  ASSERT_TRUE(clipboard.contents);
  // The clipboard gets the same stamped bitmap that was written to disk.
  EXPECT_EQ(*clipboard.contents, files.written[0].second) << "the stamped file, not the DIB";
}

TEST_F(PipelineTest, StampedHardcopyThatCannotBeDecodedIsNotDelivered) {
  // With a stamp the hardcopy must be decoded, so damage that plain saving would pass through is
  // reported instead.
  stamp = StampOf("~d");
  auto badPlanes = MakeBmp(8, 2, 8);
  badPlanes[bmp::kPlanesField] = 2;
  // Cut to 30 bytes, the data ends inside the header, which gives a read error rather than a
  // validity error.
  const auto cut = std::vector<std::uint8_t>(badPlanes.begin(), badPlanes.begin() + 30);
  for (const Destination destination : {Destination::Disk, Destination::Clipboard}) {
    EXPECT_EQ(Deliver(destination, badPlanes), "Bitmap image is not valid");
    EXPECT_EQ(Deliver(destination, cut), "Stream read error");
  }
  EXPECT_TRUE(files.written.empty());
  EXPECT_FALSE(clipboard.contents);
}

// The encoder's texts are flattened to keyword and text pairs so they compare as one vector.
std::vector<std::pair<std::string, std::string>> TextsOf(const FakeImageEncoder& encoder) {
  std::vector<std::pair<std::string, std::string>> texts;
  texts.reserve(encoder.texts.size());
  for (const ImageText& text : encoder.texts) texts.emplace_back(text.Keyword, text.Text);
  return texts;
}

TEST_F(PipelineTest, TargetNamedPngGetsThePictureAsPngAndOthersTheBytesReceived) {
  struct Case {
    const char* target;
    const char* written;
    bool png;
  };
  // Only the last extension counts, in any case; .png inside the name, or a near miss, keeps the
  // received bytes.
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
    EXPECT_EQ(Deliver(Destination::Disk, received),
              std::to_string(received.size()) + " bytes written to " + (folder / c.written))
        << c.target;
    ASSERT_EQ(files.written.size(), 1u);
    // The fake encoder's output starts with these four bytes, so their presence shows that a PNG
    // was written.
    const std::vector<std::uint8_t> token{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(files.written[0].second, c.png ? token : received) << c.target;
    EXPECT_EQ(encoder.images.size(), c.png ? 1u : 0u) << c.target;
  }
  // These are the texts of the last encoding, with Creation Time taken from the fake wall clock.
  const std::vector<std::pair<std::string, std::string>> texts{
      {"Software", "Kavrel32 9.8"}, {"Creation Time", "2026-03-07T14:05:09"}};
  EXPECT_EQ(TextsOf(encoder), texts) << "no comment without a stamp";

  state.TargetFile = folder / "Tek##.png";
  EXPECT_EQ(Deliver(Destination::Clipboard, received), "Image posted to clipboard");
  // A PNG target doesn't change what the clipboard gets: the DIB made from the bitmap.
  EXPECT_EQ(*clipboard.contents, MakeClipboardDib(received)) << "the clipboard takes bitmaps";
}

TEST_F(PipelineTest, StampedPngCarriesTheStampAndItsText) {
  // ~t, ~n and ~d become the time, a new line and the date, as the Comment below shows.
  stamp = StampOf("Taken ~t~non ~d");
  parts.wallClock.now = {2026, 12, 31, 4, 23, 59, 58};
  state.TargetFile = folder / "Tek##.png";
  const auto received = MakeBmp(64, 16, 8);
  EXPECT_EQ(Deliver(Destination::Disk, received),
            std::to_string(received.size()) + " bytes written to " + (folder / "Tek00.png"));
  const std::vector<std::pair<std::string, std::string>> texts{
      {"Software", "Kavrel32 9.8"},
      {"Creation Time", "2026-12-31T23:59:58"},
      {"Comment", "Taken 23:59:58\non 31/12/2026"}};
  EXPECT_EQ(TextsOf(encoder), texts) << "the time the stamp shows";
  ASSERT_EQ(encoder.images.size(), 1u);
  const PackedImage& image = encoder.images[0];
  // Offset 2 of row 3 in the packed pixels is where the stamp sits.
  EXPECT_EQ(image.Pixels[3 * image.RowBytes + 2], 255) << "the stamp's white cells";
}

TEST_F(PipelineTest, PngTargetTakesOnlyBitmapsItCanRead) {
  state.TargetFile = folder / "Tek##.png";
  auto badPlanes = MakeBmp(8, 2, 8);
  badPlanes[bmp::kPlanesField] = 2;
  // A GIF header fails the BM check before any decoding happens.
  EXPECT_EQ(Deliver(Destination::Disk, {'G', 'I', 'F', '8'}), "Error: Not a valid bitmap");
  EXPECT_EQ(Deliver(Destination::Disk, badPlanes), "Bitmap image is not valid");
  EXPECT_TRUE(files.written.empty());
  EXPECT_TRUE(encoder.images.empty());
}

// Every format but a bitmap is decoded on its way to a file or the clipboard; the printer gets
// what came.
TEST_F(PipelineTest, OtherFormatsGoToDiskAndClipboardAsBitmapsOfTheirPictureStampedAsAny) {
  const auto pcx = ReadFileBytes(KAVREL_SOURCE_DIR "/tests/data/pcx/palette-8bit.pcx");
  // The PCX is also decoded here to give the expected picture.
  const bmp::Bitmap picture = pcx::DecodePcx(pcx);
  state.TargetFile = folder / "Tek##.bmp";
  // The status counts the PCX bytes received, not the bitmap written.
  EXPECT_EQ(Deliver(Destination::Disk, pcx),
            std::to_string(pcx.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  ASSERT_EQ(files.written.size(), 1u);
  // The file is a fresh bitmap encoding of the decoded picture.
  EXPECT_EQ(files.written[0].second, bmp::EncodeBmp(picture));
  EXPECT_EQ(Deliver(Destination::Clipboard, pcx), "Image posted to clipboard");
  EXPECT_EQ(clipboard.contents, bmp::EncodeBmp(picture)) << "a bitmap made anew goes whole";

  stamp = StampOf("~t");
  // The PCX is stamped the same way a received bitmap would be.
  Deliver(Destination::Disk, pcx);
  ASSERT_EQ(files.written.size(), 2u);
  const bmp::Bitmap stamped = bmp::DecodeBmp(files.written[1].second);
  EXPECT_EQ(stamped.Palette(), picture.Palette());
  EXPECT_EQ(stamped.ColourAt(2, 3), bmp::MakeRgb(255, 255, 255)) << "the stamp's cells";
  EXPECT_EQ(stamped.ColourAt(1, 3), picture.ColourAt(1, 3));

  state.Printer = PrinterChoice{"Lab laser", 1};
  Deliver(Destination::Printer, pcx);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0].Bytes, pcx);
}

class RecordingObserver final : public DeliveryObserver {
 public:
  void DeliveryEnded(const DeliveryReport& report) override { reports.push_back(report); }
  // The pipeline asks this before it attaches a picture to a report, and the test turns it off for
  // the last delivery.
  bool WantsPictures() const override { return pictures; }
  bool pictures = true;
  std::vector<DeliveryReport> reports;
};

TEST_F(PipelineTest, AnObserverHearsWhatWasDeliveredWhereWithItsPicture) {
  RecordingObserver observer;
  DeliveryChoice choice = TargetIn(folder);
  // A second pipeline runs on the same fakes with its own choice and the observer, and the
  // fixture's pipeline is not used.
  Pipeline observed(parts.Parts(), choice, stamp, view, &observer);
  const auto bmp = MakeBmp(8, 2, 8);
  observed.Deliveries().Accept({bmp, "COM3", 100, 900});
  observed.Deliveries().Accept({{'G', 'I', 'F'}, "COM3", 1000, 1000});
  observer.pictures = false;
  observed.Deliveries().Accept({bmp, "COM3", 2000, 2100});

  ASSERT_EQ(observer.reports.size(), 3u);
  const DeliveryReport& delivered = observer.reports[0];
  EXPECT_TRUE(delivered.Delivered);
  EXPECT_EQ(delivered.Status,
            std::to_string(bmp.size()) + " bytes written to " + (folder / "Tek00.bmp"));
  EXPECT_EQ(delivered.Where, folder / "Tek00.bmp");
  EXPECT_EQ(delivered.Origin, "COM3");
  EXPECT_EQ(delivered.Bytes, bmp.size());
  EXPECT_EQ(delivered.Format, HardcopyFormat::Bmp);
  // This is the last of the two ticks passed to Accept.
  EXPECT_EQ(delivered.LastByteTick, 900u);
  ASSERT_TRUE(delivered.Picture) << "the picture of a file written as received";
  EXPECT_EQ(delivered.Picture->Width(), 8);
  const DeliveryReport& refused = observer.reports[1];
  EXPECT_FALSE(refused.Delivered);
  EXPECT_EQ(refused.Status, "Error: Not a valid bitmap");
  // A refused delivery carries no picture.
  EXPECT_FALSE(refused.Picture);
  EXPECT_FALSE(observer.reports[2].Picture) << "none made for an observer that wants none";
}

}  // namespace
}  // namespace kavrel::testing
