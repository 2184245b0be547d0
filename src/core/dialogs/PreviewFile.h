// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/bmp/Rgb32Image.h"
#include "recognition/Recogniser.h"

namespace kavrel {

// The kinds of picture the Open file dialog previews, each known by its name's extension
// (in any letter case) and its first bytes: bitmaps, PNG files, and the other hardcopies the
// recogniser tells.
enum class PreviewKind { Bmp, Png, Hardcopy };

struct PreviewFile {
  PreviewKind Kind = PreviewKind::Bmp;
  std::vector<std::uint8_t> Bytes;
};

// Files this large or larger are not previewed.
inline constexpr std::size_t kPreviewSizeLimit = 524288;

// The whole of the selected file when it is a regular file the dialog previews and smaller
// than the limit; nothing for anything else, a folder or a file that cannot be read included.
std::optional<PreviewFile> ReadPreviewFile(const std::string& path);

// The bitmap's pixels, nothing when its headers cannot be trusted: not a bitmap the decoder
// accepts, or pixel data said to start at or beyond the end of the file.
std::optional<bmp::Rgb32Image> DecodePreviewBitmap(std::span<const std::uint8_t> file);

// The hardcopy's picture as the recogniser makes it, under the bitmap's limits; nothing when it
// makes none.
std::optional<bmp::Rgb32Image> DecodePreviewHardcopy(const Recogniser& recogniser,
                                                     std::span<const std::uint8_t> file);

}  // namespace kavrel
