// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// What the data of PE (polyline encoded, HP-GL/2) asks the pen to do.
class EncodedPolylineSink {
 public:
  virtual ~EncodedPolylineSink() = default;
  virtual void EncodedPen(double pen) = 0;
  // In current units: from the pen unless absolute; drawn unless the pen was lifted for it.
  virtual void EncodedPoint(Point point, bool absolute, bool draw) = 0;

 protected:
  EncodedPolylineSink() = default;
  EncodedPolylineSink(const EncodedPolylineSink&) = default;
  EncodedPolylineSink& operator=(const EncodedPolylineSink&) = default;
};

}  // namespace kavrel::hpgl
