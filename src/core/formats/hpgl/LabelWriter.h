// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string_view>

#include "formats/hpgl/Plot.h"
#include "formats/hpgl/Scaling.h"
#include "formats/hpgl/StrokeFont.h"

namespace kavrel::hpgl {

// Lays out labels (LB, CP) in the stroke font as SI or SR, DI or DR, SL, ES and LO set them.
// A character's body is its width wide and its height high with the origin at its lower left;
// its cell, one and a half widths by two heights, is what the pen advances by.
class LabelWriter {
 public:
  static constexpr std::uint8_t kEndOfText = 0x03;

  // As after IN or DF.
  void Reset() { *this = LabelWriter(); }
  // Centimetres.
  void SetAbsoluteSize(double width, double height);
  // Percent of the distance from P1 to P2.
  void SetRelativeSize(double width, double height);
  void SetAbsoluteDirection(double run, double rise);
  // Run and rise in percent of the distance from P1 to P2.
  void SetRelativeDirection(double run, double rise);
  void SetSlant(double tangent) { slant_ = tangent; }
  void SetExtraSpace(double spaces, double lines);
  // False, changing nothing, for a position other than 1-9 and 11-19.
  bool SetOrigin(int position);
  void SetTerminator(std::uint8_t terminator, bool printed);
  std::uint8_t Terminator() const { return terminator_; }
  bool TerminatorPrinted() const { return terminatorPrinted_; }

  // Draws the text as LB would with the pen at the origin; gives where the pen ends. CR goes
  // back to the start of the line, LF down a line, BS back a cell.
  Point Draw(std::string_view text, Point origin, const Scaling& scaling,
             const GlyphStroke& stroke) const;
  // CP: moves by cells and lines (up when positive).
  Point Move(Point at, double cells, double lines, const Scaling& scaling) const;

 private:
  struct Frame {
    Point along;  // one unit along the direction of writing
    Point up;     // one unit across it, to the left
    double width;
    double height;
    double advance;
    double line;
  };
  Frame FrameFor(const Scaling& scaling) const;
  double Shift(std::string_view rest, const Frame& frame) const;
  double Rise(const Frame& frame) const;
  void DrawGlyph(std::uint8_t character, Point cell, const Frame& frame,
                 const GlyphStroke& stroke) const;

  bool relativeSize_ = true;
  Point size_{0.75, 1.5};
  bool relativeDirection_ = false;
  Point direction_{1, 0};
  double slant_ = 0;
  Point extra_;
  int origin_ = 1;
  std::uint8_t terminator_ = kEndOfText;
  bool terminatorPrinted_ = false;
};

}  // namespace kavrel::hpgl
