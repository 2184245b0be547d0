// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include "formats/escp/BandSink.h"
#include "formats/escp/DotAxis.h"

namespace kavrel::escp {

// The area the bands cover, the grid their dots need, and whether any was in colour.
class PageExtent : public BandSink {
 public:
  void Print(const Band& band) override;

  bool Empty() const { return across_.Empty(); }
  bool HasColour() const { return colour_; }
  const DotAxis& Across() const { return across_; }
  const DotAxis& Down() const { return down_; }

 private:
  DotAxis across_;
  DotAxis down_;
  bool colour_ = false;
};

}  // namespace kavrel::escp
