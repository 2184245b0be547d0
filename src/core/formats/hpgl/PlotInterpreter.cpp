// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/PlotInterpreter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/KavrelError.h"
#include "formats/hpgl/ArcPath.h"
#include "formats/hpgl/EncodedPolyline.h"
#include "formats/hpgl/PlotterModel.h"

namespace kavrel::hpgl {
namespace {

// Chord parameter for CI, AA, AR and EW when the instruction leaves it out.
constexpr double kDefaultChord = 5;
// LT pattern length in percent of the P1-P2 diagonal when no positive length is given.
constexpr double kDefaultPatternPercent = 4;
// Sizes and factors beyond these draw nothing a page can hold.
constexpr double kLargestSize = 1e6;

// NaN fails the comparison, so this also rejects NaN and infinities.
bool InRange(double value, double most = kLargestCoordinate) {
  return std::abs(value) <= most;
}

bool InRange(Point point) {
  return InRange(point.x) && InRange(point.y);
}

// NaN is not whole; infinities are, and must be caught by InRange.
bool IsWhole(double value) {
  return value == std::trunc(value);
}

Point Sum(Point a, Point b) {
  return {a.x + b.x, a.y + b.y};
}

Box Normalized(Point a, Point b) {
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

}  // namespace

// Edge and fill forms of rectangles and wedges share one handler, so filled shapes are drawn as
// outlines; BL, WD and SM are read only to be stepped over.
const PlotInterpreter::Entry PlotInterpreter::kInstructions[] = {
    {Mnemonic("IN"), &PlotInterpreter::Initialize},
    {Mnemonic("DF"), &PlotInterpreter::Defaults},
    {Mnemonic("SP"), &PlotInterpreter::SelectPen},
    {Mnemonic("PU"), &PlotInterpreter::PenUp},
    {Mnemonic("PD"), &PlotInterpreter::PenDown},
    {Mnemonic("PA"), &PlotInterpreter::PlotAbsolute},
    {Mnemonic("PR"), &PlotInterpreter::PlotRelative},
    {Mnemonic("CI"), &PlotInterpreter::Circle},
    {Mnemonic("AA"), &PlotInterpreter::ArcAbsolute},
    {Mnemonic("AR"), &PlotInterpreter::ArcRelative},
    {Mnemonic("EA"), &PlotInterpreter::RectangleAbsolute},
    {Mnemonic("RA"), &PlotInterpreter::RectangleAbsolute},
    {Mnemonic("ER"), &PlotInterpreter::RectangleRelative},
    {Mnemonic("RR"), &PlotInterpreter::RectangleRelative},
    {Mnemonic("EW"), &PlotInterpreter::Wedge},
    {Mnemonic("WG"), &PlotInterpreter::Wedge},
    {Mnemonic("IP"), &PlotInterpreter::InputPoints},
    {Mnemonic("IR"), &PlotInterpreter::InputRelative},
    {Mnemonic("SC"), &PlotInterpreter::Scale},
    {Mnemonic("IW"), &PlotInterpreter::InputWindow},
    {Mnemonic("RO"), &PlotInterpreter::Rotate},
    {Mnemonic("LT"), &PlotInterpreter::LineType},
    {Mnemonic("PW"), &PlotInterpreter::PenWidth},
    {Mnemonic("WU"), &PlotInterpreter::WidthUnits},
    {Mnemonic("LB"), &PlotInterpreter::Label},
    {Mnemonic("DT"), &PlotInterpreter::DefineTerminator},
    {Mnemonic("SI"), &PlotInterpreter::AbsoluteSize},
    {Mnemonic("SR"), &PlotInterpreter::RelativeSize},
    {Mnemonic("DI"), &PlotInterpreter::AbsoluteDirection},
    {Mnemonic("DR"), &PlotInterpreter::RelativeDirection},
    {Mnemonic("SL"), &PlotInterpreter::Slant},
    {Mnemonic("ES"), &PlotInterpreter::ExtraSpace},
    {Mnemonic("LO"), &PlotInterpreter::LabelOrigin},
    {Mnemonic("CP"), &PlotInterpreter::CharacterPlot},
    {Mnemonic("PE"), &PlotInterpreter::Encoded},
    {Mnemonic("PC"), &PlotInterpreter::PenColour},
    {Mnemonic("NP"), &PlotInterpreter::NumberOfPens},
    {Mnemonic("CR"), &PlotInterpreter::ColourRange},
    {Mnemonic("BL"), &PlotInterpreter::SkipText},
    {Mnemonic("WD"), &PlotInterpreter::SkipText},
    {Mnemonic("SM"), &PlotInterpreter::SkipCharacter},
};

// Linear search; nullptr for an unlisted mnemonic.
PlotInterpreter::Handler PlotInterpreter::Find(int mnemonic) {
  for (const Entry& entry : kInstructions) {
    if (entry.mnemonic == mnemonic) return entry.handler;
  }
  return nullptr;
}

// The collector needs the starting pen and its width before the first instruction.
PlotInterpreter::PlotInterpreter(std::span<const std::uint8_t> bytes) : reader_(bytes) {
  UpdatePen();
}

Plot PlotInterpreter::Run() {
  while (const std::optional<int> mnemonic = reader_.NextMnemonic()) {
    const Handler handler = Find(*mnemonic);
    // Unknown instructions do not count toward understood_, which Result uses to tell a file with
    // no known instruction from one that drew nothing.
    if (handler == nullptr) {
      reader_.SkipRest();
      continue;
    }
    ++understood_;
    (this->*handler)();
  }
  return Result();
}

Plot PlotInterpreter::Result() {
  Plot plot;
  plot.strokes = collector_.TakeStrokes();
  if (plot.strokes.empty()) {
    throw KavrelError(understood_ == 0 ? "Error: Not a valid HP-GL image: no instructions"
                                       : "Error: Not a valid HP-GL image: nothing drawn");
  }
  // A quarter turn can swap which corner is lower, so the turned corners are normalized.
  plot.hardClip = Normalized(collector_.Turned(kHardClip.low), collector_.Turned(kHardClip.high));
  plot.p1 = collector_.Turned(scaling_.P1());
  plot.p2 = collector_.Turned(scaling_.P2());
  // The box starts from the first point rather than from zero, so it covers only what is drawn.
  const Point first = plot.strokes.front().points.front();
  plot.drawn = {first, first};
  for (const Stroke& stroke : plot.strokes) {
    for (const Point& p : stroke.points) {
      plot.drawn = {{std::min(plot.drawn.low.x, p.x), std::min(plot.drawn.low.y, p.y)},
                    {std::max(plot.drawn.high.x, p.x), std::max(plot.drawn.high.y, p.y)}};
    }
  }
  plot.pens = pens_.Colours(highestPen_);
  return plot;
}

// Parameters past most are dropped by SkipRest; Parameters(0) just steps over the instruction.
std::vector<double> PlotInterpreter::Parameters(std::size_t most) {
  std::vector<double> values;
  while (values.size() < most) {
    const std::optional<double> value = reader_.Number();
    if (!value) break;
    values.push_back(*value);
  }
  reader_.SkipRest();
  return values;
}

// Clears what DF keeps (scaling, position, rotation, pen table, width units), then runs DF; the
// pen table is reset before DF's UpdatePen reads widths.
void PlotInterpreter::Initialize() {
  Parameters(0);
  scaling_ = Scaling();
  position_ = {};
  lineStart_ = {};
  turns_ = 0;
  collector_.SetQuarterTurns(0);
  pens_.Reset();
  relativeWidths_ = false;
  Defaults();
}

// Position, rotation and the pen table survive; scaling is turned off, and the window, line type,
// label settings and pen state return to defaults.
void PlotInterpreter::Defaults() {
  Parameters(0);
  penDown_ = false;
  relative_ = false;
  scaling_.ScaleOff();
  collector_.SetWindow(std::nullopt);
  pattern_.SetSolid();
  labels_.Reset();
  collector_.Lift();
  UpdatePen();
}

void PlotInterpreter::SelectPen() {
  const std::vector<double> values = Parameters(1);
  // SP without a number selects pen 0, which draws nothing; a number Select rejects leaves the pen
  // as it was.
  if (values.empty()) {
    UsePen(0);
  } else if (const std::optional<int> pen = pens_.Select(values[0])) {
    UsePen(*pen);
  }
}

void PlotInterpreter::UsePen(int pen) {
  pen_ = pen;
  // highestPen_ only grows, so the palette keeps every pen ever selected.
  highestPen_ = std::max(highestPen_, pen);
  UpdatePen();
}

void PlotInterpreter::UpdatePen() {
  collector_.SetPen(pen_, pens_.Width(pen_));
}

void PlotInterpreter::PenUp() {
  penDown_ = false;
  // Lifting first keeps the moves that follow from joining the previous stroke.
  collector_.Lift();
  Motion();
}

void PlotInterpreter::PenDown() {
  penDown_ = true;
  Motion();
}

void PlotInterpreter::PlotAbsolute() {
  relative_ = false;
  Motion();
}

void PlotInterpreter::PlotRelative() {
  relative_ = true;
  Motion();
}

// A point list of any length, taken pair by pair as it comes; an odd number left over is
// dropped as a plotter drops it.
void PlotInterpreter::Motion() {
  while (const std::optional<double> x = reader_.Number()) {
    const std::optional<double> y = reader_.Number();
    if (!y) break;
    const Point point{*x, *y};
    // Relative points are scaled as deltas, without offset, and added to the position, which is
    // already in plotter units.
    MoveTo(relative_ ? Sum(position_, scaling_.DeltaToPlotter(point)) : scaling_.ToPlotter(point));
  }
  reader_.SkipRest();
}

void PlotInterpreter::MoveTo(Point target) {
  // An out-of-range point is ignored entirely: the pen neither moves nor draws.
  if (!InRange(target)) return;
  // Pen 0 moves like a lifted pen.
  if (penDown_ && pen_ != 0) {
    pattern_.Split(position_, target, [this](Point from, Point to) { collector_.Line(from, to); });
  } else {
    collector_.Lift();
  }
  position_ = target;
  // lineStart_ is what CP without parameters moves down from.
  lineStart_ = target;
}

double PlotInterpreter::RadiusToPlotter(double radius) const {
  // Only the x scale applies, so with anisotropic units the radius follows x units.
  return scaling_.DeltaToPlotter({radius, 0}).x;
}

void PlotInterpreter::Circle() {
  const std::vector<double> values = Parameters(2);
  if (values.empty()) return;
  const double radius = RadiusToPlotter(values[0]);
  if (!InRange(radius) || pen_ == 0) return;
  // The circle starts a radius along +x from the centre and sweeps 360; the pen stays at the
  // centre.
  const Point start = Sum(position_, {radius, 0});
  std::vector<Point> outline{start};
  const std::vector<Point> arc =
      ArcVertices(position_, start, 360, values.size() > 1 ? values[1] : kDefaultChord);
  outline.insert(outline.end(), arc.begin(), arc.end());
  Outline(outline);
}

void PlotInterpreter::ArcAbsolute() {
  const std::vector<double> values = Parameters(4);
  // Fewer values than centre and sweep: nothing happens.
  if (values.size() < 3) return;
  Arc(scaling_.ToPlotter({values[0], values[1]}), values[2],
      values.size() > 3 ? values[3] : kDefaultChord);
}

void PlotInterpreter::ArcRelative() {
  const std::vector<double> values = Parameters(4);
  if (values.size() < 3) return;
  Arc(Sum(position_, scaling_.DeltaToPlotter({values[0], values[1]})), values[2],
      values.size() > 3 ? values[3] : kDefaultChord);
}

// Units that mirror one axis turn the plotter's sense of rotation around.
void PlotInterpreter::Arc(Point centre, double sweep, double chord) {
  if (!InRange(centre)) return;
  const Point unit = scaling_.DeltaToPlotter({1, 1});
  // A negative product means exactly one axis is mirrored.
  if (unit.x * unit.y < 0) sweep = -sweep;
  // Vertices go through MoveTo, so the pen's state, the line type and the range check apply, and
  // the pen ends at the arc's end.
  for (const Point& vertex : ArcVertices(centre, position_, sweep, chord)) MoveTo(vertex);
}

void PlotInterpreter::RectangleAbsolute() {
  const std::vector<double> values = Parameters(2);
  // Parameters(2) caps the count, so size 2 means both corner coordinates came.
  if (values.size() == 2) Rectangle(scaling_.ToPlotter({values[0], values[1]}));
}

void PlotInterpreter::RectangleRelative() {
  const std::vector<double> values = Parameters(2);
  if (values.size() == 2) {
    Rectangle(Sum(position_, scaling_.DeltaToPlotter({values[0], values[1]})));
  }
}

void PlotInterpreter::Rectangle(Point corner) {
  if (!InRange(corner)) return;
  // Goes round from the pen to the opposite corner and back, so the pen's position does not
  // change.
  const Point outline[] = {
      position_, {corner.x, position_.y}, corner, {position_.x, corner.y}, position_};
  Outline(outline);
}

void PlotInterpreter::Wedge() {
  const std::vector<double> values = Parameters(4);
  if (values.size() < 3) return;
  const double radius = RadiusToPlotter(values[0]);
  // The start angle is checked before trigonometry; the sweep values[2] is passed on as given.
  if (!InRange(radius) || !InRange(values[1], kLargestSize)) return;
  const double angle = values[1] * std::numbers::pi / 180;
  // Start angle in degrees from +x: a converted radius of 100 at 90 puts the start 100 units above
  // the centre.
  const Point start = Sum(position_, {radius * std::cos(angle), radius * std::sin(angle)});
  std::vector<Point> outline{position_, start};
  const std::vector<Point> arc =
      ArcVertices(position_, start, values[2], values.size() > 3 ? values[3] : kDefaultChord);
  outline.insert(outline.end(), arc.begin(), arc.end());
  outline.push_back(position_);
  Outline(outline);
}

// Closed figures are drawn whatever the pen's state, and leave the pen where it was.
void PlotInterpreter::Outline(std::span<const Point> points) {
  if (pen_ == 0) return;
  // Lifting before and after keeps the figure apart from any pen-down run around it.
  collector_.Lift();
  for (std::size_t i = 1; i < points.size(); ++i) {
    // The figure takes the current line type, continuing its pattern from the last vector.
    pattern_.Split(points[i - 1], points[i],
                   [this](Point from, Point to) { collector_.Line(from, to); });
  }
  collector_.Lift();
}

void PlotInterpreter::InputPoints() {
  const std::vector<double> values = Parameters(4);
  // IP without numbers restores the default P1 and P2; a single number is ignored.
  if (values.empty()) {
    scaling_.SetPoints(kDefaultP1, kDefaultP2);
    return;
  }
  if (values.size() < 2) return;
  const Point p1{values[0], values[1]};
  // With only P1 given, P2 keeps its offset: P1 0,0 and P2 1000,500, then IP 200,200, give P2
  // 1200,700.
  const Point p2 =
      values.size() == 4
          ? Point{values[2], values[3]}
          : Sum(p1, {scaling_.P2().x - scaling_.P1().x, scaling_.P2().y - scaling_.P1().y});
  if (InRange(p1) && InRange(p2)) scaling_.SetPoints(p1, p2);
}

// IR gives P1 and P2 in percent of the hard clip: 50,50 is its centre.
void PlotInterpreter::InputRelative() {
  const std::vector<double> values = Parameters(4);
  if (values.size() != 2 && values.size() != 4) return;
  const Point size{kHardClip.high.x - kHardClip.low.x, kHardClip.high.y - kHardClip.low.y};
  const auto at = [&](double x, double y) {
    return Point{kHardClip.low.x + x / 100 * size.x, kHardClip.low.y + y / 100 * size.y};
  };
  const Point p1 = at(values[0], values[1]);
  const Point p2 =
      values.size() == 4
          ? at(values[2], values[3])
          : Sum(p1, {scaling_.P2().x - scaling_.P1().x, scaling_.P2().y - scaling_.P1().y});
  if (InRange(p1) && InRange(p2)) scaling_.SetPoints(p1, p2);
}

void PlotInterpreter::Scale() {
  const std::vector<double> values = Parameters(7);
  // SC alone turns scaling off; fewer than four limits are ignored.
  if (values.empty()) {
    scaling_.ScaleOff();
    return;
  }
  if (values.size() < 4) return;
  Scaling::Units units{Scaling::Kind::kAnisotropic, values[0], values[1], values[2], values[3]};
  if (values.size() > 4) {
    // The fifth value picks Scaling::Kind by number; 1.5 or 3 rejects the whole instruction.
    if (values[4] != 0 && values[4] != 1 && values[4] != 2) return;
    units.kind = static_cast<Scaling::Kind>(static_cast<int>(values[4]));
  }
  // Left and bottom must both be present; six values set only the kind.
  if (values.size() > 6) {
    units.left = values[5];
    units.bottom = values[6];
  }
  // One value out of range or NaN rejects the whole SC, leaving scaling as it was.
  if (std::ranges::all_of(values, [](double v) { return InRange(v, kLargestSize); })) {
    scaling_.SetUnits(units);
  }
}

void PlotInterpreter::InputWindow() {
  const std::vector<double> values = Parameters(4);
  // No numbers remove the window; one to three are ignored; four are normalized, so the corners
  // may come in either order.
  if (values.empty()) collector_.SetWindow(std::nullopt);
  if (values.size() == 4) {
    collector_.SetWindow(Normalized({values[0], values[1]}, {values[2], values[3]}));
  }
}

void PlotInterpreter::Rotate() {
  const std::vector<double> values = Parameters(1);
  const double angle = values.empty() ? 0 : values[0];
  // Only the four right angles are accepted; RO alone means 0.
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return;
  // Lifting keeps a stroke from running on across the change of rotation.
  collector_.Lift();
  collector_.SetQuarterTurns(static_cast<int>(angle) / 90);
}

double PlotInterpreter::Diagonal() const {
  return std::hypot(scaling_.P2().x - scaling_.P1().x, scaling_.P2().y - scaling_.P1().y);
}

void PlotInterpreter::LineType() {
  const std::vector<double> values = Parameters(3);
  if (values.empty()) {
    pattern_.SetSolid();
    return;
  }
  // The type must be whole and from -8 to 8; otherwise LT changes nothing.
  if (!IsWhole(values[0]) || !InRange(values[0], 8)) return;
  double length = values.size() > 1 && values[1] > 0 ? values[1] : kDefaultPatternPercent;
  if (!InRange(length, kLargestSize)) return;
  const bool millimetres = values.size() > 2 && values[2] == 1;
  // Percent of the diagonal by default: a diagonal of 10000 and LT 2,4 give a 400-unit pattern; a
  // third value of 1 means millimetres.
  length = millimetres ? length * kUnitsPerMm : length / 100 * Diagonal();
  pattern_.Set(static_cast<int>(values[0]), length);
}

void PlotInterpreter::PenWidth() {
  const std::vector<double> values = Parameters(2);
  // PW alone resets every pen to the default width, which is never scaled as a relative width.
  double width = values.empty() ? PenTable::kDefaultWidthMm : values[0];
  // Negative or NaN widths are ignored.
  if (!(width >= 0) || !InRange(width, kLargestSize)) return;
  // Relative widths are percent of the diagonal, turned into millimetres.
  if (relativeWidths_ && !values.empty()) width = width / 100 * Diagonal() / kUnitsPerMm;
  if (values.size() < 2) {
    pens_.SetWidths(width);
  } else if (const std::optional<int> pen = pens_.Select(values[1])) {
    pens_.SetWidth(*pen, width);
  }
  // Refreshes the collector in case the current pen's width changed.
  UpdatePen();
}

void PlotInterpreter::WidthUnits() {
  const std::vector<double> values = Parameters(1);
  // Any value but 1, or none, means millimetres; either way every width returns to the default,
  // discarding earlier PW.
  relativeWidths_ = !values.empty() && values[0] == 1;
  pens_.SetWidths(PenTable::kDefaultWidthMm);
  UpdatePen();
}

void PlotInterpreter::Label() {
  std::string text = reader_.TextUntil(labels_.Terminator());
  // TextUntil consumes the terminator, so a printed terminator is put back to be drawn.
  if (labels_.TerminatorPrinted()) text.push_back(static_cast<char>(labels_.Terminator()));
  collector_.Lift();
  const auto stroke = [this](std::span<const Point> points) {
    // Pen 0 draws nothing, yet the label still moves the pen.
    if (pen_ != 0) Polyline(points);
  };
  const Point end = labels_.Draw(text, position_, scaling_, stroke);
  // lineStart_ is not moved, so a later CP without parameters starts its new line from the last
  // point moved to before the label.
  if (InRange(end)) position_ = end;
  // The pen is left up after a label.
  penDown_ = false;
}

// Labels are drawn in solid lines whatever the line type.
void PlotInterpreter::Polyline(std::span<const Point> points) {
  // Each glyph stroke is lifted on both sides so it stays a separate stroke.
  collector_.Lift();
  for (std::size_t i = 1; i < points.size(); ++i) collector_.Line(points[i - 1], points[i]);
  collector_.Lift();
}

void PlotInterpreter::DefineTerminator() {
  // The character comes first; the mode after it prints the terminator only when it is 0.
  const std::optional<std::uint8_t> terminator = reader_.Character();
  const std::vector<double> values = Parameters(1);
  const bool printed = !values.empty() && values[0] == 0;
  // DT with no character restores ETX, not printed.
  labels_.SetTerminator(terminator.value_or(LabelWriter::kEndOfText), terminator && printed);
}

void PlotInterpreter::AbsoluteSize() {
  const std::vector<double> values = Parameters(2);
  // SI alone restores 0.187 by 0.269 centimetres; one value changes nothing.
  if (values.empty()) labels_.SetAbsoluteSize(0.187, 0.269);
  if (values.size() == 2 && InRange(values[0], kLargestSize) && InRange(values[1], kLargestSize)) {
    labels_.SetAbsoluteSize(values[0], values[1]);
  }
}

void PlotInterpreter::RelativeSize() {
  const std::vector<double> values = Parameters(2);
  // SR alone restores 0.75 by 1.5 percent of the P1-P2 span.
  if (values.empty()) labels_.SetRelativeSize(0.75, 1.5);
  if (values.size() == 2 && InRange(values[0], kLargestSize) && InRange(values[1], kLargestSize)) {
    labels_.SetRelativeSize(values[0], values[1]);
  }
}

void PlotInterpreter::AbsoluteDirection() {
  const std::vector<double> values = Parameters(2);
  if (values.empty()) labels_.SetAbsoluteDirection(1, 0);
  // 0,0 has no direction and is ignored.
  if (values.size() == 2 && (values[0] != 0 || values[1] != 0)) {
    labels_.SetAbsoluteDirection(values[0], values[1]);
  }
}

void PlotInterpreter::RelativeDirection() {
  const std::vector<double> values = Parameters(2);
  if (values.empty()) labels_.SetRelativeDirection(1, 0);
  if (values.size() == 2 && (values[0] != 0 || values[1] != 0)) {
    labels_.SetRelativeDirection(values[0], values[1]);
  }
}

void PlotInterpreter::Slant() {
  const std::vector<double> values = Parameters(1);
  const double tangent = values.empty() ? 0 : values[0];
  if (InRange(tangent, kLargestSize)) labels_.SetSlant(tangent);
}

void PlotInterpreter::ExtraSpace() {
  const std::vector<double> values = Parameters(2);
  // A missing value is 0, so ES 0.5 also sets the line spacing back to normal.
  const double spaces = values.empty() ? 0 : values[0];
  const double lines = values.size() > 1 ? values[1] : 0;
  if (InRange(spaces, kLargestSize) && InRange(lines, kLargestSize)) {
    labels_.SetExtraSpace(spaces, lines);
  }
}

void PlotInterpreter::LabelOrigin() {
  const std::vector<double> values = Parameters(1);
  const double position = values.empty() ? 1 : values[0];
  // Values past IsWhole and InRange may still be 0, negative or 10, which SetOrigin rejects.
  if (IsWhole(position) && InRange(position, 19)) labels_.SetOrigin(static_cast<int>(position));
}

// Without parameters, a carriage return and line feed from where the pen last moved to.
void PlotInterpreter::CharacterPlot() {
  const std::vector<double> values = Parameters(2);
  collector_.Lift();
  if (values.empty()) {
    // lines -1 moves one line down; updating lineStart_ too lets repeated CP stack lines from the
    // same column.
    const Point next = labels_.Move(lineStart_, 0, -1, scaling_);
    if (InRange(next)) position_ = lineStart_ = next;
  } else if (values.size() == 2 && InRange(values[0], kLargestSize) &&
             InRange(values[1], kLargestSize)) {
    // Moves by cells and lines from the current position; lineStart_ stays where it was.
    const Point next = labels_.Move(position_, values[0], values[1], scaling_);
    if (InRange(next)) position_ = next;
  }
}

void PlotInterpreter::Encoded() {
  // EncodedPolyline reads the PE data from the same reader this interpreter walks.
  EncodedPolyline(*this).Read(reader_);
}

void PlotInterpreter::EncodedPen(double pen) {
  // Folded and checked as SP numbers are.
  if (const std::optional<int> selected = pens_.Select(pen)) UsePen(*selected);
}

void PlotInterpreter::EncodedPoint(Point point, bool absolute, bool draw) {
  penDown_ = draw;
  // A pen-up point lifts first, so the next pen-down point starts a new stroke.
  if (!draw) collector_.Lift();
  MoveTo(absolute ? scaling_.ToPlotter(point) : Sum(position_, scaling_.DeltaToPlotter(point)));
}

void PlotInterpreter::PenColour() {
  const std::vector<double> values = Parameters(4);
  if (values.empty()) {
    pens_.ResetColours();
    return;
  }
  const std::optional<int> pen = pens_.Select(values[0]);
  if (!pen) return;
  // The pen counts as used even if it never draws, so its colour appears in the palette.
  highestPen_ = std::max(highestPen_, *pen);
  // One value resets that pen; two or three change nothing but highestPen_.
  if (values.size() == 1) pens_.ResetColour(*pen);
  if (values.size() == 4) pens_.SetColour(*pen, values[1], values[2], values[3]);
}

void PlotInterpreter::NumberOfPens() {
  const std::vector<double> values = Parameters(1);
  // SetCount ignores counts that are not powers of two from 2 to 256.
  if (!values.empty()) pens_.SetCount(values[0]);
}

void PlotInterpreter::ColourRange() {
  const std::vector<double> values = Parameters(6);
  // CR alone restores 0 to 255 for each primary; fewer than six values change nothing.
  if (values.empty()) pens_.SetRange({0, 255, 0, 255, 0, 255});
  if (values.size() == 6) {
    pens_.SetRange({values[0], values[1], values[2], values[3], values[4], values[5]});
  }
}

void PlotInterpreter::SkipText() {
  // The text is read up to the label terminator and dropped.
  reader_.TextUntil(labels_.Terminator());
}

void PlotInterpreter::SkipCharacter() {
  // SM's one character is read and thrown away, then the rest of the instruction.
  reader_.Character();
  reader_.SkipRest();
}

}  // namespace kavrel::hpgl
