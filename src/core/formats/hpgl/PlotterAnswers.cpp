// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/hpgl/PlotterAnswers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <utility>

#include "formats/hpgl/InstructionReader.h"
#include "formats/hpgl/PlotterModel.h"

namespace kavrel::hpgl {
namespace {

// These caps keep the state bounded: a number keeps at most 24 characters, held answers at most
// 4096 bytes, and a device-control field at most 2^20, so value * 10 + 9 stays far below the int
// limit.
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kEndOfText = 0x03;
constexpr std::size_t kLongestNumber = 24;
constexpr std::size_t kMostHeld = 4096;
constexpr int kLargestField = 1 << 20;
// Status bits: pen down, P1 or P2 changed, initialized, ready.
constexpr int kPenDown = 1;
// OS adds these up, so ready, just initialized and pen down gives 16 + 8 + 1 = 25.
constexpr int kPointsChanged = 2;
constexpr int kInitialized = 8;
constexpr int kReady = 16;
// Extended status: the buffer is empty.
constexpr std::string_view kExtendedStatus = "8";
// Reported for both ESC .B and ESC .L.
constexpr std::string_view kBufferSize = "1024";

bool IsLetter(std::uint8_t b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

char Upper(std::uint8_t b) {
  return static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b);
}

// Decides only which bytes join a number; whether they parse is left to from_chars in
// EndParameter.
bool IsNumeric(std::uint8_t b) {
  return (b >= '0' && b <= '9') || b == '.' || b == '-' || b == '+';
}

// Clamping to plus or minus 2^30 first keeps the cast to long long in range; round takes halves
// away from zero, so 2.5 gives "3" and -2.5 gives "-3".
std::string Whole(double value) {
  const double held = std::clamp(value, -kLargestCoordinate, kLargestCoordinate);
  return std::to_string(static_cast<long long>(std::round(held)));
}

// Written as low x, low y, high x, high y; for the hard clip limits this gives "0,0,11040,7721".
std::string Corners(Point low, Point high) {
  return Whole(low.x) + "," + Whole(low.y) + "," + Whole(high.x) + "," + Whole(high.y);
}

}  // namespace

PlotterAnswers::PlotterAnswers() {
  Reset();
}

// Restores only the plotting state; the handshake and output settings, the status flags and the
// label terminator keep their values.
void PlotterAnswers::Reset() {
  position_ = {};
  penDown_ = false;
  relative_ = false;
  p1_ = kDefaultP1;
  p2_ = kDefaultP2;
  window_ = kHardClip;
}

// All parsing state lives in members, so an instruction split across chunks carries on; exchange
// empties out_, so each call returns only what this chunk produced, while held_ keeps waiting for
// its trigger across calls.
std::vector<std::uint8_t> PlotterAnswers::Feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) Take(b);
  return std::exchange(out_, {});
}

void PlotterAnswers::Take(std::uint8_t b) {
  if (TakeHandshake(b)) return;
  // An escape breaks into any HP-GL state, first closing a pending number so its digits are not
  // joined to later ones; resume_ records where to return once the escape sequence is over.
  if (b == kEscape && state_ != State::kEscape && state_ != State::kPcl &&
      state_ != State::kDeviceControl && state_ != State::kDeviceParameters) {
    EndParameter();
    resume_ = state_;
    state_ = State::kEscape;
    return;
  }
  switch (state_) {
    case State::kInstruction:
    case State::kSecondLetter:
      TakeInstruction(b);
      break;
    case State::kParameters:
      TakeParameter(b);
      break;
    case State::kText:
      // Label bytes are skipped unread until the terminator, so letters inside a label start no
      // instruction.
      if (b == labelTerminator_) state_ = State::kInstruction;
      break;
    case State::kTerminator:
      // DT followed straight by ';' restores the end-of-text terminator; any other byte becomes
      // the terminator, and what follows is read as parameters up to ';' or a letter.
      labelTerminator_ = b == ';' ? kEndOfText : b;
      state_ = b == ';' ? State::kInstruction : State::kParameters;
      break;
    case State::kCharacter:
      // SM's one symbol byte is skipped, whatever it is.
      state_ = b == ';' ? State::kInstruction : State::kParameters;
      break;
    case State::kEncoded:
      if (b == ';') state_ = State::kInstruction;
      break;
    case State::kQuoted:
      if (b == '"') state_ = State::kParameters;
      break;
    case State::kEscape:
    case State::kPcl:
      TakeEscape(b);
      break;
    case State::kDeviceControl:
      TakeDeviceControl(b);
      break;
    case State::kDeviceParameters:
      TakeDeviceParameter(b);
      break;
  }
}

