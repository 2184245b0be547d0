// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/png/LibPngEncoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <string>

#include "base/KavrelError.h"

namespace kavrel {
namespace {

// Where libpng's complaint is kept for the message, without allocating while it fails.
using Complaint = std::array<char, 200>;

// libpng's error handler. It copies the message into the Complaint that WriteStructs registered as
// the error pointer, at most 199 characters so that the zeroed last byte always ends it. It then
// long-jumps back to the setjmp in Write.
[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  Complaint& complaint = *static_cast<Complaint*>(png_get_error_ptr(png));
  std::strncpy(complaint.data(), message, complaint.size() - 1);
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors reach the caller.
void IgnoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// libpng's write callback appends each piece of output to the vector that Write registered as its
// I/O pointer. A failed allocation becomes a libpng error, and so a false from Write.
void Append(png_structp png, png_bytep data, std::size_t length) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bool grown = true;
  try {
    out.insert(out.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    grown = false;
  }
  // The long jump leaves from outside the handler, where no exception is alive.
  if (!grown) png_error(png, "Out of memory");
}

// Output goes to memory, so there is nothing to flush.
void NoFlush(png_structp /*png*/) {}

// Owns libpng's write and info structures.
class WriteStructs {
 public:
  // If either structure cannot be made, the write structure (if any) is released and bad_alloc is
  // thrown, so a constructed object always holds both.
  explicit WriteStructs(Complaint& complaint)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &complaint, Fail, IgnoreWarning)),
        info_(png_ ? png_create_info_struct(png_) : nullptr) {
    if (!info_) {
      png_destroy_write_struct(&png_, nullptr);
      throw std::bad_alloc();
    }
  }
  ~WriteStructs() { png_destroy_write_struct(&png_, &info_); }
  WriteStructs(const WriteStructs&) = delete;
  WriteStructs& operator=(const WriteStructs&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

// Rgb, and any value outside the three named layouts, is written as plain RGB.
int ColourType(PixelLayout layout) {
  switch (layout) {
    case PixelLayout::Indexed:
      return PNG_COLOR_TYPE_PALETTE;
    case PixelLayout::RgbAlpha:
      return PNG_COLOR_TYPE_RGB_ALPHA;
    case PixelLayout::Rgb:
      break;
  }
  return PNG_COLOR_TYPE_RGB;
}

std::vector<png_color> PaletteOf(const PackedImage& image) {
  std::vector<png_color> palette;
  palette.reserve(image.Palette.size());
  for (const bmp::Rgb colour : image.Palette) {
    // Red is taken from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so 0x123456 gives
    // red 0x12, green 0x34 and blue 0x56.
    palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8),
                       static_cast<png_byte>(colour)});
  }
  return palette;
}

bool IsAscii(const std::string& text) {
  // The cast keeps bytes of 0x80 and above from counting as negative; an empty text counts as
  // ASCII.
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// libpng copies the texts; it only takes them through pointers to non-constant characters.
std::vector<png_text> TextChunks(std::span<const ImageText> texts) {
  // It is static so the pointer stays valid after return, and writable because png_text holds
  // non-constant pointers.
  static char noLanguage[] = "";
  std::vector<png_text> chunks;
  chunks.reserve(texts.size());
  for (const ImageText& text : texts) {
    png_text chunk{};
    chunk.compression = IsAscii(text.Text) ? PNG_TEXT_COMPRESSION_NONE : PNG_ITXT_COMPRESSION_NONE;
    // The chunks point into the caller's strings, which must outlive the Write that uses them.
    chunk.key = const_cast<char*>(text.Keyword.c_str());
    chunk.text = const_cast<char*>(text.Text.c_str());
    chunk.text_length = text.Text.size();
    chunk.lang = noLanguage;
    chunk.lang_key = noLanguage;
    chunks.push_back(chunk);
  }
  return chunks;
}

std::vector<png_bytep> RowsOf(const PackedImage& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.Height));
  for (std::size_t y = 0; y < rows.size(); ++y) {
    // Row y starts y times RowBytes into Pixels: with 12 bytes a row, row 2 starts at byte 24. The
    // pointers alias the image's own pixels.
    rows[y] = const_cast<png_bytep>(image.Pixels.data() + y * image.RowBytes);
  }
  return rows;
}

// Everything that libpng may leave by a long jump; no object here needs destroying, so the
// jump skips nothing. False when libpng gave up.
bool Write(png_structp png, png_infop info, const PackedImage& image,
           std::vector<png_color>& palette, std::vector<png_text>& texts,
           std::vector<png_bytep>& rows, std::vector<std::uint8_t>& out) {
  // setjmp returns nonzero when Fail long-jumps back here.
  if (setjmp(png_jmpbuf(png))) return false;  // NOLINT(cert-err52-cpp): libpng's only way out
  png_set_write_fn(png, &out, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width),
               static_cast<png_uint_32>(image.Height), image.BitDepth, ColourType(image.Layout),
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  // pHYs is written only when both resolutions are positive.
  if (image.XPixelsPerMetre > 0 && image.YPixelsPerMetre > 0) {
    png_set_pHYs(png, info, static_cast<png_uint_32>(image.XPixelsPerMetre),
                 static_cast<png_uint_32>(image.YPixelsPerMetre), PNG_RESOLUTION_METER);
  }
  png_set_text(png, info, texts.data(), static_cast<int>(texts.size()));
  png_write_info(png, info);
  // The header goes first, then the rows, then the end chunk; libpng needs this order.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> LibPngEncoder::EncodePng(const PackedImage& image,
                                                   std::span<const ImageText> texts) {
  Complaint complaint{};
  const WriteStructs structs(complaint);
  std::vector<png_color> palette = PaletteOf(image);
  std::vector<png_text> chunks = TextChunks(texts);
  std::vector<png_bytep> rows = RowsOf(image);
  std::vector<std::uint8_t> out;
  // A first guess at the compressed size, which Append grows past if needed: 80000 pixel bytes
  // reserve 11024.
  out.reserve(image.Pixels.size() / 8 + 1024);
  if (!Write(structs.Png(), structs.Info(), image, palette, chunks, rows, out)) {
    // complaint holds libpng's last message, and structs releases libpng's structures as the
    // exception leaves.
    throw KavrelError("Error: Could not make the PNG image. " + std::string(complaint.data()));
  }
  return out;
}

}  // namespace kavrel
