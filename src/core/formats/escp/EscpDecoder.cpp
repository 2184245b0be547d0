// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/EscpDecoder.h"

#include <algorithm>

#include "base/KavrelError.h"
#include "formats/escp/EscpFailure.h"
#include "formats/escp/EscpReader.h"
#include "formats/escp/PageExtent.h"
#include "formats/escp/PagePainter.h"
#include "formats/escp/PrintHead.h"

namespace kavrel::escp {
namespace {

// Detects and renders ESC/P streams by running the same bytes through a PrintHead more than once.
// IsEscp prints with nine pins into a PageExtent and accepts the bytes only if some band prints
// and no KavrelError is thrown. DecodeEscp first picks the pin count from the commands, prints
// once into a PageExtent to size the page, then prints again into a PagePainter built from that
// extent.
bool StartsWithEscape(std::span<const std::uint8_t> bytes) {
  const auto first = std::ranges::find_if(bytes, [](std::uint8_t byte) {
    return byte != 0 && byte != '\r' && byte != '\n' && byte != '\f';
  });
  return first != bytes.end() && *first == kEscape;
}

// Any bit image over 8 dots, any raster, any ESC ( command or ESC + marks the stream as 24-pin.
bool UsesTwentyFourPins(const EscpCommand& command) {
  switch (command.Kind) {
    case CommandKind::BitImage:
      return command.Mode.Dots > 8;
    case CommandKind::Raster:
    case CommandKind::Extended:
      return true;
    case CommandKind::Escape:
      return command.Code == '+';
    case CommandKind::Motion:
      break;
  }
  return false;
}

// The units of ESC J and ESC 3 differ between the printer families and the stream never says
// which it was written for: 24-dot graphics or ESC/P 2 commands tell.
PinCount PinsOf(std::span<const std::uint8_t> bytes) {
  // The whole stream is read here, so a command cut short throws before anything is printed.
  EscpReader reader(bytes);
  while (const auto command = reader.Next()) {
    if (UsesTwentyFourPins(*command)) return PinCount::TwentyFour;
  }
  return PinCount::Nine;
}

void Print(std::span<const std::uint8_t> bytes, PinCount pins, BandSink& sink) {
  PrintHead head(pins, sink);
  EscpReader reader(bytes);
  while (const auto command = reader.Next()) head.Execute(*command);
}

}  // namespace

bool IsEscp(std::span<const std::uint8_t> bytes) {
  if (!StartsWithEscape(bytes)) return false;
  try {
    PageExtent extent;
    Print(bytes, PinCount::Nine, extent);
    return !extent.Empty();
  } catch (const KavrelError&) {
    // A stream that cannot be read or printed counts as not ESC/P rather than as an error.
    return false;
  }
}

bmp::Bitmap DecodeEscp(std::span<const std::uint8_t> bytes) {
  const PinCount pins = PinsOf(bytes);
  PageExtent extent;
  Print(bytes, pins, extent);
  // Without a band there is no page for the painter to size.
  if (extent.Empty()) FailEscp("no bit-image graphics");
  PagePainter painter(extent);
  // The same bytes and pin count as the first pass, so every band falls inside the extent the
  // painter was sized from.
  Print(bytes, pins, painter);
  return painter.TakePage();
}

}  // namespace kavrel::escp
