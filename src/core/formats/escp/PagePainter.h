// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <utility>

#include "formats/bmp/Bitmap.h"
#include "formats/escp/BandSink.h"
#include "formats/escp/PageExtent.h"

namespace kavrel::escp {

// Puts each band's dots onto a page as large as the extent, or as much of it from the top as a
// bitmap can hold: white, with black, or with the colours that the inks printed over one
// another make.
class PagePainter : public BandSink {
 public:
  explicit PagePainter(const PageExtent& extent);

  void Print(const Band& band) override;
  bmp::Bitmap TakePage() { return std::move(page_); }

 private:
  void PrintColumns(const Band& band);
  void PrintRows(const Band& band);
  void Dot(const Band& band, std::int64_t column, std::int64_t row);

  DotAxis across_;
  DotAxis down_;
  bool colour_;
  bmp::Bitmap page_;
};

}  // namespace kavrel::escp
