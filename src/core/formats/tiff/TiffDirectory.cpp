// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/tiff/TiffDirectory.h"

#include <optional>
#include <string>
#include <string_view>

#include "base/KavrelError.h"
#include "formats/bmp/Bitmap.h"
#include "formats/bmp/Rgb32Image.h"

namespace kavrel::tiff {
namespace {

// A directory offset below the header size would overlap the header and is refused.
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kEntrySize = 12;
constexpr std::uint32_t kTileMultiple = 16;
constexpr std::uint32_t kMostBitsPerSample = 16;
constexpr std::uint32_t kMostSamples = 8;

enum Tag : std::uint16_t {
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kSamplesPerPixel = 277,
  kTileWidth = 322,
  kTileLength = 323,
};

enum Type : std::uint16_t { kByte = 1, kShort = 3, kLong = 4 };

[[noreturn]] void Fail(std::string_view reason) {
  throw KavrelError("Error: Not a valid TIFF image: " + std::string(reason));
}

class Reader {
 public:
  // The byte order comes from the first byte alone: 'M' reads big-endian, any other byte
  // little-endian. CheckTiff builds a Reader only after IsTiff has passed.
  explicit Reader(std::span<const std::uint8_t> bytes)
      : bytes_(bytes), bigEndian_(bytes.size() >= 2 && bytes[0] == 'M') {}

  // Written with a subtraction so that offset plus size cannot overflow; a zero size at the very
  // end is true.
  bool Has(std::uint64_t offset, std::uint64_t size) const {
    return offset <= bytes_.size() && size <= bytes_.size() - offset;
  }
  // Does no bounds check, so callers prove the range with Has first. The most significant byte
  // comes first, so bytes 01 02 give 0x0102 big-endian or 0x0201 little-endian.
  std::uint32_t Read(std::size_t offset, std::size_t size) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      const std::uint32_t byte = bytes_[offset + (bigEndian_ ? i : size - 1 - i)];
      value = (value << 8) | byte;
    }
    return value;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  bool bigEndian_;
};

// The first value of a numeric field, nothing when the directory lacks it.
class Directory {
 public:
  Directory(const Reader& reader, std::uint32_t offset) : reader_(reader), offset_(offset) {
    if (offset < kHeaderSize || !reader.Has(offset, 2)) Fail("directory beyond the end");
    count_ = reader.Read(offset, 2);
    // 64-bit arithmetic keeps count times twelve from wrapping; every entry that Value reads lies
    // inside this checked range.
    if (!reader.Has(std::uint64_t{offset} + 2, std::uint64_t{count_} * kEntrySize)) {
      Fail("directory cut short");
    }
  }

  std::optional<std::uint32_t> Value(std::uint16_t tag) const {
    for (std::uint32_t i = 0; i < count_; ++i) {
      // Only the first entry carrying the tag is used.
      const std::size_t entry = offset_ + 2 + std::size_t{i} * kEntrySize;
      if (reader_.Read(entry, 2) != tag) continue;
      const std::uint32_t type = reader_.Read(entry + 2, 2);
      const std::uint32_t count = reader_.Read(entry + 4, 4);
      // Only BYTE, SHORT and LONG fields are taken; any other type, or a zero count, throws rather
      // than reporting the field absent.
      const std::size_t size = type == kShort ? 2 : type == kLong ? 4 : type == kByte ? 1 : 0;
      if (size == 0 || count == 0) Fail("a size field of another type");
      std::size_t at = entry + 8;
      // A value longer than four bytes lies where the entry points.
      if (std::uint64_t{count} * size > 4) {
        // Only the first element is read. Three SHORTs take six bytes and are read through this
        // pointer, while two SHORTs fit the four inline bytes at entry+8.
        at = reader_.Read(entry + 8, 4);
        if (!reader_.Has(at, size)) Fail("a field beyond the end");
      }
      return reader_.Read(at, size);
    }
    return std::nullopt;
  }

 private:
  const Reader& reader_;
  std::size_t offset_;
  std::uint32_t count_ = 0;
};

// Rounds up to a multiple of 16 in 64 bits, so a side near the 32-bit limit cannot wrap: 100
// becomes 112, and 112 stays 112.
std::uint32_t RoundedToTiles(std::uint32_t side) {
  return static_cast<std::uint32_t>((std::uint64_t{side} + kTileMultiple - 1) / kTileMultiple *
                                    kTileMultiple);
}

}  // namespace

bool IsTiff(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return false;
  return (bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
         (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42);
}

TiffLayout CheckTiff(std::span<const std::uint8_t> bytes) {
  if (!IsTiff(bytes)) Fail("no TIFF header");
  const Reader reader(bytes);
  const Directory directory(reader, reader.Read(4, 4));
  TiffLayout layout;
  const auto width = directory.Value(kImageWidth);
  const auto height = directory.Value(kImageLength);
  if (!width || !height) Fail("no image size");
  layout.Width = *width;
  layout.Height = *height;
  // Computed in 64 bits, so two 32-bit sides cannot overflow; the pixel count may not exceed
  // kMaxRgbBytes divided by the size of one bmp::Rgb.
  const std::uint64_t pixels = std::uint64_t{layout.Width} * layout.Height;
  if (pixels == 0) Fail("an empty image");
  if (pixels > bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb)) Fail("image too large");
  // An absent field counts as 1, the same as TiffLayout's defaults.
  layout.BitsPerSample = directory.Value(kBitsPerSample).value_or(1);
  layout.SamplesPerPixel = directory.Value(kSamplesPerPixel).value_or(1);
  if (layout.BitsPerSample == 0 || layout.BitsPerSample > kMostBitsPerSample ||
      layout.SamplesPerPixel == 0 || layout.SamplesPerPixel > kMostSamples) {
    Fail("samples of an unknown size");
  }
  const auto tileWidth = directory.Value(kTileWidth);
  const auto tileLength = directory.Value(kTileLength);
  // One tile tag alone marks the image tiled, but it then fails below, since both sides are
  // needed.
  if (tileWidth || tileLength) {
    layout.Tiled = true;
    if (!tileWidth || !tileLength || *tileWidth == 0 || *tileLength == 0 ||
        *tileWidth % kTileMultiple != 0 || *tileLength % kTileMultiple != 0) {
      Fail("tiles of an impossible size");
    }
    // Every tile is decoded whole, however little of it the image covers.
    if (*tileWidth > RoundedToTiles(layout.Width) || *tileLength > RoundedToTiles(layout.Height)) {
      // Example: a width of 100 rounds to 112, so a tile width of 112 passes and 128 fails.
      Fail("tiles larger than the image");
    }
  }
  return layout;
}

}  // namespace kavrel::tiff
