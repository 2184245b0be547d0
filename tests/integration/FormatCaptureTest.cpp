// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "EventLoop.h"
#include "FileBytes.h"
#include "NetpbmImage.h"
#include "PictureMatch.h"
#include "ScopeToDelivery.h"
#include "TemporaryFolder.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/pcx/PcxDecoder.h"

namespace kavrel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Root of the test data folder. KAVREL_SOURCE_DIR is a string literal, so the path is joined at
// compile time. A sample whose name starts with a slash is used as it stands instead of being put
// under this root.
const std::string kData = KAVREL_SOURCE_DIR "/tests/data/";

// The picture a PNG file shows, as 32-bit RGB.
bmp::Rgb32Image PngPicture(const std::string& path) {
  // Converting to RGB32 gives every PNG one 32-bit pixel layout, whatever its depth or palette.
  // That lets a 1-bit PNG and a true-colour PNG be compared with the same decoded picture.
  const QImage image =
      QImage(QString::fromStdString(path), "PNG").convertToFormat(QImage::Format_RGB32);
  // Pixels starts empty and is filled row by row from the top, so the pixel at (x, y) sits at
  // index y * width + x.
  bmp::Rgb32Image picture{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) picture.Pixels.push_back(image.pixel(x, y));
  }
  return picture;
}

// Samples from encoders we did not write, each sent over a pseudo-terminal by the virtual
// scope's sender into the program's own pipeline, real decoders and all.
class FormatCaptureTest : public ::testing::Test, protected ScopeToDelivery {
 protected:
  // Listening starts in the constructor, so the line is open before any test body sends. The query
  // test calls Listen again, with a longer wait.
  FormatCaptureTest() { Listen(); }

  // The picture as the program's own recogniser makes it from the bytes.
  bmp::Bitmap Decoded(const Bytes& bytes) {
    // Recognise picks the format from the bytes alone, and Decode turns them into a bitmap. This
    // is the picture the pipeline itself would make, so comparing it with the written PNG shows
    // whether writing changed anything.
    return recogniser.Decode(Recogniser::Recognise(bytes), bytes);
  }

  TemporaryFolder folder;
  // Built from the fixture's real platform parts and the default plot width, so plotter and
  // PostScript samples render here as they do in the program.
  Recogniser recogniser{real.Images, real.PostScript, real.Canvas, kDefaultPlotWidth};
};

TEST_F(FormatCaptureTest, EveryFormatLandsInAPngTargetAsThePictureItIs) {
  struct Case {
    const char* sample;
    const char* reference;  // the encoder's source where the decoder does not crop
  };
  // A case with no reference is checked only against the PNG it produced.
  const Case cases[] = {
      {"pcx/mono-1bit.pcx", "pcx/mono-1bit.pbm"},
      {"pcx/palette-8bit.pcx", "pcx/picture.ppm"},
      {"pcx/truecolour-24bit.pcx", "pcx/picture.ppm"},
      {"tiff/palette-4bit-lzw.tif", "tiff/picture.ppm"},
      {"tiff/rgb-lzw-big-endian.tif", "tiff/picture.ppm"},
      {"tiff/mono-1bit-packbits.tif", "tiff/mono.pbm"},
      {"pcl/mono-ljet4.pcl", nullptr},
      {"pcl/mono-deskjet.pcl", nullptr},
      {"pcl/colour-cdj550.pcl", nullptr},
      {"escp/epson-60x72.escp", nullptr},
      {"escp/eps9high-60x216.escp", nullptr},
      {"escp/epsonc-60x72.escp", nullptr},
      {"hpgl/scope.hpgl", nullptr},
      {KAVREL_EPS_FIXTURES "/screen.eps", nullptr},
  };
  // The "##" in the target name is replaced by a two-digit counter. Because one capture follows
  // another, the expected names run Scope00.png, Scope01.png and so on.
  state.TargetFile = folder / "Scope##.png";
  // Mirrors the counter the delivery keeps, starting from 0 for the first sample.
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    const std::string path = c.sample[0] == '/' ? std::string(c.sample) : kData + c.sample;
    const Bytes sample = ReadFileBytes(path);
    // An empty read means the fixture is missing. The assertion stops the whole test, since later
    // numbering would be off by one.
    ASSERT_FALSE(sample.empty());
    // Zero-pads to two digits: number 3 gives "Scope03.png" and number 13 gives "Scope13.png".
    const std::string file =
        folder / ("Scope" + std::string(number < 10 ? "0" : "") + std::to_string(number) + ".png");
    ++number;
    // The status must name exactly the numbered file, which proves the counter advanced once per
    // capture.
    ASSERT_EQ(Capture(sample), std::to_string(sample.size()) + " bytes written to " + file);
    const bmp::Rgb32Image landed = PngPicture(file);
    EXPECT_EQ(PixelsDiffering(Decoded(sample), landed), 0);
    if (c.reference != nullptr) {
      // Compares against the source picture the foreign encoder started from, so a wrong decoder
      // cannot hide behind a PNG that merely matches it.
      EXPECT_EQ(PixelsDiffering(Decoded(sample), ReadNetpbm(kData + c.reference)), 0);
    }
  }
}

