// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/tiff/LibTiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

// The name given to libtiff for the in-memory file. It starts libtiff's messages, and
// KeepFirstComplaint strips it from them.
constexpr const char* kName = "hardcopy";

// Memory is shared through libtiff's client handle by the I/O callbacks and through the handler's
// user pointer by the error handler. It must outlive the TIFF handle.
struct Memory {
  std::span<const std::uint8_t> bytes;
  // The read position. A seek may leave it past the end of the bytes.
  toff_t at = 0;
  std::string complaint;
};

tmsize_t ReadMemory(thandle_t handle, void* buffer, tmsize_t size) {
  auto& memory = *static_cast<Memory*>(handle);
  // At or past the end nothing is read, which libtiff takes as a short read.
  if (size <= 0 || memory.at >= memory.bytes.size()) return 0;
  // For example, 100 bytes with the position at 90 and 32 asked copies 10.
  const auto count = std::min<toff_t>(static_cast<toff_t>(size), memory.bytes.size() - memory.at);
  std::copy_n(memory.bytes.begin() + static_cast<std::ptrdiff_t>(memory.at), count,
              static_cast<std::uint8_t*>(buffer));
  memory.at += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t WriteNothing(thandle_t /*handle*/, void* /*buffer*/, tmsize_t /*size*/) {
  // The file is opened read-only, so every write is refused with -1.
  return -1;
}

toff_t SeekMemory(thandle_t handle, toff_t offset, int whence) {
  auto& memory = *static_cast<Memory*>(handle);
  switch (whence) {
    case SEEK_SET:
      // Seeks are not checked against the size; a later read past the end returns 0.
      memory.at = offset;
      break;
    case SEEK_CUR:
      memory.at += offset;
      break;
    case SEEK_END:
      memory.at = memory.bytes.size() + offset;
      break;
    default:
      // An unknown whence is reported to libtiff as a failed seek.
      return static_cast<toff_t>(-1);
  }
  return memory.at;
}

int CloseNothing(thandle_t /*handle*/) {
  return 0;
}

toff_t SizeOfMemory(thandle_t handle) {
  return static_cast<Memory*>(handle)->bytes.size();
}

int MapNothing(thandle_t /*handle*/, void** /*base*/, toff_t* /*size*/) {
  // The "m" open mode already turns mapping off; refusing here keeps every read going through
  // ReadMemory.
  return 0;
}

void UnmapNothing(thandle_t /*handle*/, void* /*base*/, toff_t /*size*/) {}

int KeepFirstComplaint(TIFF* /*tiff*/, void* user, const char* /*module*/, const char* format,
                       va_list arguments) {
  auto& memory = *static_cast<Memory*>(user);
  // Only the first error is kept; later errors are dropped.
  if (memory.complaint.empty()) {
    std::array<char, 256> text{};
    // vsnprintf cuts an overlong message to 255 characters and terminates it.
    std::vsnprintf(text.data(), text.size(), format, arguments);
    memory.complaint = text.data();
    // libtiff names the file first; ours is the transfer, which has no name.
    const std::string_view name = kName;
    // For example, "hardcopy: Bad value" becomes "Bad value". Both the name and the ": " after it
    // must be present for anything to be stripped.
    if (memory.complaint.starts_with(name) && memory.complaint.substr(name.size(), 2) == ": ") {
      memory.complaint.erase(0, name.size() + 2);
    }
  }
  // Returning nonzero keeps libtiff from also passing the error to its global handlers.
  return 1;
}

int IgnoreWarning(TIFF* /*tiff*/, void* /*user*/, const char* /*module*/, const char* /*format*/,
                  va_list /*arguments*/) {
  // Warnings are dropped entirely and never reach Fail.
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct OptionsFreer {
  void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

[[noreturn]] void Fail(const Memory& memory, const char* fallback) {
  // libtiff's own first message is preferred over the fallback, so the error names the cause
  // libtiff saw.
  throw KavrelError("Error: Not a valid TIFF image: " +
                    (memory.complaint.empty() ? std::string(fallback) : memory.complaint));
}

template <typename T>
T Field(TIFF* tiff, ttag_t tag) {
  // value starts at zero, so a tag that is neither present nor defaulted reads as zero.
  T value{};
  TIFFGetFieldDefaulted(tiff, tag, &value);
  return value;
}

std::int32_t PixelsPerMetre(TIFF* tiff, ttag_t tag) {
  float resolution = 0;
  // A missing, non-positive, NaN or absurdly large (1e6 or more) resolution gives 0, meaning
  // unknown.
  if (TIFFGetField(tiff, tag, &resolution) != 1 || !(resolution > 0 && resolution < 1e6f)) return 0;
  switch (Field<std::uint16_t>(tiff, TIFFTAG_RESOLUTIONUNIT)) {
    case RESUNIT_INCH:
      // For example, 300 per inch gives 300 / 0.0254, which rounds to 11811 per metre.
      return static_cast<std::int32_t>(std::lround(resolution / 0.0254f));
    case RESUNIT_CENTIMETER:
      // For example, 100 per centimetre gives 10000 per metre.
      return static_cast<std::int32_t>(std::lround(resolution * 100));
    default:
      // RESUNIT_NONE and unknown units have no physical size, so the result is 0.
      return 0;
  }
}

// The layouts kept at their own depth; any other goes through libtiff's RGBA reader.
std::optional<PixelLayout> NativeLayout(TIFF* tiff) {
  const auto bits = Field<std::uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE);
  const auto samples = Field<std::uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL);
  // Only unsigned samples stored top row first, and interleaved when there are several, can be
  // copied as they are.
  if (Field<std::uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT) != SAMPLEFORMAT_UINT ||
      Field<std::uint16_t>(tiff, TIFFTAG_ORIENTATION) != ORIENTATION_TOPLEFT ||
      (samples > 1 && Field<std::uint16_t>(tiff, TIFFTAG_PLANARCONFIG) != PLANARCONFIG_CONTIG)) {
    return std::nullopt;
  }
  // 16-bit grey is not among these depths, so it goes through the RGBA reader.
  const bool indexBits = bits == 1 || bits == 2 || bits == 4 || bits == 8;
  switch (Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC)) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_PALETTE:
      if (samples == 1 && indexBits) return PixelLayout::Indexed;
      break;
    case PHOTOMETRIC_RGB:
      // Only 8-bit RGB with exactly three samples is kept; RGB with alpha goes through RGBA.
      if (bits == 8 && samples == 3) return PixelLayout::Rgb;
      break;
    default:
      break;
  }
  return std::nullopt;
}