// The enquiry and the output trigger act on arrival, wherever they come in the plot.
bool PlotterAnswers::TakeHandshake(std::uint8_t b) {
  // The trigger byte releases held answers but is not consumed, so it is still parsed as plot
  // data; the enquiry byte is consumed and never reaches the parser. With ESC .I the
  // acknowledgement goes out raw and at once; with ESC .H the immediate response goes out raw,
  // then the acknowledgement through Answer, with initiator and terminator, and held if a trigger
  // is set.
  if (trigger_ != 0 && b == trigger_ && !held_.empty()) {
    out_.insert(out_.end(), held_.begin(), held_.end());
    held_.clear();
  }
  if (enquiry_ == 0 || b != enquiry_) return false;
  if (answerAlone_) {
    out_.insert(out_.end(), acknowledgement_.begin(), acknowledgement_.end());
  } else {
    out_.insert(out_.end(), immediate_.begin(), immediate_.end());
    Answer(acknowledgement_);
  }
  return true;
}

void PlotterAnswers::TakeInstruction(std::uint8_t b) {
  // A non-letter drops a pending first letter, so "P;A" is never read as PA.
  if (!IsLetter(b)) {
    state_ = State::kInstruction;
    return;
  }
  if (state_ == State::kInstruction) {
    first_ = b;
    state_ = State::kSecondLetter;
    return;
  }
  // Case folding makes "pa" and "PA" the same code, 'P' * 256 + 'A' = 20545.
  Begin(Upper(first_) * 256 + Upper(b));
}

void PlotterAnswers::Begin(int mnemonic) {
  state_ = State::kParameters;
  // mnemonic_ stays 0 for queries and for instructions that take text, so EndParameter drops any
  // numbers they carry.
  mnemonic_ = 0;
  count_ = 0;
  // Queries answer on their second letter, before any parameter or ';' arrives.
  if (AnswerQuery(mnemonic)) return;
  if (mnemonic == Mnemonic("LB") || mnemonic == Mnemonic("BL") || mnemonic == Mnemonic("WD")) {
    state_ = State::kText;
  } else if (mnemonic == Mnemonic("DT")) {
    state_ = State::kTerminator;
  } else if (mnemonic == Mnemonic("SM")) {
    state_ = State::kCharacter;
  } else if (mnemonic == Mnemonic("PE")) {
    state_ = State::kEncoded;
  } else {
    mnemonic_ = mnemonic;
  }
  // PU and PD set the pen state even with no coordinates; PA and PR set whether later motions, PU
  // and PD ones included, are relative.
  if (mnemonic == Mnemonic("PU") || mnemonic == Mnemonic("PD")) {
    penDown_ = mnemonic == Mnemonic("PD");
  }
  if (mnemonic == Mnemonic("PA") || mnemonic == Mnemonic("PR")) {
    relative_ = mnemonic == Mnemonic("PR");
  }
}

bool PlotterAnswers::AnswerQuery(int mnemonic) {
  switch (mnemonic) {
    case Mnemonic("OI"):
      Answer("7475A");
      return true;
    case Mnemonic("OS"):
      Answer(std::to_string(kReady | (initialized_ ? kInitialized : 0) |
                            (pointsChanged_ ? kPointsChanged : 0) | (penDown_ ? kPenDown : 0)));
      // The initialized bit is reported once: the first OS after construction or IN shows it, and
      // then it is cleared.
      initialized_ = false;
      return true;
    case Mnemonic("OE"):
      Answer("0");
      return true;
    case Mnemonic("OA"):
    case Mnemonic("OC"):
    case Mnemonic("OD"):
      // All three give the same "x,y,pen" string from the tracked position.
      Answer(Position());
      return true;
    case Mnemonic("OF"):
      Answer(Whole(kUnitsPerMm) + "," + Whole(kUnitsPerMm));
      return true;
    case Mnemonic("OH"):
      Answer(Corners(kHardClip.low, kHardClip.high));
      return true;
    case Mnemonic("OO"):
      Answer("0,1,0,0,1,0,0,0");
      return true;
    case Mnemonic("OP"):
      Answer(Corners(p1_, p2_));
      // OP likewise clears the flag that IP sets.
      pointsChanged_ = false;
      return true;
    case Mnemonic("OW"):
      Answer(Corners(window_.low, window_.high));
      return true;
    default:
      return false;
  }
}

