// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// The scaling points P1 and P2 (IP, IR) and the user units mapped onto them (SC).
class Scaling {
 public:
  enum class Kind { kAnisotropic, kIsotropic, kPointFactor };

  struct Units {
    Kind kind = Kind::kAnisotropic;
    double xMin = 0;
    double xMax = 1;  // the x factor for kPointFactor
    double yMin = 0;
    double yMax = 1;   // the y factor for kPointFactor
    double left = 50;  // where isotropic units sit in the spare room, in percent
    double bottom = 50;
  };

  Scaling();

  void SetPoints(Point p1, Point p2);
  // False, changing nothing, for units that map no area.
  bool SetUnits(const Units& units);
  void ScaleOff() { units_.reset(); }
  bool Scaled() const { return units_.has_value(); }

  Point P1() const { return p1_; }
  Point P2() const { return p2_; }
  // Current units (user units while scaling is on) to plotter units.
  Point ToPlotter(Point point) const;
  Point DeltaToPlotter(Point delta) const;

 private:
  void Recompute();

  Point p1_;
  Point p2_;
  std::optional<Units> units_;
  Point factor_{1, 1};
  Point offset_;
};

}  // namespace kavrel::hpgl