std::vector<bmp::Rgb> PaletteOf(TIFF* tiff, int bits) {
  // bits is 1, 2, 4 or 8 here, so there are 2 to 256 entries. For example, 4 bits give 16.
  const std::size_t entries = std::size_t{1} << bits;
  std::vector<bmp::Rgb> palette;
  const auto photometric = Field<std::uint16_t>(tiff, TIFFTAG_PHOTOMETRIC);
  if (photometric != PHOTOMETRIC_PALETTE) {
    for (std::size_t i = 0; i < entries; ++i) {
      // The greys are spread evenly: 2 bits give 0, 85, 170 and 255. Min-is-white reverses them so
      // that index 0 is white.
      auto level = static_cast<std::uint8_t>(i * 255 / (entries - 1));
      if (photometric == PHOTOMETRIC_MINISWHITE) level = static_cast<std::uint8_t>(255 - level);
      palette.push_back(bmp::MakeRgb(level, level, level));
    }
    return palette;
  }
  std::uint16_t* red = nullptr;
  std::uint16_t* green = nullptr;
  std::uint16_t* blue = nullptr;
  // A palette image without a colour map gives an empty palette, which DecodeTiff rejects.
  if (TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) != 1) return {};
  // Some writers store 8-bit values in the 16-bit entries.
  const bool eightBit =
      std::all_of(red, red + entries, [](std::uint16_t v) { return v < 256; }) &&
      std::all_of(green, green + entries, [](std::uint16_t v) { return v < 256; }) &&
      std::all_of(blue, blue + entries, [](std::uint16_t v) { return v < 256; });
  // 16-bit entries keep their high byte, so 0xFF00 gives 255. When every entry is below 256 they
  // are used as they are.
  const int shift = eightBit ? 0 : 8;
  for (std::size_t i = 0; i < entries; ++i) {
    palette.push_back(bmp::MakeRgb(static_cast<std::uint8_t>(red[i] >> shift),
                                   static_cast<std::uint8_t>(green[i] >> shift),
                                   static_cast<std::uint8_t>(blue[i] >> shift)));
  }
  return palette;
}