std::string PlotterAnswers::Position() const {
  return Whole(position_.x) + "," + Whole(position_.y) + "," + (penDown_ ? "1" : "0");
}

void PlotterAnswers::TakeParameter(std::uint8_t b) {
  if (IsNumeric(b)) {
    // A sign after digits starts the next number, so "10-20" gives 10 and -20; characters past the
    // 24th are dropped.
    if ((b == '-' || b == '+') && !number_.empty()) EndParameter();
    if (number_.size() < kLongestNumber) number_.push_back(static_cast<char>(b));
  } else if (b == ';' || IsLetter(b)) {
    EndParameter();
    EndInstruction();
    state_ = State::kInstruction;
    if (IsLetter(b)) TakeInstruction(b);
  } else if (b == '"') {
    state_ = State::kQuoted;
  } else {
    // Commas, spaces and any other bytes just end the current number.
    EndParameter();
  }
}

void PlotterAnswers::EndParameter() {
  if (number_.empty()) return;
  std::string_view text = number_;
  // from_chars accepts no leading '+', so it is removed first.
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  number_.clear();
  // Unreadable, infinite or NaN numbers, and those of untracked instructions, are dropped; once
  // four values are held, further ones are ignored.
  if (error != std::errc() || !std::isfinite(value) || mnemonic_ == 0) return;
  if (count_ < parameters_.size()) parameters_[count_++] = value;
  const bool motion = mnemonic_ == Mnemonic("PA") || mnemonic_ == Mnemonic("PR") ||
                      mnemonic_ == Mnemonic("PU") || mnemonic_ == Mnemonic("PD");
  // Each complete x,y pair moves the pen at once and frees the slots for the next pair, so from
  // the origin PR10,10,5,5 ends at (15,15).
  if (!motion || count_ < 2) return;
  const Point to{parameters_[0], parameters_[1]};
  position_ = relative_ ? Point{position_.x + to.x, position_.y + to.y} : to;
  // Clamped so that reported coordinates stay within plus or minus 2^30.
  position_ = {std::clamp(position_.x, -kLargestCoordinate, kLargestCoordinate),
               std::clamp(position_.y, -kLargestCoordinate, kLargestCoordinate)};
  count_ = 0;
}

void PlotterAnswers::EndInstruction() {
  const auto& p = parameters_;
  if (mnemonic_ == Mnemonic("IN")) {
    Reset();
    initialized_ = true;
  } else if (mnemonic_ == Mnemonic("DF")) {
    relative_ = false;
    window_ = kHardClip;
  } else if (mnemonic_ == Mnemonic("IP")) {
    // With no parameters IP restores both default points; with two, P2 follows P1 so the span is
    // kept, so IP0,0 from the defaults gives P2 = (10000,7200); with four, both are set.
    const Point span{p2_.x - p1_.x, p2_.y - p1_.y};
    if (count_ == 0) p1_ = kDefaultP1;
    if (count_ >= 2) p1_ = {p[0], p[1]};
    p2_ = count_ == 4 ? Point{p[2], p[3]} : Point{p1_.x + span.x, p1_.y + span.y};
    if (count_ == 0) p2_ = kDefaultP2;
    pointsChanged_ = true;
  } else if (mnemonic_ == Mnemonic("IW")) {
    // IW with no parameters restores the hard clip limits and with four takes them as given; any
    // other count leaves the window.
    if (count_ == 0) window_ = kHardClip;
    if (count_ == 4) window_ = {{p[0], p[1]}, {p[2], p[3]}};
  }
  // Numbers arriving before the next instruction are dropped, since mnemonic_ is now 0.
  mnemonic_ = 0;
  count_ = 0;
}

// ESC . starts a device-control instruction; any other escape is PCL's, which ends at its
// first capital.
void PlotterAnswers::TakeEscape(std::uint8_t b) {
  // After ESC, bytes 0x21 to 0x2F start a longer sequence that runs until a byte from 0x40 to
  // 0x5E; any other byte ends the escape at once and is itself dropped.
  if (state_ == State::kEscape && b == '.') {
    state_ = State::kDeviceControl;
  } else if (state_ == State::kEscape && b >= 0x21 && b <= 0x2F) {
    state_ = State::kPcl;
  } else if (state_ == State::kEscape || (b >= 0x40 && b <= 0x5E)) {
    state_ = resume_;
  }
}

