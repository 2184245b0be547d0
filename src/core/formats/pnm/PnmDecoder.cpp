// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pnm/PnmDecoder.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "base/KavrelError.h"

namespace kavrel::pnm {
namespace {

// This is the upper bound for a header number, tested each time a digit is added.
constexpr std::uint32_t kLargestNumber = 1u << 30;

[[noreturn]] void Fail(std::string_view reason) {
  throw KavrelError("Error: Not a valid PNM image: " + std::string(reason));
}

bool IsBlank(std::uint8_t byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n' || byte == '\v' ||
         byte == '\f';
}

class HeaderReader {
 public:
  explicit HeaderReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint32_t Number() {
    // Skips blanks and '#' comments in any mix. A comment runs up to CR or LF, and the next pass
    // consumes that byte as a blank.
    while (at_ < bytes_.size() && (IsBlank(bytes_[at_]) || bytes_[at_] == '#')) {
      if (bytes_[at_] == '#') {
        while (at_ < bytes_.size() && bytes_[at_] != '\n' && bytes_[at_] != '\r') ++at_;
      } else {
        ++at_;
      }
    }
    // Fails when the header ends, or when a non-digit stands where a number must start.
    if (at_ == bytes_.size() || bytes_[at_] < '0' || bytes_[at_] > '9') Fail("header cut short");
    std::uint32_t value = 0;
    while (at_ < bytes_.size() && bytes_[at_] >= '0' && bytes_[at_] <= '9') {
      value = value * 10 + (bytes_[at_++] - '0');
      if (value > kLargestNumber) Fail("a number too large");
    }
    return value;
  }

  // One blank ends the header; the pixels follow.
  std::span<const std::uint8_t> Pixels() {
    // Only one blank is taken after the last number. Anything after it, further blanks included,
    // counts as pixel data.
    if (at_ == bytes_.size() || !IsBlank(bytes_[at_])) Fail("header cut short");
    return bytes_.subspan(at_ + 1);
  }

  void Skip(std::size_t count) { at_ += count; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Spreads the levels evenly over 0 to 255, so with 256 levels entry i is grey level i. It divides
// by levels - 1, so it needs at least 2 levels.
std::vector<bmp::PaletteEntry> GreyPalette(std::size_t levels) {
  std::vector<bmp::PaletteEntry> palette;
  for (std::size_t i = 0; i < levels; ++i) {
    const auto level = static_cast<std::uint8_t>(i * 255 / (levels - 1));
    palette.push_back({level, level, level, 0});
  }
  return palette;
}

std::uint8_t Scaled(std::uint8_t sample, std::uint32_t maxValue) {
  // Clamps the sample to maxValue, then stretches it to 0..255: with maxValue 15, sample 7 gives 7
  // * 255 / 15 = 119, and 15 gives 255.
  return static_cast<std::uint8_t>(std::min<std::uint32_t>(sample, maxValue) * 255 / maxValue);
}

}  // namespace

bmp::Bitmap DecodePnm(std::span<const std::uint8_t> bytes, std::int32_t pixelsPerMetre) {
  // Only the raw forms P4, P5 and P6 are accepted; the text forms P1 to P3 are refused here.
  if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] < '4' || bytes[1] > '6') {
    Fail("not a raw PBM, PGM or PPM file");
  }
  const char form = static_cast<char>(bytes[1]);
  HeaderReader header(bytes);
  header.Skip(2);
  const std::uint32_t width = header.Number();
  const std::uint32_t height = header.Number();
  // A P4 header has no maximum value, since its samples are single bits.
  const std::uint32_t maxValue = form == '4' ? 1 : header.Number();
  if (maxValue == 0 || maxValue > 255) Fail("samples of another size");
  if (width == 0 || height == 0) Fail("an empty image");
  const std::span<const std::uint8_t> pixels = header.Pixels();
  const std::uint16_t bitCount = form == '4' ? 1 : form == '5' ? 8 : 24;
  std::vector<bmp::PaletteEntry> palette;
  // In PBM a 1 bit is black, so index 0 is white and index 1 is black.
  if (form == '4') palette = {{255, 255, 255, 0}, {0, 0, 0, 0}};
  // Scaled grey samples index this palette directly, because entry i is level i.
  if (form == '5') palette = GreyPalette(256);
  // PBM rows are padded to whole bytes, so width 10 gives (10 + 7) / 8 = 2 bytes. PGM takes 1 byte
  // per pixel and PPM takes 3.
  const std::size_t rowBytes = (std::size_t{width} * bitCount + 7) / 8;
  // Dividing, rather than multiplying rowBytes by height, keeps this check free of overflow.
  // rowBytes is at least 1 because width is.
  if (pixels.size() / rowBytes < height) Fail("pixels cut short");
  bmp::HeaderForm resolution;
  resolution.XPelsPerMeter = resolution.YPelsPerMeter = pixelsPerMetre;
  bmp::Bitmap bitmap(width, height, bitCount, std::move(palette),
                     bmp::ChannelMasks::Default(bitCount), std::move(resolution));
  for (std::uint32_t y = 0; y < height; ++y) {
    const auto row = pixels.subspan(std::size_t{y} * rowBytes, rowBytes);
    const std::span<std::uint8_t> out = bitmap.Row(static_cast<std::int32_t>(y));
    if (form == '4') {
      // PBM bytes are copied unchanged, with no rescaling.
      std::ranges::copy(row, out.begin());
      continue;
    }
    for (std::size_t x = 0; x < width; ++x) {
      if (form == '5') {
        out[x] = Scaled(row[x], maxValue);
        continue;
      }
      // A bitmap's 24-bit pixel is blue, green, red.
      for (std::size_t channel = 0; channel < 3; ++channel) {
        // Pixel x = 2 reads file bytes 8, 7 and 6 into output bytes 6, 7 and 8.
        out[3 * x + channel] = Scaled(row[3 * x + 2 - channel], maxValue);
      }
    }
  }
  return bitmap;
}

}  // namespace kavrel::pnm