void ReadRows(TIFF* tiff, PackedImage& image, const Memory& memory) {
  const auto height = static_cast<std::uint32_t>(image.Height);
  if (!TIFFIsTiled(tiff)) {
    for (std::uint32_t y = 0; y < height; ++y) {
      // Strips are read one scanline at a time, straight into the image at RowBytes per row.
      if (TIFFReadScanline(tiff, image.Pixels.data() + y * image.RowBytes, y, 0) < 0) {
        Fail(memory, "pixels cut short");
      }
    }
    return;
  }
  const auto tileWidth = Field<std::uint32_t>(tiff, TIFFTAG_TILEWIDTH);
  const auto tileLength = Field<std::uint32_t>(tiff, TIFFTAG_TILELENGTH);
  const std::size_t tileRowBytes = static_cast<std::size_t>(TIFFTileRowSize(tiff));
  const auto tileSize = TIFFTileSize(tiff);
  // Zero tile sizes are refused before they could divide by zero below.
  if (tileWidth == 0 || tileLength == 0 || tileSize <= 0) Fail(memory, "tiles of no size");
  std::vector<std::uint8_t> tile(static_cast<std::size_t>(tileSize));
  // Bits per pixel are derived from the tile's row size. For example, a 16-pixel tile row of 48
  // bytes gives 24.
  const std::size_t bitsPerPixel = tileRowBytes * 8 / tileWidth;
  for (std::uint32_t top = 0; top < height; top += tileLength) {
    for (std::uint32_t left = 0; left < static_cast<std::uint32_t>(image.Width);
         left += tileWidth) {
      if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0) Fail(memory, "pixels cut short");
      const std::size_t from = left * bitsPerPixel / 8;
      // Tiles in the last column overhang the image, so only the bytes left in the row are copied.
      // For example, at 8 bits with 64-wide tiles and a 100-pixel row, the second tile starts at
      // byte 64 and copies 36 bytes.
      const std::size_t count = std::min(tileRowBytes, image.RowBytes - from);
      // Likewise, tiles in the last row copy only the rows inside the image.
      for (std::uint32_t y = top; y < std::min(height, top + tileLength); ++y) {
        std::copy_n(tile.begin() + static_cast<std::ptrdiff_t>((y - top) * tileRowBytes), count,
                    image.Pixels.begin() + static_cast<std::ptrdiff_t>(y * image.RowBytes + from));
      }
    }
  }
}

void ReadAsRgba(TIFF* tiff, PackedImage& image, const Memory& memory) {
  const auto pixels =
      static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  std::vector<std::uint32_t> raster(pixels);
  // The raster is asked for top-left orientation so that row 0 is the top row, as in the native
  // path.
  if (TIFFReadRGBAImageOriented(tiff, static_cast<std::uint32_t>(image.Width),
                                static_cast<std::uint32_t>(image.Height), raster.data(),
                                ORIENTATION_TOPLEFT, 0) != 1) {
    Fail(memory, "pixels it cannot read");
  }
  // The result is always 8-bit RGBA, four bytes per pixel, whatever the source held.
  image.Layout = PixelLayout::RgbAlpha;
  image.BitDepth = 8;
  image.RowBytes = static_cast<std::size_t>(image.Width) * 4;
  image.Pixels.resize(pixels * 4);
  for (std::size_t i = 0; i < pixels; ++i) {
    // libtiff packs each raster pixel into 32 bits; the TIFFGet macros take the channels out.
    const std::uint32_t abgr = raster[i];
    image.Pixels[4 * i] = static_cast<std::uint8_t>(TIFFGetR(abgr));
    image.Pixels[4 * i + 1] = static_cast<std::uint8_t>(TIFFGetG(abgr));
    image.Pixels[4 * i + 2] = static_cast<std::uint8_t>(TIFFGetB(abgr));
    image.Pixels[4 * i + 3] = static_cast<std::uint8_t>(TIFFGetA(abgr));
  }
}

}  // namespace

