// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any bytes at all, as a transfer may bring them to the plot parser.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/KavrelError.h"
#include "formats/hpgl/HpglFormat.h"

namespace {

bool Within(const kavrel::hpgl::Box& box, kavrel::hpgl::Point p) {
  return p.x >= box.low.x && p.x <= box.high.x && p.y >= box.low.y && p.y <= box.high.y;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  kavrel::hpgl::IsHpgl(bytes);
  try {
    const kavrel::hpgl::Plot plot = kavrel::hpgl::ParseHpgl(bytes);
    // Whatever is drawn is finite, lies within the extent reported, and has its pen's colour.
    for (const kavrel::hpgl::Stroke& stroke : plot.strokes) {
      if (stroke.points.empty() || stroke.pen < 0 ||
          static_cast<std::size_t>(stroke.pen) >= plot.pens.size()) {
        __builtin_trap();
      }
      for (const kavrel::hpgl::Point& p : stroke.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !Within(plot.drawn, p)) {
          __builtin_trap();
        }
      }
    }
  } catch (const kavrel::KavrelError&) {
  }
  return 0;
}
