// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/hpgl/Plot.h"

namespace kavrel::hpgl {

// What a 7475A pen plotter with an ample buffer says back to an instrument that queries it on
// RS-232, which would stall waiting otherwise: the HP-GL output instructions (OA, OC, OD, OE,
// OF, OH, OI, OO, OP, OS, OW), the device-control queries (ESC .A .B .E .L .O .S), the
// enquiry and acknowledgement of ESC .H and ESC .I, and the output mode of ESC .M (trigger,
// initiator and terminator, by default a CR alone). Fed the bytes as they arrive, in chunks
// split anywhere; the state it keeps is small and bounded whatever arrives.
class PlotterAnswers {
 public:
  PlotterAnswers();

  // The bytes to send back for this chunk.
  std::vector<std::uint8_t> Feed(std::span<const std::uint8_t> bytes);

 private:
  enum class State {
    kInstruction,
    kSecondLetter,
    kParameters,
    kText,
    kTerminator,
    kCharacter,
    kEncoded,
    kQuoted,
    kEscape,
    kPcl,
    kDeviceControl,
    kDeviceParameters,
  };
  static constexpr std::size_t kMostFields = 14;

  void Take(std::uint8_t b);
  bool TakeHandshake(std::uint8_t b);
  void TakeInstruction(std::uint8_t b);
  void TakeParameter(std::uint8_t b);
  void TakeEscape(std::uint8_t b);
  void TakeDeviceControl(std::uint8_t b);
  void TakeDeviceParameter(std::uint8_t b);
  void Begin(int mnemonic);
  bool AnswerQuery(int mnemonic);
  void EndParameter();
  void EndInstruction();
  void ApplyDeviceControl();
  void Reset();
  void Answer(const std::string& text);
  std::string Field(std::size_t from) const;
  std::string Position() const;

  State state_ = State::kInstruction;
  State resume_ = State::kInstruction;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint8_t> held_;

  std::uint8_t first_ = 0;
  int mnemonic_ = 0;
  std::string number_;
  std::array<double, 4> parameters_{};
  std::size_t count_ = 0;

  Point position_;
  bool penDown_ = false;
  bool relative_ = false;
  Point p1_;
  Point p2_;
  Box window_;
  bool initialized_ = true;
  bool pointsChanged_ = false;
  std::uint8_t labelTerminator_ = 0x03;

  std::uint8_t device_ = 0;
  std::array<std::optional<int>, kMostFields> fields_{};
  std::size_t field_ = 0;
  std::string outputTerminator_ = "\r";
  std::uint8_t initiator_ = 0;
  std::uint8_t trigger_ = 0;
  std::uint8_t enquiry_ = 0;
  bool answerAlone_ = false;
  std::string acknowledgement_;
  std::string immediate_;
};

}  // namespace kavrel::hpgl
