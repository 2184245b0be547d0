// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/hpgl/EncodedPolylineSink.h"
#include "formats/hpgl/InstructionReader.h"
#include "formats/hpgl/LabelWriter.h"
#include "formats/hpgl/LinePattern.h"
#include "formats/hpgl/PenTable.h"
#include "formats/hpgl/Plot.h"
#include "formats/hpgl/Scaling.h"
#include "formats/hpgl/StrokeCollector.h"

namespace kavrel::hpgl {

// The plotter's state as the instructions change it, and what its pen draws. An instruction
// whose numbers are out of range is ignored, as a plotter ignores it.
class PlotInterpreter : private EncodedPolylineSink {
 public:
  explicit PlotInterpreter(std::span<const std::uint8_t> bytes);

  // Throws KavrelError when the plot is beyond the budget or draws nothing.
  Plot Run();

 private:
  using Handler = void (PlotInterpreter::*)();
  // Pairs an instruction's mnemonic with the member function that carries it out; handlers take no
  // arguments, so each one gets what it needs through the interpreter's members.
  struct Entry {
    int mnemonic;
    Handler handler;
  };
  // Defined out of line; Find is static, so a lookup depends on this table alone and never on any
  // interpreter's state.
  static const Entry kInstructions[];
  static Handler Find(int mnemonic);

  void Initialize();
  void Defaults();
  void SelectPen();
  void PenUp();
  void PenDown();
  void PlotAbsolute();
  void PlotRelative();
  void Circle();
  void ArcAbsolute();
  void ArcRelative();
  void RectangleAbsolute();
  void RectangleRelative();
  void Wedge();
  void InputPoints();
  void InputRelative();
  void Scale();
  void InputWindow();
  void Rotate();
  void LineType();
  void PenWidth();
  void WidthUnits();
  void Label();
  void DefineTerminator();
  void AbsoluteSize();
  void RelativeSize();
  void AbsoluteDirection();
  void RelativeDirection();
  void Slant();
  void ExtraSpace();
  void LabelOrigin();
  void CharacterPlot();
  void Encoded();
  void PenColour();
  void NumberOfPens();
  void ColourRange();
  void SkipText();
  void SkipCharacter();

  // These override EncodedPolylineSink, which is a private base, so only the interpreter's own
  // members can hand it out as that sink and outside code cannot reach these through the base.
  void EncodedPen(double pen) override;
  void EncodedPoint(Point point, bool absolute, bool draw) override;

  std::vector<double> Parameters(std::size_t most);
  void Motion();
  void MoveTo(Point target);
  void Arc(Point centre, double sweep, double chord);
  void Rectangle(Point corner);
  void Outline(std::span<const Point> points);
  void Polyline(std::span<const Point> points);
  void UsePen(int pen);
  void UpdatePen();
  double Diagonal() const;
  double RadiusToPlotter(double radius) const;
  Plot Result();

  // Members are initialized in this order, so a constructor initializer that uses another member
  // may rely only on those declared above it.
  InstructionReader reader_;
  Scaling scaling_;
  StrokeCollector collector_;
  LinePattern pattern_;
  LabelWriter labels_;
  PenTable pens_;
  Point position_;
  Point lineStart_;
  // A new interpreter starts with the pen up, absolute motion, absolute widths and pen 1 selected.
  bool penDown_ = false;
  bool relative_ = false;
  bool relativeWidths_ = false;
  int pen_ = 1;
  int highestPen_ = 1;
  int turns_ = 0;
  std::size_t understood_ = 0;
};

}  // namespace kavrel::hpgl
