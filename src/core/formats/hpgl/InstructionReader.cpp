// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/InstructionReader.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace kavrel::hpgl {
namespace {

constexpr std::uint8_t kEscape = 0x1B;
// No parameter of any plot comes near this: it stands for any number too large for a double.
constexpr double kSaturation = 1e18;

bool IsLetter(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

std::uint8_t Upper(std::uint8_t b) {
  return b >= 'a' && b <= 'z' ? static_cast<std::uint8_t>(b - 'a' + 'A') : b;
}

bool IsDigit(std::uint8_t b) {
  return b >= '0' && b <= '9';
}

// Control characters other than ESC count as blanks: plotters ignore them between parameters.
bool IsSeparator(std::uint8_t b) {
  return b == ' ' || b == ',' || (b < 0x20 && b != kEscape) || b == 0x7F;
}

bool IsLowerParameter(std::uint8_t b) {
  // Lower-case parameter characters close a PCL value and go on; upper-case ones in
  // IsUpperParameter close the value and the sequence.
  return b >= 0x60 && b <= 0x7E;
}

bool IsUpperParameter(std::uint8_t b) {
  return b >= 0x40 && b <= 0x5E;
}

}  // namespace

InstructionReader::InstructionReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

std::uint8_t InstructionReader::At(std::size_t offset) const {
  // Reads past the end give 0, so lookahead needs no bounds check; 0 is no letter, digit, sign,
  // dot or quote.
  return offset < bytes_.size() ? bytes_[offset] : 0;
}

std::optional<std::uint8_t> InstructionReader::Peek() const {
  if (AtEnd()) return std::nullopt;
  return bytes_[at_];
}

std::optional<int> InstructionReader::NextMnemonic() {
  // Noise is reset on each call, so SkippedNoise tells only of bytes passed before the mnemonic
  // returned.
  noise_ = false;
  while (!AtEnd()) {
    const std::uint8_t b = bytes_[at_];
    if (b == kEscape) {
      SkipEscape();
    } else if (pcl_) {
      // In PCL, only an ESC counts, until ESC % B or the UEL brings the plot back.
      ++at_;
    } else if (b == '@' && Upper(At(at_ + 1)) == 'P' && Upper(At(at_ + 2)) == 'J' &&
               Upper(At(at_ + 3)) == 'L') {
      // "@PJL", in any case, starts a job-control line, which is skipped through its newline.
      SkipLine();
    } else if (IsLetter(b) && IsLetter(At(at_ + 1))) {
      // The upper-cased first letter times 256 plus the second: "pd" gives 80 × 256 + 68 = 20548.
      const int code = Upper(b) * 256 + Upper(At(at_ + 1));
      at_ += 2;
      return code;
    } else {
      if (!IsSeparator(b) && b != ';') noise_ = true;
      ++at_;
    }
  }
  return std::nullopt;
}

void InstructionReader::SkipSeparators() {
  // In PCL no parameter is read, so Number returns nothing and the instruction ends.
  while (!AtEnd() && !pcl_) {
    if (bytes_[at_] == kEscape) {
      SkipEscape();
    } else if (IsSeparator(bytes_[at_])) {
      ++at_;
    } else {
      return;
    }
  }
}

bool InstructionReader::StartsNumber() const {
  std::size_t at = at_;
  // A sign and a leading dot may come before the first digit: "-.5" starts a number, while "-."
  // and "+" do not.
  if (At(at) == '+' || At(at) == '-') ++at;
  if (At(at) == '.') ++at;
  return IsDigit(At(at));
}

std::optional<double> InstructionReader::Number() {
  SkipSeparators();
  if (AtEnd() || pcl_ || !StartsNumber()) return std::nullopt;
  // When no number follows, only the separators are consumed.
  return ReadNumber();
}

double InstructionReader::ReadNumber() {
  const std::size_t start = at_;
  if (At(at_) == '+' || At(at_) == '-') ++at_;
  const std::size_t whole = at_;
  while (IsDigit(At(at_))) ++at_;
  // A non-zero digit before the point means an out-of-range result was too large rather than too
  // small.
  const bool large = std::any_of(bytes_.begin() + static_cast<std::ptrdiff_t>(whole),
                                 bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                 [](std::uint8_t b) { return b != '0'; });
  if (At(at_) == '.') ++at_;
  while (IsDigit(At(at_))) ++at_;
  const char* first = reinterpret_cast<const char*>(bytes_.data()) + start;
  const char* last = reinterpret_cast<const char*>(bytes_.data()) + at_;
  const bool negative = *first == '-';
  // from_chars takes no '+', so the sign is stripped here and applied after.
  if (*first == '+' || negative) ++first;
  double value = 0;
  if (std::from_chars(first, last, value).ec == std::errc::result_out_of_range) {
    // A value too large saturates at 1e18, as a 400-digit integer does; one too small reads as 0.
    value = large ? kSaturation : 0;
  }
  return negative ? -value : value;
}

bool InstructionReader::SkipRest() {
  // Stays true until a byte that no parameter could hold, or a quote that is never closed.
  bool clean = true;
  while (!AtEnd() && !pcl_) {
    const std::uint8_t b = bytes_[at_];
    if (b == ';') {
      ++at_;
      // The ';' is consumed; a letter that starts the next mnemonic is left in place.
      return clean;
    }
    if (IsLetter(b)) return clean;
    if (b == kEscape) {
      SkipEscape();
    } else if (b == '"') {
      // A quoted string is skipped whole, so a ';' or a letter inside it does not end the
      // instruction.
      clean = SkipQuoted() && clean;
    } else {
      if (!IsSeparator(b) && !IsDigit(b) && b != '.' && b != '+' && b != '-') clean = false;
      ++at_;
    }
  }
  return clean;
}

bool InstructionReader::SkipQuoted() {
  const auto close = std::find(bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + 1), bytes_.end(),
                               std::uint8_t{'"'});
  const bool closed = close != bytes_.end();
  // Just past the closing quote, or at the end when there is none.
  at_ = static_cast<std::size_t>(close - bytes_.begin()) + (closed ? 1 : 0);
  return closed;
}

