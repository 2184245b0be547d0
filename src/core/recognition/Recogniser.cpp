// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "recognition/Recogniser.h"

#include <new>

#include "base/KavrelError.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpLayout.h"
#include "formats/escp/EscpDecoder.h"
#include "formats/hpgl/HpglFormat.h"
#include "formats/pcl/PclDecoder.h"
#include "formats/pcx/PcxDecoder.h"
#include "formats/pnm/PnmDecoder.h"
#include "formats/postscript/PostScriptFile.h"
#include "formats/tiff/TiffDirectory.h"
#include "ports/ImageDecoder.h"
#include "ports/PostScriptRenderer.h"
#include "recognition/PackedPicture.h"
#include "recognition/PlotPicture.h"

namespace kavrel {
namespace {

// The same pixel cap as the bitmap's byte limit; it goes to the TIFF decoder and to the PostScript
// renderer, so neither hands back a larger picture.
constexpr std::uint64_t kMostPixels = bmp::Bitmap::kMaxRgbBytes / sizeof(bmp::Rgb);
// One pixel a point: an instrument's page is laid out in points for its own pixels.
constexpr int kPostScriptDotsPerInch = 72;
// The 72-per-inch page resolution in pixels per metre: 72 / 0.0254 ≈ 2834.6, rounded up.
constexpr std::int32_t kPostScriptPixelsPerMetre = 2835;

}  // namespace

// Only references are held, so the decoder, renderer and canvas must outlive the Recogniser;
// plotWidth is used for every HP-GL plot it draws.
Recogniser::Recogniser(ImageDecoder& images, PostScriptRenderer& postScript, PlotCanvas& canvas,
                       std::int32_t plotWidth)
    : images_(images), postScript_(postScript), canvas_(canvas), plotWidth_(plotWidth) {}

HardcopyFormat Recogniser::Recognise(std::span<const std::uint8_t> bytes) {
  // The signatures first; of the printer languages PCL before ESC/P, as both begin with ESC,
  // and HP-GL, which reads PCL's switch into it, last.
  if (bmp::HasBmpSignature(bytes)) return HardcopyFormat::Bmp;
  if (pcx::IsPcx(bytes)) return HardcopyFormat::Pcx;
  if (tiff::IsTiff(bytes)) return HardcopyFormat::Tiff;
  if (postscript::FindPostScript(bytes)) return HardcopyFormat::PostScript;
  if (pcl::IsPcl(bytes)) return HardcopyFormat::Pcl;
  if (escp::IsEscp(bytes)) return HardcopyFormat::Escp;
  if (hpgl::IsHpgl(bytes)) return HardcopyFormat::Hpgl;
  // The same message Decode throws for a format it has no case for.
  throw KavrelError("Error: Not a valid bitmap");
}

// The format is taken as given and is not checked against the bytes again; bytes that do not fit
// it are left to that format's decoder to reject.
bmp::Bitmap Recogniser::Decode(HardcopyFormat format, std::span<const std::uint8_t> bytes) const {
  try {
    switch (format) {
      case HardcopyFormat::Bmp:
        return bmp::DecodeBmp(bytes);
      case HardcopyFormat::Pcx:
        return pcx::DecodePcx(bytes);
      case HardcopyFormat::Tiff:
        return DecodeTiff(bytes);
      case HardcopyFormat::Pcl:
        return pcl::DecodePcl(bytes);
      case HardcopyFormat::Escp:
        return escp::DecodeEscp(bytes);
      case HardcopyFormat::Hpgl:
        return DrawPlot(hpgl::ParseHpgl(bytes), canvas_, plotWidth_);
      case HardcopyFormat::PostScript:
        return RenderPostScript(bytes);
    }
  } catch (const std::bad_alloc&) {
    throw KavrelError("Bitmap image is not valid");  // an image this machine cannot hold
  }
  // Reached only for a format value outside the enumerators handled above.
  throw KavrelError("Error: Not a valid bitmap");
}

bmp::Bitmap Recogniser::DecodeTiff(std::span<const std::uint8_t> bytes) const {
  // The core's own TIFF check runs before the bytes reach the image decoder; the decoder is held
  // to kMostPixels, and its packed result is turned into a bitmap.
  tiff::CheckTiff(bytes);
  return BitmapOfPacked(images_.DecodeTiff(bytes, kMostPixels));
}

bmp::Bitmap Recogniser::RenderPostScript(std::span<const std::uint8_t> bytes) const {
  // The search is repeated because Recognise returns only the format; it finds nothing when Decode
  // is given PostScript as the format for other bytes.
  const auto file = postscript::FindPostScript(bytes);
  if (!file) throw KavrelError("Error: Not a valid bitmap");
  const PostScriptJob job{file->Program, file->Encapsulated, kPostScriptDotsPerInch, kMostPixels};
  // The renderer's first page comes back as PNM, which is read at the 72-dot resolution the page
  // was rendered at.
  return pnm::DecodePnm(postScript_.RenderFirstPage(job), kPostScriptPixelsPerMetre);
}

}  // namespace kavrel