void PlotterAnswers::TakeDeviceControl(std::uint8_t b) {
  // The letter is taken in either case, and the state returns to where the escape broke in before
  // answering, so queries without parameters end here; those with fields switch to
  // kDeviceParameters below.
  device_ = static_cast<std::uint8_t>(Upper(b));
  state_ = resume_;
  switch (device_) {
    case 'A':
      Answer("7475A");
      break;
    case 'B':
    case 'L':
      Answer(std::string(kBufferSize));
      break;
    case 'E':
    case 'S':
      Answer("0");
      break;
    case 'O':
      Answer(std::string(kExtendedStatus));
      break;
    case 'R':
      // ESC .R clears only the enquiry handshake; trigger, initiator and output terminator stay.
      enquiry_ = 0;
      acknowledgement_.clear();
      immediate_.clear();
      break;
    case '@':
    case 'H':
    case 'I':
    case 'M':
    case 'N':
    case 'P':
    case 'T':
      // Each instruction with fields starts with none of them present.
      fields_.fill(std::nullopt);
      field_ = 0;
      state_ = State::kDeviceParameters;
      break;
    default:
      break;
  }
}

// Decimal fields separated by ';' up to a ':'; anything else also ends them and is then
// taken as it would have been.
void PlotterAnswers::TakeDeviceParameter(std::uint8_t b) {
  if (b >= '0' && b <= '9') {
    // Digits past the fourteenth field are ignored.
    if (field_ < kMostFields) {
      const int value = fields_[field_].value_or(0);
      fields_[field_] = std::min(value * 10 + (b - '0'), kLargestField);
    }
  } else if (b == ';') {
    ++field_;
    // Extra ';' cannot move field_ past the end.
    field_ = std::min(field_, kMostFields);
  } else if (b != ' ') {
    // ':' is consumed; any other ending byte is fed again in the interrupted state, which is never
    // kDeviceParameters, so this recurses only once. For example, ESC .I81;5;6: sets enquiry byte
    // 5 and an acknowledgement of byte 6.
    ApplyDeviceControl();
    state_ = resume_;
    if (b != ':') Take(b);
  }
}

// Characters from the given field on, as handshake strings give them; 0 or none ends them.
std::string PlotterAnswers::Field(std::size_t from) const {
  std::string text;
  for (std::size_t i = from; i < kMostFields && fields_[i].value_or(0) != 0; ++i) {
    // Masked to seven bits and stopping at the first absent or zero field, so fields 13;10 give
    // "\r\n".
    text.push_back(static_cast<char>(*fields_[i] & 0x7F));
  }
  return text;
}

void PlotterAnswers::ApplyDeviceControl() {
  const auto character = [this](std::size_t i) {
    return static_cast<std::uint8_t>(fields_[i].value_or(0) & 0x7F);
  };
  if (device_ == 'M') {
    trigger_ = character(1);
    initiator_ = character(5);
    // The output terminator takes up to two characters from field 3 on, or CR alone when field 3
    // is absent or masks to zero; with no trigger nothing would release held answers, so they go
    // out now.
    outputTerminator_ = character(3) == 0 ? "\r" : Field(3).substr(0, 2);
    if (trigger_ == 0) {
      out_.insert(out_.end(), held_.begin(), held_.end());
      held_.clear();
    }
  } else if (device_ == 'H' || device_ == 'I') {
    // The enquiry comes from field 1 and the acknowledgement from field 2 on; ESC .I rather than
    // .H makes the acknowledgement be sent alone.
    enquiry_ = character(1);
    acknowledgement_ = Field(2);
    answerAlone_ = device_ == 'I';
  } else if (device_ == 'N') {
    immediate_ = Field(2);
  }
}

void PlotterAnswers::Answer(const std::string& text) {
  // While a trigger is set, answers wait in held_ for it; anything past 4096 bytes is cut, even
  // partway through an answer.
  std::vector<std::uint8_t>& to = trigger_ != 0 ? held_ : out_;
  if (initiator_ != 0) to.push_back(initiator_);
  to.insert(to.end(), text.begin(), text.end());
  to.insert(to.end(), outputTerminator_.begin(), outputTerminator_.end());
  if (held_.size() > kMostHeld) held_.resize(kMostHeld);
}

}  // namespace kavrel::hpgl