TEST_F(FormatCaptureTest, ABitmapTargetGetsABitmapOfThePictureAndABitmapStaysAsItCame) {
  state.TargetFile = folder / "scope.bmp";
  const Bytes pcx = ReadFileBytes(kData + "pcx/planes-4bit.pcx");
  ASSERT_EQ(Capture(pcx), std::to_string(pcx.size()) + " bytes written to " + state.TargetFile);
  // Reading the written file back as BMP shows that the PCX was converted rather than copied.
  const bmp::Bitmap written = bmp::DecodeBmp(ReadFileBytes(state.TargetFile));
  const bmp::Bitmap decoded = pcx::DecodePcx(pcx);
  // Bit depth and palette must carry over unchanged. The pixels are compared as RGB32 colours.
  EXPECT_EQ(written.BitCount(), decoded.BitCount());
  EXPECT_EQ(written.Palette(), decoded.Palette());
  EXPECT_EQ(PixelsDiffering(written, decoded.ToRgb32()), 0);

  const Bytes bmp =
      ReadFileBytes(KAVREL_SOURCE_DIR "/tools/virtual-scope/samples/tds-mono-640x480.bmp");
  // The same target name is reused, so this capture overwrites the converted file. The bytes read
  // back must be the incoming BMP byte for byte.
  Capture(bmp);
  EXPECT_EQ(ReadFileBytes(state.TargetFile), bmp);
}

// An instrument on RS-232 that asks its plotter before it plots.
class AskingInstrument {
 public:
  // The descriptor belongs to the pseudo-terminal and is not closed here.
  explicit AskingInstrument(int fd) : fd_(fd) {}

  // Sends the query and waits up to ten seconds for the answer's carriage return.
  std::string Ask(std::string_view query) {
    Send(query);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Stops at the first carriage return or when the deadline passes. On a timeout, whatever part
    // of the answer arrived is returned.
    while (answer.empty() || answer.back() != '\r') {
      // Recomputed before every byte, so the total wait stays bounded by the one ten-second
      // deadline rather than ten seconds per byte.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      // poll returns 0 on timeout and -1 on error, and either ends the wait.
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char byte = 0;
      // Reads one byte at a time, so nothing after the carriage return is consumed before the next
      // query.
      if (::read(fd_, &byte, 1) == 1) answer += byte;
    }
    return answer;
  }

  void Send(std::string_view text) {
    while (!text.empty()) {
      pollfd ready{fd_, POLLOUT, 0};
      ::poll(&ready, 1, 1000);
      // A partial write only drops what was sent. A write that sends nothing is tried again after
      // the next poll.
      const ssize_t sent = ::write(fd_, text.data(), text.size());
      if (sent > 0) text.remove_prefix(static_cast<std::size_t>(sent));
    }
  }

 private:
  int fd_;
};

TEST_F(FormatCaptureTest, AnInstrumentThatQueriesItsPlotterIsAnsweredAndItsPlotLands) {
  // Long enough that the instrument's waits for the answers never end the transfer.
  Listen(1000);
  state.TargetFile = folder / "plot.png";
  // One plot ends the stream. Its size, together with the queries, makes up the byte count in the
  // final status.
  const std::string plot = "SP1;PU100,100;PD2000,100,2000,1500,100,1500,100,100;SP2;CI400;SP0;";
  std::vector<std::string> answers;
  // The jthread joins when it leaves scope. The answers vector is written only by this thread and
  // read after the explicit join.
  std::jthread instrument([&] {
    AskingInstrument asking(scope.MasterFd());
    answers.push_back(asking.Ask("\x1b.B"));
    answers.push_back(asking.Ask("IN;OI;"));
    answers.push_back(asking.Ask("\x1b.O"));
    answers.push_back(asking.Ask("OS;"));
    asking.Send(plot);
  });
  // Pumps the event loop for up to sixty seconds until the status reports this target, while the
  // instrument thread exchanges queries and answers.
  const bool delivered = ProcessEventsUntil(
      [&] { return view.Status().ends_with("bytes written to " + state.TargetFile); }, 60000);
  // Joined before any assertion, so answers is not read while the thread may still append to it.
  instrument.join();
  ASSERT_TRUE(delivered) << view.Status();
  EXPECT_EQ(answers, (std::vector<std::string>{"1024\r", "7475A\r", "8\r", "24\r"}));
  // The queries stay in the delivered hardcopy. The status counts them, and the picture is decoded
  // from the whole stream including them.
  const std::string sent = "\x1b.BIN;OI;\x1b.OOS;" + plot;
  EXPECT_EQ(view.Status(), std::to_string(sent.size()) + " bytes written to " + state.TargetFile);
  EXPECT_EQ(PixelsDiffering(Decoded(Bytes(sent.begin(), sent.end())), PngPicture(state.TargetFile)),
            0);
}

}  // namespace
}  // namespace kavrel::testing
