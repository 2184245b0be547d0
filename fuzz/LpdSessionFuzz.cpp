// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// What an LPD client sends, in chunks split where the first two bytes say: the replies, the
// files and the refusal are those the whole gets in one chunk, and no job holds more than its
// room.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sources/LpdSession.h"

namespace {

constexpr std::uint64_t kRoom = 4096;

struct Outcome {
  std::vector<std::uint8_t> Reply;
  std::vector<std::vector<std::uint8_t>> Files;
  std::string Refusal;

  bool operator==(const Outcome&) const = default;
};

void Take(kavrel::LpdSession& session, std::span<const std::uint8_t> bytes, Outcome& outcome) {
  kavrel::LpdSession::Step step = session.Feed(bytes);
  if (session.BytesHeld() > kRoom) __builtin_trap();
  outcome.Reply.insert(outcome.Reply.end(), step.Reply.begin(), step.Reply.end());
  for (kavrel::LpdJobFile& file : step.Files) {
    if (file.Bytes.size() > kRoom) __builtin_trap();
    outcome.Files.push_back(std::move(file.Bytes));
  }
  if (step.Refusal) outcome.Refusal = *step.Refusal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::span sent(data + 2, size - 2);
  const std::size_t first = std::min<std::size_t>(data[0], sent.size());
  const std::size_t second = std::min<std::size_t>(first + data[1], sent.size());

  kavrel::LpdSession whole("", kRoom);
  Outcome expected;
  Take(whole, sent, expected);

  kavrel::LpdSession chunked("", kRoom);
  Outcome outcome;
  Take(chunked, sent.first(first), outcome);
  Take(chunked, sent.subspan(first, second - first), outcome);
  Take(chunked, sent.subspan(second), outcome);
  if (!(outcome == expected) || chunked.Unfinished() != whole.Unfinished()) __builtin_trap();
  return 0;
}
