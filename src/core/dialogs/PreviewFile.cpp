// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "dialogs/PreviewFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>

#include "base/KavrelError.h"
#include "base/LittleEndian.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpLayout.h"

namespace kavrel {
namespace {

struct PreviewableType {
  std::string_view Extension;  // lower case
  std::string_view Signature;  // none: the recogniser tells
  PreviewKind Kind;
};

// Where instruments' own names for their hardcopies point, a printer's output often ".prn".
constexpr PreviewableType kPreviewableTypes[] = {
    {".bmp", "BM", PreviewKind::Bmp},     {".png", "\x89PNG\r\n\x1a\n", PreviewKind::Png},
    {".pcx", "", PreviewKind::Hardcopy},  {".tif", "", PreviewKind::Hardcopy},
    {".tiff", "", PreviewKind::Hardcopy}, {".pcl", "", PreviewKind::Hardcopy},
    {".prn", "", PreviewKind::Hardcopy},  {".eps", "", PreviewKind::Hardcopy},
    {".ps", "", PreviewKind::Hardcopy},   {".plt", "", PreviewKind::Hardcopy},
    {".hpgl", "", PreviewKind::Hardcopy}, {".hgl", "", PreviewKind::Hardcopy},
    {".escp", "", PreviewKind::Hardcopy},
};

std::string LowerCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return text;
}

// From the last dot of the file's name on, so that a file named ".bmp" is a bitmap too.
std::string ExtensionOf(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : LowerCase(name.substr(dot));
}

const PreviewableType* TypeByName(const std::string& path) {
  const std::string extension = ExtensionOf(path);
  const auto type = std::ranges::find(kPreviewableTypes, extension, &PreviewableType::Extension);
  return type == std::end(kPreviewableTypes) ? nullptr : type;
}

bool BeginsWith(std::span<const std::uint8_t> bytes, std::string_view signature) {
  return bytes.size() >= signature.size() &&
         std::ranges::equal(bytes.first(signature.size()), signature,
                            [](std::uint8_t byte, char c) { return byte == std::uint8_t(c); });
}

bool IsHardcopy(std::span<const std::uint8_t> bytes) {
  try {
    Recogniser::Recognise(bytes);
    return true;
  } catch (const KavrelError&) {
    return false;
  }
}

}  // namespace

std::optional<PreviewFile> ReadPreviewFile(const std::string& path) {
  const PreviewableType* type = TypeByName(path);
  std::error_code error;
  // Checked before opening: opening a pipe would wait for a writer.
  if (type == nullptr || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  // Reading no further than the limit also catches a file that grew since it was looked at.
  std::vector<std::uint8_t> bytes(kPreviewSizeLimit);
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.bad() || static_cast<std::size_t>(file.gcount()) >= kPreviewSizeLimit) {
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(file.gcount()));
  if (type->Kind == PreviewKind::Hardcopy ? !IsHardcopy(bytes)
                                          : !BeginsWith(bytes, type->Signature)) {
    return std::nullopt;
  }
  return PreviewFile{type->Kind, std::move(bytes)};
}

std::optional<bmp::Rgb32Image> DecodePreviewBitmap(std::span<const std::uint8_t> file) {
  const auto pixelOffset = ReadLittleEndian32(file, bmp::kPixelOffsetField);
  if (!pixelOffset || *pixelOffset >= file.size()) return std::nullopt;
  try {
    bmp::Rgb32Image image = bmp::DecodeBmp(file).ToRgb32();
    if (image.Width <= 0 || image.Height <= 0) return std::nullopt;
    return image;
  } catch (const KavrelError&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    // A preview is not worth ending the program for.
    return std::nullopt;
  }
}

std::optional<bmp::Rgb32Image> DecodePreviewHardcopy(const Recogniser& recogniser,
                                                     std::span<const std::uint8_t> file) {
  try {
    return recogniser.Decode(Recogniser::Recognise(file), file).ToRgb32();
  } catch (const KavrelError&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace kavrel