PackedImage LibTiffDecoder::DecodeTiff(std::span<const std::uint8_t> file,
                                       std::uint64_t mostPixels) {
  // memory is declared before options and tiff, so it is destroyed after them and stays valid for
  // the callbacks until TIFFClose.
  Memory memory{file, 0, {}};
  const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
  // A null options object means libtiff could not allocate it.
  if (!options) throw std::bad_alloc();
  // Errors are collected into memory.complaint, which Fail puts in its message.
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), KeepFirstComplaint, &memory);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreWarning, nullptr);
  // The largest buffer a picture at the limit needs is its 32-bit RGBA raster; the directory's
  // own tables need a little room besides.
  TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(),
                                      static_cast<tmsize_t>(mostPixels * 4 + (1 << 20)));
  // "r" opens read-only and "m" turns off memory mapping, so every byte comes through the
  // callbacks from the span.
  const std::unique_ptr<TIFF, TiffCloser> tiff(
      TIFFClientOpenExt(kName, "rm", &memory, ReadMemory, WriteNothing, SeekMemory, CloseNothing,
                        SizeOfMemory, MapNothing, UnmapNothing, options.get()));
  if (!tiff) Fail(memory, "a header it cannot read");

  PackedImage image;
  const auto width = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH);
  const auto height = Field<std::uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH);
  // The product is checked in 64 bits so it cannot wrap. For example, 70000 × 70000 is 4.9e9, too
  // large for 32 bits. Empty and over-limit images are refused before any pixel buffer is made.
  if (width == 0 || height == 0 || std::uint64_t{width} * height > mostPixels) {
    Fail(memory, "image too large");
  }
  image.Width = static_cast<std::int32_t>(width);
  image.Height = static_cast<std::int32_t>(height);
  image.XPixelsPerMetre = PixelsPerMetre(tiff.get(), TIFFTAG_XRESOLUTION);
  image.YPixelsPerMetre = PixelsPerMetre(tiff.get(), TIFFTAG_YRESOLUTION);
  const std::optional<PixelLayout> layout = NativeLayout(tiff.get());
  if (!layout) {
    ReadAsRgba(tiff.get(), image, memory);
    return image;
  }
  image.Layout = *layout;
  // Indexed images keep 1, 2, 4 or 8 bits per pixel; RGB is always 8.
  image.BitDepth =
      *layout == PixelLayout::Indexed ? Field<std::uint16_t>(tiff.get(), TIFFTAG_BITSPERSAMPLE) : 8;
  if (*layout == PixelLayout::Indexed) {
    image.Palette = PaletteOf(tiff.get(), image.BitDepth);
    // An empty palette can only come from a palette image without a colour map.
    if (image.Palette.empty()) Fail(memory, "no colour map");
  }
  // The scanline size includes packing. For example, a row 10 pixels wide at 1 bit takes 2 bytes.
  image.RowBytes = static_cast<std::size_t>(TIFFScanlineSize(tiff.get()));
  if (image.RowBytes == 0) Fail(memory, "rows of no size");
  // The buffer is sized here so that ReadRows can write each row at y × RowBytes.
  image.Pixels.resize(image.RowBytes * height);
  ReadRows(tiff.get(), image, memory);
  return image;
}

}  // namespace kavrel
