// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/pcl/EscapeReader.h"

#include <algorithm>

#include "formats/pcl/NotPcl.h"

namespace kavrel::pcl {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kFormFeed = 0x0C;

bool InRange(std::uint8_t byte, std::uint8_t first, std::uint8_t last) {
  return byte >= first && byte <= last;
}

bool IsDigit(std::uint8_t byte) {
  return InRange(byte, '0', '9');
}

// Most W and V parameters carry data; the DeskJet's print mode ESC &k#W does not.
bool CarriesData(const PclCommand& command) {
  // Print mode ESC &k#W carries no data, and among the &p commands only X does.
  if (command.Parameterised == '&' && command.Group == 'k') return false;
  if (command.Parameterised == '&' && command.Group == 'p') return command.Letter == 'X';
  return command.Letter == 'W' || command.Letter == 'V';
}

PclCommand Command(CommandKind kind) {
  PclCommand command;
  command.Kind = kind;
  return command;
}

}  // namespace

// Returns commands in stream order and nothing once the bytes run out. While a parameterised
// sequence is open, each call reads its next parameter. Otherwise every byte but escape and form
// feed is passed over.
std::optional<PclCommand> EscapeReader::Next() {
  while (at_ < bytes_.size()) {
    if (inSequence_) {
      if (auto command = NextParameter()) return command;
      continue;
    }
    const std::uint8_t byte = bytes_[at_++];
    // A form feed reached inside a sequence ends that sequence unread, so it is reported from here
    // on the next pass.
    if (byte == kFormFeed) return Command(CommandKind::FormFeed);
    if (byte != kEscape) continue;
    if (auto command = StartEscape()) return command;
  }
  return std::nullopt;
}

std::optional<PclCommand> EscapeReader::StartEscape() {
  // An escape as the very last byte is dropped.
  if (at_ >= bytes_.size()) return std::nullopt;
  const std::uint8_t next = bytes_[at_];
  // Bytes 0x21 to 0x2F open a parameterised sequence, with an optional group character 0x60 to
  // 0x7E after it. No command is reported until a parameter has been read.
  if (InRange(next, 0x21, 0x2F)) {
    ++at_;
    parameterised_ = static_cast<char>(next);
    group_ = 0;
    if (at_ < bytes_.size() && InRange(bytes_[at_], 0x60, 0x7E)) {
      group_ = static_cast<char>(bytes_[at_++]);
    }
    inSequence_ = true;
    return std::nullopt;
  }
  // Any other byte, such as a second escape, is not consumed and is read again by the main loop.
  if (!InRange(next, 0x30, 0x7E)) return std::nullopt;
  ++at_;
  PclCommand command = Command(CommandKind::TwoCharacter);
  command.Letter = static_cast<char>(next);
  return command;
}

std::optional<PclCommand> EscapeReader::NextParameter() {
  PclCommand command = Command(CommandKind::Parameterised);
  command.Parameterised = parameterised_;
  command.Group = group_;
  ReadValue(command);
  // When the stream ends in the middle of a parameter, that parameter is dropped.
  if (at_ >= bytes_.size()) {
    inSequence_ = false;
    return std::nullopt;
  }
  const std::uint8_t letter = bytes_[at_];
  // A lowercase letter is made uppercase and keeps the sequence open, while an uppercase letter
  // closes it. So "ESC *p10x20Y" gives X with 10, then Y with 20, both under '*' and 'p'.
  if (InRange(letter, 0x60, 0x7E)) {
    command.Letter = static_cast<char>(letter - 0x20);
  } else if (InRange(letter, 0x40, 0x5E)) {
    command.Letter = static_cast<char>(letter);
    inSequence_ = false;
  } else {
    // Not a sequence after all: the byte is read again as what it is.
    inSequence_ = false;
    return std::nullopt;
  }
  ++at_;
  if (CarriesData(command)) TakeData(command);
  return command;
}

void EscapeReader::ReadValue(PclCommand& command) {
  bool negative = false;
  if (at_ < bytes_.size() && (bytes_[at_] == '+' || bytes_[at_] == '-')) {
    command.Signed = true;
    negative = bytes_[at_++] == '-';
  }
  std::int64_t value = 0;
  for (; at_ < bytes_.size() && IsDigit(bytes_[at_]); ++at_) {
    // Digits saturate at kLargestValue, so 99999999999 reads as 1,000,000,000, and value × 10 + 9
    // always fits in 64 bits.
    value = std::min(value * 10 + (bytes_[at_] - '0'), kLargestValue);
  }
  // A fraction counts for nothing here: counts, offsets and positions are whole.
  if (at_ < bytes_.size() && bytes_[at_] == '.') {
    for (++at_; at_ < bytes_.size() && IsDigit(bytes_[at_]); ++at_) {
    }
  }
  // A lone sign or no digits at all reads as 0.
  command.Value = negative ? -value : value;
}

void EscapeReader::TakeData(PclCommand& command) {
  // A negative count takes no data. Comparing the count with the bytes left, rather than adding it
  // to at_, keeps the check free of overflow.
  const auto count = static_cast<std::size_t>(std::max<std::int64_t>(command.Value, 0));
  if (count > bytes_.size() - at_) ThrowNotPcl("data cut short");
  command.Data = bytes_.subspan(at_, count);
  at_ += count;
}

}  // namespace kavrel::pcl
