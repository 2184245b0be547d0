// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/hpgl/PlotterAnswers.h"

namespace kavrel::testing {
namespace {

// Copies the answer bytes into a string so they compare against the expected text.
std::string Text(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// Hands bytes to Feed as one chunk. answers keeps its parse state between calls, so a later chunk
// continues where this one stopped.
std::string AnswerAll(hpgl::PlotterAnswers& answers, std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return Text(answers.Feed(std::span(data, bytes.size())));
}

struct Case {
  std::string_view sent;
  std::string_view answered;
};

// What an instrument sends before and while plotting, and what a 7475A answers.
const std::vector<Case>& Conversations() {
  // Shared by both conversation tests. IP1000,1000 moves P1 by 397,479 from 603,521, and P2 moves
  // by the same amount, from 10603,7721 to 11000,8200. PR10,-20 then 5,5 from 100,200 ends at
  // 115,185, which OC reports with the pen up.
  static const std::vector<Case> cases{
      {"OI;", "7475A\r"},
      {"IN;OS;OS;", "24\r16\r"},
      {"OS;PD;OS;PU;OS;", "24\r17\r16\r"},
      {"OE;", "0\r"},
      {"OH;", "0,0,11040,7721\r"},
      {"OP;", "603,521,10603,7721\r"},
      {"IP100,200,300,400;OS;OP;OS;", "26\r100,200,300,400\r16\r"},
      {"IP1000,1000;OP;", "1000,1000,11000,8200\r"},
      {"IW10,20,30,40;OW;IW;OW;", "10,20,30,40\r0,0,11040,7721\r"},
      {"OF;", "40,40\r"},
      {"OO;", "0,1,0,0,1,0,0,0\r"},
      {"SP1;PA100,200;PD;OA;PR10,-20,5,5;PU;OC;", "100,200,1\r115,185,0\r"},
      {"\x1b.B", "1024\r"},
      {"\x1b.L", "1024\r"},
      {"\x1b.O", "8\r"},
      {"\x1b.E", "0\r"},
      {"\x1b.A", "7475A\r"},
      {"\x1b.S", "0\r"},
      {"\x1b.(\x1b.Y\x1b.Z\x1b.)\x1b.R\x1b.@1024;0:\x1b.H200;5;6:\x1b.I81;;17:\x1b.N;19:", ""},
      {"IN;SP1;PU0,0;PD100,100;CI50;LT2;VS10;", ""},
      {"oi;", "7475A\r"},
      // Text and encoded data are no queries, whatever letters they hold.
      {"LBOS;OI\x03OI;", "7475A\r"},
      {"DT*;LBOI*OI;DT;LBOI*OS\x03OE;", "7475A\r0\r"},
      {"PE<=?OS_;OI;", "7475A\r"},
      {"CO\"OI\";OE;", "0\r"},
      // Device control between parameters, and in the middle of a label.
      {"PA10,\x1b.B20;OA;", "1024\r10,20,0\r"},
      {"LBAB\x1b.OCD\x03", "8\r"},
      // The output mode: terminator, initiator, trigger.
      {"\x1b.M;;;10:OI;", "7475A\n"},
      {"\x1b.M;;;13;10:OI;\x1b.B", "7475A\r\n1024\r\n"},
      {"\x1b.M;;;10:\x1b.M:OI;", "7475A\r"},
      {"\x1b.M;;;13;;35:OE;", "#0\r"},
      {"\x1b.M;17:OI;OE;?\x11OS;", "7475A\r0\r"},
      // Enquiry and acknowledgement: mode 1 with the terminator, mode 2 alone.
      {"\x1b.H80;5;6:IN;\x05", "\x06\r"},
      {"\x1b.I80;5;6;7:\x05PA0,0;\x05", "\x06\x07\x06\x07"},
      {"\x1b.N;19;33:\x1b.H80;5;6:\x05", "!\x06\r"},
      {"\x1b.H80;5;6:\x1b.R\x05", ""},
  };
  return cases;
}

TEST(PlotterAnswersTest, AnswersEachQueryAsA7475A) {
  for (const Case& c : Conversations()) {
    // A fresh PlotterAnswers for each case, so no state carries over between conversations.
    hpgl::PlotterAnswers answers;
    EXPECT_EQ(AnswerAll(answers, c.sent), c.answered) << c.sent;
  }
}

TEST(PlotterAnswersTest, ChunksSplitAnywhereGiveTheSameAnswers) {
  for (const Case& c : Conversations()) {
    // split runs from 0 to the full length, so an empty first or last chunk is fed too.
    for (std::size_t split = 0; split <= c.sent.size(); ++split) {
      hpgl::PlotterAnswers answers;
      std::string joined = AnswerAll(answers, c.sent.substr(0, split));
      joined += AnswerAll(answers, c.sent.substr(split));
      EXPECT_EQ(joined, c.answered) << c.sent << " split at " << split;
    }
    hpgl::PlotterAnswers answers;
    std::string byByte;
    // Feeding one byte at a time is the finest split, and the answers must still match.
    for (const char b : c.sent) byByte += AnswerAll(answers, std::string_view(&b, 1));
    EXPECT_EQ(byByte, c.answered) << c.sent << " byte by byte";
  }
}

TEST(PlotterAnswersTest, AnswersAQueryWhenItsSecondHalfArrives) {
  hpgl::PlotterAnswers answers;
  // "O" alone gives nothing; the answer to OS comes once "S;" completes it, and the same holds for
  // the escape sequence cut after "\x1b.".
  EXPECT_EQ(AnswerAll(answers, "IN;SP1;O"), "");
  EXPECT_EQ(AnswerAll(answers, "S;PA"), "24\r");
  EXPECT_EQ(AnswerAll(answers, "0,0;\x1b."), "");
  EXPECT_EQ(AnswerAll(answers, "B"), "1024\r");
}

TEST(PlotterAnswersTest, KeepsNoMoreThanABoundedState) {
  hpgl::PlotterAnswers answers;
  // An endless label, number and handshake string leave it answering as before.
  EXPECT_EQ(AnswerAll(answers, "PA" + std::string(100'000, '9') + ",1;OA;"), "1073741824,1,0\r");
  EXPECT_EQ(AnswerAll(answers, "\x1b.I" + std::string(100'000, ';') + ":OI;"), "7475A\r");
  // After \x1b.M;17: answers wait for byte 0x11. What is held is capped: releasing it gives
  // exactly 4096 bytes.
  EXPECT_EQ(AnswerAll(answers, "\x1b.M;17:" + std::string(100'000, 'O') + "I;"), "");
  EXPECT_EQ(AnswerAll(answers, "\x11").size(), 4096u);
}

}  // namespace
}  // namespace kavrel::testing
