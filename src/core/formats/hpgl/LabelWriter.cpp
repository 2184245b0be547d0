// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/LabelWriter.h"

#include <cmath>
#include <vector>

#include "formats/hpgl/PlotterModel.h"

namespace kavrel::hpgl {
namespace {

// SI sizes are in centimetres; FrameFor multiplies them by this to get plotter units.
constexpr double kUnitsPerCm = 10 * kUnitsPerMm;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kBackspace = '\b';

Point Plus(Point a, Point b, double scale) {
  return {a.x + b.x * scale, a.y + b.y * scale};
}

// Any byte from space upward takes a cell, including bytes above 127 once cast unsigned; control
// characters below space take none.
bool Advances(char c) {
  return static_cast<std::uint8_t>(c) >= ' ';
}

}  // namespace

void LabelWriter::SetAbsoluteSize(double width, double height) {
  relativeSize_ = false;
  size_ = {width, height};
}

// Kept as percentages and turned into units only in FrameFor, so a later IP or IR changes the size
// of labels drawn after it.
void LabelWriter::SetRelativeSize(double width, double height) {
  relativeSize_ = true;
  size_ = {width, height};
}

void LabelWriter::SetAbsoluteDirection(double run, double rise) {
  relativeDirection_ = false;
  direction_ = {run, rise};
}

void LabelWriter::SetRelativeDirection(double run, double rise) {
  relativeDirection_ = true;
  direction_ = {run, rise};
}

void LabelWriter::SetExtraSpace(double spaces, double lines) {
  extra_ = {spaces, lines};
}

// Position 10 is rejected; 11 to 19 place text as 1 to 9 do, offset by half a character where
// Shift and Rise add it.
bool LabelWriter::SetOrigin(int position) {
  if (position < 1 || position > 19 || position == 10) return false;
  origin_ = position;
  return true;
}

void LabelWriter::SetTerminator(std::uint8_t terminator, bool printed) {
  terminator_ = terminator;
  terminatorPrinted_ = printed;
}

LabelWriter::Frame LabelWriter::FrameFor(const Scaling& scaling) const {
  const Point span{scaling.P2().x - scaling.P1().x, scaling.P2().y - scaling.P1().y};
  Frame frame{};
  Point run = direction_;
  if (relativeDirection_) run = {run.x * span.x, run.y * span.y};
  const double length = std::hypot(run.x, run.y);
  // A zero or non-finite length, such as a relative direction with P1 equal to P2, falls back to
  // writing along +x.
  frame.along =
      length > 0 && std::isfinite(length) ? Point{run.x / length, run.y / length} : Point{1, 0};
  frame.up = {-frame.along.y, frame.along.x};
  // Relative sizes are percent of the P1-P2 span on each axis: 0.75 of a span of 10000 gives a
  // width of 75 units.
  frame.width = relativeSize_ ? size_.x / 100 * span.x : size_.x * kUnitsPerCm;
  frame.height = relativeSize_ ? size_.y / 100 * span.y : size_.y * kUnitsPerCm;
  // ES adds its values as fractions of the cell: ES 0.5 makes the advance 1.5 widths times 1.5.
  frame.advance = frame.width * 1.5 * (1 + extra_.x);
  frame.line = frame.height * 2 * (1 + extra_.y);
  return frame;
}

// How far along the line of text starts from the pen, for the origin position.
double LabelWriter::Shift(std::string_view rest, const Frame& frame) const {
  // Positions 1-3 give column 0 (text starts at the pen), 4-6 column 1 (centred), 7-9 column 2
  // (text ends at the pen); 11-19 fold the same way through % 10.
  const int column = (origin_ % 10 - 1) / 3;
  if (column == 0) return origin_ > 10 ? frame.width / 2 : 0;
  double cells = 0;
  // Only text up to the first CR or LF counts, so each line is aligned by its own length; a
  // backspace takes a cell back.
  for (const char c : rest.substr(0, rest.find_first_of("\r\n"))) {
    if (Advances(c)) ++cells;
    if (c == kBackspace) --cells;
  }
  // The last cell counts only its width, not the gap after it: 3 cells of advance 15 and width 10
  // give 45 - 5 = 40.
  const double extent = cells > 0 ? cells * frame.advance - (frame.advance - frame.width) : 0;
  if (column == 1) return -extent / 2;
  return -extent - (origin_ > 10 ? frame.width / 2 : 0);
}

double LabelWriter::Rise(const Frame& frame) const {
  // Rows 1, 4, 7 put the baseline at the pen, 2, 5, 8 centre the text on it, and 3, 6, 9 hang the
  // text below it.
  const int row = (origin_ % 10 - 1) % 3;
  if (row == 0) return origin_ > 10 ? frame.height / 2 : 0;
  if (row == 1) return -frame.height / 2;
  return -frame.height - (origin_ > 10 ? frame.height / 2 : 0);
}

Point LabelWriter::Draw(std::string_view text, Point origin, const Scaling& scaling,
                        const GlyphStroke& stroke) const {
  const Frame frame = FrameFor(scaling);
  const double rise = Rise(frame);
  double across = Shift(text, frame);
  double down = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both CR and LF restart the line at its own alignment; only LF moves down, so CR LF gives one
    // new line.
    if (c == kCarriageReturn || c == kLineFeed) {
      if (c == kLineFeed) down += frame.line;
      across = Shift(text.substr(i + 1), frame);
    } else if (c == kBackspace) {
      across -= frame.advance;
    } else if (Advances(c)) {
      const Point cell = Plus(Plus(origin, frame.along, across), frame.up, rise - down);
      DrawGlyph(static_cast<std::uint8_t>(c), cell, frame, stroke);
      across += frame.advance;
    }
  }
  // The pen ends where the next character would start, origin offsets included.
  return Plus(Plus(origin, frame.along, across), frame.up, rise - down);
}

void LabelWriter::DrawGlyph(std::uint8_t character, Point cell, const Frame& frame,
                            const GlyphStroke& stroke) const {
  std::vector<Point> points;
  ForEachGlyphStroke(character, [&](std::span<const Point> glyph) {
    points.clear();
    for (const Point& p : glyph) {
      // Font x from -kFontBodyWidth/2 to +kFontBodyWidth/2 maps to 0 to width; slant shears each
      // point sideways in proportion to its height.
      const double up = p.y / kFontCapHeight * frame.height;
      const double across = (p.x + kFontBodyWidth / 2) / kFontBodyWidth * frame.width + slant_ * up;
      points.push_back(Plus(Plus(cell, frame.along, across), frame.up, up));
    }
    stroke(points);
  });
}

Point LabelWriter::Move(Point at, double cells, double lines, const Scaling& scaling) const {
  const Frame frame = FrameFor(scaling);
  return Plus(Plus(at, frame.along, cells * frame.advance), frame.up, lines * frame.line);
}

}  // namespace kavrel::hpgl
