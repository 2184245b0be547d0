// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <string>
#include <thread>

#include "EventLoop.h"
#include "FileBytes.h"
#include "Kavrel32Process.h"
#include "PacedSender.h"
#include "PictureMatch.h"
#include "PseudoTerminal.h"
#include "X11Session.h"
#include "platform/plot/QtPlotCanvas.h"
#include "platform/postscript/GhostscriptRenderer.h"
#include "platform/tiff/LibTiffDecoder.h"
#include "recognition/Recogniser.h"

namespace kavrel::testing {
namespace {

// COM1 on the test's pseudo-terminal at 921600 baud with a 1 s activity check (a loaded machine may
// pause the sender longer than 100 ms), hardcopies to <folder>/Shot##.png, plots 512 pixels wide.
void WriteSettings(const QString& folder, const std::string& device) {
  QDir().mkpath(folder + QStringLiteral("/config/Selvane"));
  QFile file(folder + QStringLiteral("/config/Selvane/Kavrel32.reg"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32]\n"
              "\"Target Filename\"=\"" +
              folder.toStdString() +
              "/Shot##.png\"\n"
              "\"Setup\"=hex:01,00,00,00,00,10,0e,00,00,00,00,00,00,00,00,00,e8,03,00,00,c8,00,"
              "00,00\n"
              "\"Plot Width\"=dword:00000200\n\n"
              "[HKEY_CURRENT_USER\\Software\\Selvane\\Kavrel32\\Ports]\n"
              "\"COM1\"=\"" +
              device + "\"\n")
                 .c_str());
}

bmp::Rgb32Image PngPicture(const QString& path) {
  const QImage image = QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
  bmp::Rgb32Image picture{image.width(), image.height(), {}};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) picture.Pixels.push_back(image.pixel(x, y));
  }
  return picture;
}

// A sample of each format from an encoder we did not write, sent from the scope's end of a
// pseudo-terminal to the running program, lands in its PNG target as the picture it is.
TEST(FormatCaptureProcessTest, EveryFormatFromTheScopeLandsAsItsPictureInAPngTarget) {
  if (!X11Session::Available()) GTEST_SKIP() << "needs an X display and xdotool";
  QTemporaryDir folder;
  PseudoTerminal scope;
  WriteSettings(folder.path(), scope.DevicePath());
  Kavrel32Process program(folder.path());
  ASSERT_FALSE(program.Window().isEmpty());

  LibTiffDecoder tiff;
  GhostscriptRenderer ghostscript;
  QtPlotCanvas canvas;
  const Recogniser recogniser(tiff, ghostscript, canvas, 512);
  const std::string data = KAVREL_SOURCE_DIR "/tests/data/";
  const std::string samples[] = {
      data + "pcx/truecolour-24bit.pcx", data + "tiff/palette-4bit-lzw.tif",
      data + "pcl/colour-cdj550.pcl",    data + "escp/eps9high-60x216.escp",
      data + "hpgl/scope.hpgl",          std::string(KAVREL_EPS_FIXTURES) + "/mono.eps",
  };
  int number = 0;
  for (const std::string& path : samples) {
    SCOPED_TRACE(path);
    const auto hardcopy = ReadFileBytes(path);
    ASSERT_FALSE(hardcopy.empty());
    std::jthread sender([&] {
      PacedSender({.baud = 921600}).Send(scope.MasterFd(), std::as_bytes(std::span(hardcopy)));
    });
    const QString saved =
        folder.path() + QStringLiteral("/Shot%1.png").arg(number++, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(ProcessEventsUntil([&] { return QFile::exists(saved); }, 30000));
    const bmp::Bitmap picture = recogniser.Decode(Recogniser::Recognise(hardcopy), hardcopy);
    EXPECT_EQ(PixelsDiffering(picture, PngPicture(saved)), 0);
  }
}

}  // namespace
}  // namespace kavrel::testing
