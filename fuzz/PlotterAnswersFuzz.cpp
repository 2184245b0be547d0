// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// What an instrument sends, in chunks split where the first two bytes say: the answers are
// those the whole gets in one chunk.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/hpgl/PlotterAnswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::span sent(data + 2, size - 2);
  const std::size_t first = std::min<std::size_t>(data[0], sent.size());
  const std::size_t second = std::min<std::size_t>(first + data[1], sent.size());

  kavrel::hpgl::PlotterAnswers whole;
  const std::vector<std::uint8_t> expected = whole.Feed(sent);

  kavrel::hpgl::PlotterAnswers chunked;
  std::vector<std::uint8_t> answered = chunked.Feed(sent.first(first));
  for (const auto chunk : {sent.subspan(first, second - first), sent.subspan(second)}) {
    const std::vector<std::uint8_t> more = chunked.Feed(chunk);
    answered.insert(answered.end(), more.begin(), more.end());
  }
  if (answered != expected) __builtin_trap();
  return 0;
}
