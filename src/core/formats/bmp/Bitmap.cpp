// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/bmp/Bitmap.h"

#include <limits>
#include <optional>
#include <utility>

#include "base/KavrelError.h"

namespace kavrel::bmp {
namespace {

bool IsBitCount(std::uint16_t bitCount) {
  switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

// Both sides must be positive and below 2^31. Their product is then taken in 64 bits, where it
// cannot overflow, and compared with the 16 MiB limit.
bool FitsInMemory(std::int64_t width, std::int64_t height) {
  constexpr std::int64_t kLargestSide = std::numeric_limits<std::int32_t>::max();
  if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return false;
  const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  return pixels <= Bitmap::kMaxRgbBytes / sizeof(Rgb);
}

// 1, 4 and 8 bits give 2, 16 and 256 entries. The masked depths give 0, so the constructor refuses
// any palette for them.
std::size_t PaletteCapacity(std::uint16_t bitCount) {
  return bitCount <= 8 ? std::size_t{1} << bitCount : 0;
}

// Only the three low bytes are compared and the top byte is ignored. The largest sum, 3 * 255 *
// 255 = 195075, fits an int.
int SquaredDistance(Rgb a, Rgb b) {
  int sum = 0;
  for (const int shift : {0, 8, 16}) {
    const int difference =
        static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    sum += difference * difference;
  }
  return sum;
}

}  // namespace

// The size fields start at 0 and are set only after the checks, which work on the 64-bit arguments
// before any narrowing.
Bitmap::Bitmap(std::int64_t width, std::int64_t height, std::uint16_t bitCount,
               std::vector<PaletteEntry> palette, ChannelMasks masks, HeaderForm form)
    : width_(0),
      height_(0),
      bitCount_(bitCount),
      palette_(std::move(palette)),
      masks_(masks),
      form_(std::move(form)),
      rowBytes_(0) {
  if (!IsBitCount(bitCount) || !FitsInMemory(width, height) ||
      palette_.size() > PaletteCapacity(bitCount)) {
    throw KavrelError("Bitmap image is not valid");
  }
  width_ = static_cast<std::int32_t>(width);
  height_ = static_cast<std::int32_t>(height);
  // Bits per row are rounded up to a multiple of 32. Ten pixels at 4 bits are 40 bits, so (40 +
  // 31) / 32 * 4 = 8 bytes. Three pixels at 24 bits are 72 bits, giving 12 bytes.
  rowBytes_ = (static_cast<std::size_t>(width_) * bitCount_ + 31) / 32 * 4;
  pixels_.resize(rowBytes_ * static_cast<std::size_t>(height_));
}

std::span<const std::uint8_t> Bitmap::Row(std::int32_t y) const {
  return std::span(pixels_).subspan(static_cast<std::size_t>(y) * rowBytes_, rowBytes_);
}

std::span<std::uint8_t> Bitmap::Row(std::int32_t y) {
  return std::span(pixels_).subspan(static_cast<std::size_t>(y) * rowBytes_, rowBytes_);
}

// For packed depths this is the byte that holds the pixel's bits. x = 3 at 4 bits gives 12 / 8 =
// byte 1.
std::size_t Bitmap::ByteIndex(std::int32_t x, std::int32_t y) const {
  return static_cast<std::size_t>(y) * rowBytes_ + static_cast<std::size_t>(x) * bitCount_ / 8;
}

std::uint32_t Bitmap::PixelValue(std::int32_t x, std::int32_t y) const {
  const std::size_t at = ByteIndex(x, y);
  if (IsIndexed()) {
    // The leftmost pixel sits in a byte's high bits. At 4 bits, x = 2 gives 8 - 4 - 0 = 4, the
    // high nibble, and x = 3 gives 8 - 4 - 4 = 0, the low nibble. At 1 bit, x = 0 gives 7.
    const unsigned shift = 8 - bitCount_ - static_cast<unsigned>(x) * bitCount_ % 8;
    return (std::uint32_t{pixels_[at]} >> shift) & ((1u << bitCount_) - 1);
  }
  std::uint32_t value = 0;
  // The stored bytes are little-endian, so the loop runs from the highest byte down, shifting each
  // earlier one up.
  for (std::size_t i = bitCount_ / 8; i-- > 0;) value = (value << 8) | pixels_[at + i];
  return value;
}

void Bitmap::SetPixelValue(std::int32_t x, std::int32_t y, std::uint32_t value) {
  const std::size_t at = ByteIndex(x, y);
  if (IsIndexed()) {
    const unsigned shift = 8 - bitCount_ - static_cast<unsigned>(x) * bitCount_ % 8;
    const unsigned mask = ((1u << bitCount_) - 1) << shift;
    // The mask keeps the neighbouring pixels' bits, and value bits beyond the depth are dropped.
    pixels_[at] = static_cast<std::uint8_t>((pixels_[at] & ~mask) | ((value << shift) & mask));
    return;
  }
  // Writes the low bitCount / 8 bytes, low byte first; for 16 and 24 bits the value's higher bytes
  // are dropped.
  for (std::size_t i = 0; i < bitCount_ / 8u; ++i) {
    pixels_[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

Rgb Bitmap::ColourAt(std::int32_t x, std::int32_t y) const {
  const std::uint32_t value = PixelValue(x, y);
  if (!IsIndexed()) return masks_.ColourOf(value);
  return value < palette_.size() ? palette_[value].Colour() : MakeRgb(0, 0, 0);
}

std::uint32_t Bitmap::NearestValue(Rgb colour) const {
  if (!IsIndexed()) return masks_.PixelOf(colour);
  std::uint32_t nearest = 0;
  int nearestDistance = std::numeric_limits<int>::max();
  // The comparison is strict, so among equal distances the lowest index wins. An exact match has
  // distance 0 and ends up chosen. An empty palette gives 0.
  for (std::uint32_t index = 0; index < palette_.size(); ++index) {
    const int distance = SquaredDistance(palette_[index].Colour(), colour);
    if (distance < nearestDistance) {
      nearest = index;
      nearestDistance = distance;
    }
  }
  return nearest;
}

Rgb32Image Bitmap::ToRgb32() const {
  Rgb32Image image{width_, height_, {}};
  image.Pixels.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::int32_t y = 0; y < height_; ++y) {
    for (std::int32_t x = 0; x < width_; ++x) image.Pixels.push_back(ColourAt(x, y));
  }
  return image;
}

void Bitmap::TakeChangedColours(const Rgb32Image& image) {
  // A drawing brings two or three colours: the last one's value is kept at hand.
  std::optional<std::pair<Rgb, std::uint32_t>> last;
  // Only the area the bitmap and the image share is visited; pixels outside it keep their values.
  for (std::int32_t y = 0; y < height_ && y < image.Height; ++y) {
    for (std::int32_t x = 0; x < width_ && x < image.Width; ++x) {
      // The top byte of the image's colour is forced to 0xFF, so the image's own alpha byte takes
      // no part.
      const Rgb colour = image.At(x, y) | 0xFF000000u;
      if (colour == ColourAt(x, y)) continue;
      // The palette search runs only when the colour differs from the previous changed pixel's
      // colour.
      if (!last || last->first != colour) last.emplace(colour, NearestValue(colour));
      SetPixelValue(x, y, last->second);
    }
  }
}

}  // namespace kavrel::bmp
