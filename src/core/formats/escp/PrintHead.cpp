// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/PrintHead.h"

#include <algorithm>
#include <array>

#include "formats/escp/EscpUnits.h"

namespace kavrel::escp {
namespace {

// ESC D keeps at most this many stops, and Reset sets this many.
constexpr std::size_t kTabStops = 32;
constexpr std::int64_t kColumnsPerDefaultTab = 8;
// The default page is 11 inches, 475200 units.
constexpr std::int64_t kDefaultPageInches = 11;

// ESC r 0 to 6: black, magenta, cyan, violet, yellow, red, green.
constexpr std::array<std::uint8_t, 7> kColourInks = {
    kBlack, kMagenta, kCyan, kCyan | kMagenta, kYellow, kMagenta | kYellow, kCyan | kYellow};

std::int64_t Word(std::span<const std::uint8_t> bytes) {
  // Little-endian: bytes 0x2C 0x01 give 300. The span needs at least two bytes.
  return bytes[0] | bytes[1] << 8;
}

std::int64_t SignedWord(std::span<const std::uint8_t> bytes) {
  return static_cast<std::int16_t>(Word(bytes));
}

std::int64_t LongWord(std::span<const std::uint8_t> bytes) {
  // Four little-endian bytes, for the long form of ESC ( C.
  return Word(bytes) | Word(bytes.subspan(2)) << 16;
}

}  // namespace

PrintHead::PrintHead(PinCount pins, BandSink& sink) : pins_(pins), sink_(sink) {
  // Reset runs while y_ is still 0, so the first page top is the start of the paper.
  Reset();
}

void PrintHead::Execute(const EscpCommand& command) {
  switch (command.Kind) {
    case CommandKind::Motion:
      Move(command.Code);
      break;
    case CommandKind::Escape:
      Escape(command.Code, command.Parameters);
      break;
    case CommandKind::Extended:
      Extended(command.Code, command.Parameters);
      break;
    case CommandKind::BitImage:
      PrintBitImage(command);
      break;
    case CommandKind::Raster:
      PrintRaster(command);
      break;
  }
}

void PrintHead::Move(std::uint8_t code) {
  switch (code) {
    case '\r':
      // Carriage return goes to the left margin, not to 0.
      x_ = leftMargin_;
      break;
    case '\n':
    case '\v':
      NewLine();
      break;
    case '\f':
      FormFeed();
      break;
    // Any motion code other than CR, LF, VT and FF is taken as a horizontal tab.
    default:
      Tab();
      break;
  }
}

void PrintHead::Escape(std::uint8_t code, std::span<const std::uint8_t> parameters) {
  switch (code) {
    case '@':
      Reset();
      break;
    case '0':
      // Steps(1, 8) is 5400 units; ESC 1 sets 7/72 inch and ESC 2 sets 1/6 inch.
      lineSpacing_ = Steps(1, 8);
      break;
    case '1':
      lineSpacing_ = Steps(7, 72);
      break;
    case '2':
      lineSpacing_ = Steps(1, 6);
      break;
    case '3':
    case 'A':
    case '+':
    case 'J':
    case 'j':
      // These read their count from parameters[0] unchecked, so each must carry one byte.
      Space(code, parameters[0]);
      break;
    case 'r':
      SetColour(parameters[0]);
      break;
    case 'C':
      SetPageLength(parameters);
      break;
    default:
      Place(code, parameters);
      break;
  }
}

void PrintHead::Space(std::uint8_t code, std::uint8_t count) {
  switch (code) {
    case '3':
      // ESC 3 n counts feed steps: ESC 3 24 on a 24-pin printer is 24 × 240 = 5760 units, 24/180
      // inch.
      lineSpacing_ = count * FeedStep();
      break;
    case 'A':
      // ESC A n counts the spacing of 8-dot columns: 1/72 inch on 9-pin printers, 1/60 on the
      // others.
      lineSpacing_ = count * (pins_ == PinCount::Nine ? Steps(1, 72) : Steps(1, 60));
      break;
    case '+':
      lineSpacing_ = Steps(count, 360);
      break;
    case 'J':
      // ESC J feeds once and leaves the line spacing as it was.
      y_ += count * FeedStep();
      break;
    default:
      // Only ESC j reaches this case; it backs the paper up by the same steps that ESC J feeds.
      y_ -= count * FeedStep();
      break;
  }
}

void PrintHead::Place(std::uint8_t code, std::span<const std::uint8_t> parameters) {
  switch (code) {
    case 'l':
      // The margin is fixed in units at the pitch now set, so a later ESC P, M or g leaves it
      // where it is.
      leftMargin_ = parameters[0] * pitch_;
      break;
    case 'P':
      pitch_ = Steps(1, 10);
      break;
    case 'M':
      pitch_ = Steps(1, 12);
      break;
    case 'g':
      pitch_ = Steps(1, 15);
      break;
    case 'D':
      SetTabs(parameters);
      break;
    case '$':
      // ESC $ counts from the left margin in 1/60 inch until ESC ( U sets a unit: 120 0 gives 120
      // × 720 = 86400 units, two inches right of the margin.
      x_ = leftMargin_ + Word(parameters) * horizontalUnit_.value_or(Steps(1, 60));
      break;
    case '\\':
      x_ += SignedWord(parameters) *
            horizontalUnit_.value_or(pins_ == PinCount::Nine ? Steps(1, 120) : Steps(1, 180));
      break;
    default:
      // Other escapes change nothing that the page shows.
      break;
  }
}

void PrintHead::Extended(std::uint8_t code, std::span<const std::uint8_t> parameters) {
  // ESC ( U is handled first because its short form has a single byte, which the check below would
  // turn away.
  if (code == 'U') {
    SetUnit(parameters);
    return;
  }
  // Every other extended command needs two bytes; shorter ones are ignored.
  if (parameters.size() < 2) return;
  switch (code) {
    case 'V':
      // ESC ( V is absolute from the page top; ESC ( v below is relative to the head.
      y_ = pageTop_ + Word(parameters) * VerticalUnit();
      break;
    case 'v':
      y_ += SignedWord(parameters) * VerticalUnit();
      break;
    case 'C':
      pageLength_ =
          (parameters.size() >= 4 ? LongWord(parameters) : Word(parameters)) * VerticalUnit();
      break;
    case 'r':
      // ESC ( r takes the colour from its second byte.
      SetColour(parameters[1]);
      break;
    default:
      break;
  }
}

void PrintHead::PrintBitImage(const EscpCommand& command) {
  const BitImageMode mode = command.Mode;
  // Dots are 1/360 inch apart, unless the mode has 24 dots (1/180 inch) or 8 (the pin count's
  // column spacing).
  std::int64_t dotHeight = Steps(1, 360);
  if (mode.Dots == 24) dotHeight = Steps(1, 180);
  if (mode.Dots == 8) dotHeight = pins_ == PinCount::Nine ? Steps(1, 72) : Steps(1, 60);
  const Band band{.X = x_,
                  .Y = y_,
                  .DotWidth = Steps(1, mode.ColumnsPerInch),
                  .DotHeight = dotHeight,
                  .Columns = command.Columns,
                  .Rows = mode.Dots,
                  .Inks = inks_,
                  .Data = command.Data};
  // The head moves past the graphics: 480 columns at 60 to the inch move it 480 × 720 = 345600
  // units, 8 inches.
  x_ += band.Columns * band.DotWidth;
  if (band.Columns > 0) sink_.Print(band);
}

void PrintHead::PrintRaster(const EscpCommand& command) {
  const auto parameters = command.Parameters;
  // ESC . parameters: compression at 0, vertical and horizontal density at 1 and 2 in 1/3600 inch,
  // rows at 3.
  const std::uint8_t vertical = parameters[1];
  const std::uint8_t horizontal = parameters[2];
  // A printer ignores a raster at a density of nothing.
  if (vertical == 0 || horizontal == 0) return;
  const Band band{.X = x_,
                  .Y = y_,
                  .DotWidth = Steps(horizontal, 3600),
                  .DotHeight = Steps(vertical, 3600),
                  .Columns = command.Columns,
                  .Rows = parameters[3],
                  .Raster = true,
                  .Compressed = parameters[0] == 1,
                  .Inks = inks_,
                  .Data = command.Data};
  x_ += band.Columns * band.DotWidth;
  // A raster with no rows still advances the head but hands nothing to the sink.
  if (band.Columns > 0 && band.Rows > 0) sink_.Print(band);
}

void PrintHead::Reset() {
  x_ = 0;
  // The page top moves to where the paper is now instead of going back, so ESC ( V after ESC @
  // counts from there.
  pageTop_ = y_;
  pageLength_ = Steps(kDefaultPageInches, 1);
  lineSpacing_ = Steps(1, 6);
  leftMargin_ = 0;
  pitch_ = Steps(1, 10);
  verticalUnit_.reset();
  horizontalUnit_.reset();
  inks_ = kBlack;
  tabs_.clear();
  for (std::size_t i = 1; i <= kTabStops; ++i) {
    // Stops every 8 columns at 1/10 inch: 8 × 4320 = 34560 units apart.
    tabs_.push_back(static_cast<std::int64_t>(i) * kColumnsPerDefaultTab * pitch_);
  }
}

void PrintHead::NewLine() {
  y_ += lineSpacing_;
  x_ = leftMargin_;
}

void PrintHead::FormFeed() {
  // The next page starts one page length below the last top, or where the paper is if it has
  // already gone further, so a page that ran long is not drawn over.
  pageTop_ = std::max(y_, pageTop_ + pageLength_);
  y_ = pageTop_;
  x_ = leftMargin_;
}

void PrintHead::Tab() {
  const auto next =
      std::ranges::find_if(tabs_, [this](std::int64_t tab) { return leftMargin_ + tab > x_; });
  if (next != tabs_.end()) x_ = leftMargin_ + *next;
}

void PrintHead::SetTabs(std::span<const std::uint8_t> columns) {
  tabs_.clear();
  // The list's last byte, which ends it, is left out; at most 32 stops are kept, each at its
  // column times the current pitch.
  for (const std::uint8_t column : columns.first(std::min(columns.size() - 1, kTabStops))) {
    tabs_.push_back(column * pitch_);
  }
  // Sorted so that Tab can take the first stop past the head.
  std::ranges::sort(tabs_);
}

void PrintHead::SetPageLength(std::span<const std::uint8_t> parameters) {
  // ESC C n counts lines at the current spacing, so 66 lines at 1/6 inch give 11 inches; ESC C 0 n
  // carries two bytes and counts n inches.
  pageLength_ = parameters.size() == 2 ? Steps(parameters[1], 1) : parameters[0] * lineSpacing_;
}

void PrintHead::SetUnit(std::span<const std::uint8_t> parameters) {
  if (parameters.size() == 1 && parameters[0] > 0) {
    // One byte sets both units to n/3600 inch; 0 is ignored.
    verticalUnit_ = horizontalUnit_ = Steps(parameters[0], 3600);
    return;
  }
  // ESC ( U 5 0 P V H mL mH: units of V and H over a base of m to the inch.
  if (parameters.size() < 5) return;
  const std::int64_t base = Word(parameters.subspan(3));
  // The base must divide kUnitsPerInch so that each step is whole: V 1 over a base of 1440 is 30
  // units.
  if (base == 0 || kUnitsPerInch % base != 0 || parameters[1] == 0 || parameters[2] == 0) return;
  verticalUnit_ = Steps(parameters[1], base);
  horizontalUnit_ = Steps(parameters[2], base);
}

void PrintHead::SetColour(std::uint8_t colour) {
  // Numbers past 6 leave the inks as they are.
  if (colour < kColourInks.size()) inks_ = kColourInks[colour];
}

std::int64_t PrintHead::FeedStep() const {
  // 200 units on 9-pin printers, 240 on the others.
  return pins_ == PinCount::Nine ? Steps(1, 216) : Steps(1, 180);
}

std::int64_t PrintHead::VerticalUnit() const {
  // Until ESC ( U sets a unit, 1/360 inch, 120 units.
  return verticalUnit_.value_or(Steps(1, 360));
}

}  // namespace kavrel::escp