std::optional<std::uint8_t> InstructionReader::Character() {
  // The ';' is left unconsumed for SkipRest or the caller.
  if (AtEnd() || bytes_[at_] == ';') return std::nullopt;
  return bytes_[at_++];
}

std::string InstructionReader::TextUntil(std::uint8_t terminator) {
  const auto begin = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
  const auto end = std::find(begin, bytes_.end(), terminator);
  std::string text(begin, end);
  // The terminator is consumed but kept out of the text; with no terminator, the text runs to the
  // end.
  at_ = static_cast<std::size_t>(end - bytes_.begin()) + (end != bytes_.end() ? 1 : 0);
  return text;
}

void InstructionReader::SkipEscape() {
  // ESC . is device control, ESC % is a language switch, and ESC followed by 0x21 to 0x2F is a
  // parameterised PCL sequence; any other escape takes two bytes.
  const std::uint8_t kind = At(at_ + 1);
  if (kind == '.') {
    SkipDeviceControl();
  } else if (kind == '%') {
    SkipLanguageSwitch();
  } else if (kind >= 0x21 && kind <= 0x2F) {
    SkipPclSequence();
  } else {
    at_ = std::min(at_ + 2, bytes_.size());
  }
}

void InstructionReader::SkipDeviceControl() {
  const std::uint8_t kind = Upper(At(at_ + 2));
  at_ = std::min(at_ + 3, bytes_.size());
  // Only these kinds carry parameters: digits, ';' and spaces, then a closing ':' if there is one,
  // as in ESC . I 81;;17: .
  if (std::string_view("@HIMNPT").find(static_cast<char>(kind)) == std::string_view::npos) {
    return;
  }
  while (!AtEnd() && (IsDigit(bytes_[at_]) || bytes_[at_] == ';' || bytes_[at_] == ' ')) ++at_;
  if (At(at_) == ':') ++at_;
}

// ESC % -1 B enters HP-GL/2 from PCL, ESC % 0 A goes back, ESC % -12345 X is the UEL.
void InstructionReader::SkipLanguageSwitch() {
  // Skips ESC and '%', then a signed number.
  at_ += 2;
  if (At(at_) == '-' || At(at_) == '+') ++at_;
  while (IsDigit(At(at_))) ++at_;
  const std::uint8_t command = Upper(At(at_));
  // Any other letter leaves the mode as it was.
  if (command == 'A') pcl_ = true;
  if (command == 'B' || command == 'X') pcl_ = false;
  if (IsLetter(At(at_))) ++at_;
}

// ESC, a parameterised character, a group character, then values each closed by a parameter
// character, the last in upper case; W closes a value that counts binary bytes to follow.
void InstructionReader::SkipPclSequence() {
  at_ += 2;
  // In ESC & l 1 o 2 A, 'l' is the group, 'o' closes 1 and goes on, and 'A' closes 2 and the
  // sequence.
  if (IsLowerParameter(At(at_))) ++at_;
  while (!AtEnd()) {
    double value = 0;
    if (StartsNumber()) value = ReadNumber();
    const std::uint8_t parameter = At(at_);
    // A byte that is no parameter character ends the sequence without being consumed.
    if (!IsLowerParameter(parameter) && !IsUpperParameter(parameter)) return;
    ++at_;
    if (Upper(parameter) == 'W' && value > 0) {
      // ESC * b 12 W skips 12 bytes of binary data but never goes past the end; a huge count is
      // capped at kSaturation before it is converted.
      at_ += std::min(static_cast<std::size_t>(std::min(value, kSaturation)), bytes_.size() - at_);
    }
    if (IsUpperParameter(parameter)) return;
  }
}

void InstructionReader::SkipLine() {
  // Just past the newline, or at the end when there is none.
  const auto end = std::find(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.end(),
                             std::uint8_t{'\n'});
  at_ = static_cast<std::size_t>(end - bytes_.begin()) + (end != bytes_.end() ? 1 : 0);
}

}  // namespace kavrel::hpgl
