// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
//
// The glyphs are the Hershey simplex Roman set, public domain, as these acknowledgements ask:
// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the U. S.
// National Bureau of Standards. The format of the Font data in this distribution was originally
// created by James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821.
#include "formats/hpgl/StrokeFont.h"

#include <array>
#include <string_view>
#include <vector>

namespace kavrel::hpgl {
namespace {

// One glyph a line, from space to tilde: the left and right margins, then coordinate pairs,
// each a character counted from 'R', y downwards from the middle; " R" lifts the pen.
constexpr std::array<std::string_view, 95> kGlyphs{
    R"~(JZ)~",                                                                      // ' '
    R"~(MWRFRT RRYQZR[SZRY)~",                                                      // '!'
    R"~(JZNFNM RVFVM)~",                                                            // '"'
    R"~(H]SBLb RYBRb RLOZO RKUYU)~",                                                // '#'
    R"~(H\PBP_ RTBT_ RYIWGTFPFMGKIKKLMMNOOUQWRXSYUYXWZT[P[MZKX)~",                  // '$'
    R"~(F^[FI[ RNFPHPJOLMMKMIKIIJGLFNFPGSHVHYG[F RWTUUTWTYV[X[ZZ[X[VYTWT)~",        // '%'
    R"~(E_\O\N[MZMYNXPVUTXRZP[L[JZIYHWHUISJRQNRMSKSIRGPFNGMIMKNNPQUXWZY[[[\Z\Y)~",  // '&'
    R"~(MWRHQGRFSGSIRKQL)~",                                                        // "'"
    R"~(KYVBTDRGPKOPOTPYR]T`Vb)~",                                                  // '('
    R"~(KYNBPDRGTKUPUTTYR]P`Nb)~",                                                  // ')'
    R"~(JZRLRX RMOWU RWOMU)~",                                                      // '*'
    R"~(E_RIR[ RIR[R)~",                                                            // '+'
    R"~(NVSWRXQWRVSWSYQ[)~",                                                        // ','
    R"~(E_IR[R)~",                                                                  // '-'
    R"~(NVRVQWRXSWRV)~",                                                            // '.'
    R"~(G][BIb)~",                                                                  // '/'
    R"~(H\QFNGLJKOKRLWNZQ[S[VZXWYRYOXJVGSFQF)~",                                    // '0'
    R"~(H\NJPISFS[)~",                                                              // '1'
    R"~(H\LKLJMHNGPFTFVGWHXJXLWNUQK[Y[)~",                                          // '2'
    R"~(H\MFXFRNUNWOXPYSYUXXVZS[P[MZLYKW)~",                                        // '3'
    R"~(H\UFKTZT RUFU[)~",                                                          // '4'
    R"~(H\WFMFLOMNPMSMVNXPYSYUXXVZS[P[MZLYKW)~",                                    // '5'
    R"~(H\XIWGTFRFOGMJLOLTMXOZR[S[VZXXYUYTXQVOSNRNOOMQLT)~",                        // '6'
    R"~(H\YFO[ RKFYF)~",                                                            // '7'
    R"~(H\PFMGLILKMMONSOVPXRYTYWXYWZT[P[MZLYKWKTLRNPQOUNWMXKXIWGTFPF)~",            // '8'
    R"~(H\XMWPURRSQSNRLPKMKLLINGQFRFUGWIXMXRWWUZR[P[MZLX)~",                        // '9'
    R"~(NVROQPRQSPRO RRVQWRXSWRV)~",                                                // ':'
    R"~(NVROQPRQSPRO RSWRXQWRVSWSYQ[)~",                                            // ';'
    R"~(F^ZIJRZ[)~",                                                                // '<'
    R"~(E_IO[O RIU[U)~",                                                            // '='
    R"~(F^JIZRJ[)~",                                                                // '>'
    R"~(I[LKLJMHNGPFTFVGWHXJXLWNVORQRT RRYQZR[SZRY)~",                              // '?'
    R"~(E`WNVLTKQKOLNMMPMSNUPVSVUUVS RQKOMNPNSOUPV RWKVSVUXVZV\T]Q]O\L[JYHWGTFQFNGLHJJILHOHRIUJWLYNZQ[T[WZYYZX RXKWSWUXV)~",  // '@'
    R"~(I[RFJ[ RRFZ[ RMTWT)~",                                  // 'A'
    R"~(G\KFK[ RKFTFWGXHYJYLXNWOTP RKPTPWQXRYTYWXYWZT[K[)~",    // 'B'
    R"~(H]ZKYIWGUFQFOGMILKKNKSLVMXOZQ[U[WZYXZV)~",              // 'C'
    R"~(G\KFK[ RKFRFUGWIXKYNYSXVWXUZR[K[)~",                    // 'D'
    R"~(H[LFL[ RLFYF RLPTP RL[Y[)~",                            // 'E'
    R"~(HZLFL[ RLFYF RLPTP)~",                                  // 'F'
    R"~(H]ZKYIWGUFQFOGMILKKNKSLVMXOZQ[U[WZYXZVZS RUSZS)~",      // 'G'
    R"~(G]KFK[ RYFY[ RKPYP)~",                                  // 'H'
    R"~(NVRFR[)~",                                              // 'I'
    R"~(JZVFVVUYTZR[P[NZMYLVLT)~",                              // 'J'
    R"~(G\KFK[ RYFKT RPOY[)~",                                  // 'K'
    R"~(HYLFL[ RL[X[)~",                                        // 'L'
    R"~(F^JFJ[ RJFR[ RZFR[ RZFZ[)~",                            // 'M'
    R"~(G]KFK[ RKFY[ RYFY[)~",                                  // 'N'
    R"~(G]PFNGLIKKJNJSKVLXNZP[T[VZXXYVZSZNYKXIVGTFPF)~",        // 'O'
    R"~(G\KFK[ RKFTFWGXHYJYMXOWPTQKQ)~",                        // 'P'
    R"~(G]PFNGLIKKJNJSKVLXNZP[T[VZXXYVZSZNYKXIVGTFPF RSWY])~",  // 'Q'
    R"~(G\KFK[ RKFTFWGXHYJYLXNWOTPKP RRPY[)~",                  // 'R'
    R"~(H\YIWGTFPFMGKIKKLMMNOOUQWRXSYUYXWZT[P[MZKX)~",          // 'S'
    R"~(JZRFR[ RKFYF)~",                                        // 'T'
    R"~(G]KFKULXNZQ[S[VZXXYUYF)~",                              // 'U'
    R"~(I[JFR[ RZFR[)~",                                        // 'V'
    R"~(F^HFM[ RRFM[ RRFW[ R\FW[)~",                            // 'W'
    R"~(H\KFY[ RYFK[)~",                                        // 'X'
    R"~(I[JFRPR[ RZFRP)~",                                      // 'Y'
    R"~(H\YFK[ RKFYF RK[Y[)~",                                  // 'Z'
    R"~(KYOBOb RPBPb ROBVB RObVb)~",                            // '['
    R"~(KYKFY^)~",                                              // '\\'
    R"~(KYTBTb RUBUb RNBUB RNbUb)~",                            // ']'
    R"~(JZRDJR RRDZR)~",                                        // '^'
    R"~(I[Ib[b)~",                                              // '_'
    R"~(NVSKQMQORPSORNQO)~",                                    // '`'
    R"~(I\XMX[ RXPVNTMQMONMPLSLUMXOZQ[T[VZXX)~",                // 'a'
    R"~(H[LFL[ RLPNNPMSMUNWPXSXUWXUZS[P[NZLX)~",                // 'b'
    R"~(I[XPVNTMQMONMPLSLUMXOZQ[T[VZXX)~",                      // 'c'
    R"~(I\XFX[ RXPVNTMQMONMPLSLUMXOZQ[T[VZXX)~",                // 'd'
    R"~(I[LSXSXQWOVNTMQMONMPLSLUMXOZQ[T[VZXX)~",                // 'e'
    R"~(MYWFUFSGRJR[ ROMVM)~",                                  // 'f'
    R"~(I\XMX]W`VaTbQbOa RXPVNTMQMONMPLSLUMXOZQ[T[VZXX)~",      // 'g'
    R"~(I\MFM[ RMQPNRMUMWNXQX[)~",                              // 'h'
    R"~(NVQFRGSFREQF RRMR[)~",                                  // 'i'
    R"~(MWRFSGTFSERF RSMS^RaPbNb)~",                            // 'j'
    R"~(IZMFM[ RWMMW RQSX[)~",                                  // 'k'
    R"~(NVRFR[)~",                                              // 'l'
    R"~(CaGMG[ RGQJNLMOMQNRQR[ RRQUNWMZM\N]Q][)~",              // 'm'
    R"~(I\MMM[ RMQPNRMUMWNXQX[)~",                              // 'n'
    R"~(I\QMONMPLSLUMXOZQ[T[VZXXYUYSXPVNTMQM)~",                // 'o'
    R"~(H[LMLb RLPNNPMSMUNWPXSXUWXUZS[P[NZLX)~",                // 'p'
    R"~(I\XMXb RXPVNTMQMONMPLSLUMXOZQ[T[VZXX)~",                // 'q'
    R"~(KXOMO[ ROSPPRNTMWM)~",                                  // 'r'
    R"~(J[XPWNTMQMNNMPNRPSUTWUXWXXWZT[Q[NZMX)~",                // 's'
    R"~(MYRFRWSZU[W[ ROMVM)~",                                  // 't'
    R"~(I\MMMWNZP[S[UZXW RXMX[)~",                              // 'u'
    R"~(JZLMR[ RXMR[)~",                                        // 'v'
    R"~(G]JMN[ RRMN[ RRMV[ RZMV[)~",                            // 'w'
    R"~(J[MMX[ RXMM[)~",                                        // 'x'
    R"~(JZLMR[ RXMR[P_NaLbKb)~",                                // 'y'
    R"~(J[XMM[ RMMXM RM[X[)~",                                  // 'z'
    R"~(KYTBRCQDPFPHQJRKSMSOQQ RRCQEQGRISJTLTNSPORSTTVTXSZR[Q]Q_Ra RQSSUSWRYQZP\P^Q`RaTb)~",  // '{'
    R"~(NVRBRb)~",                                                                            // '|'
    R"~(KYPBRCSDTFTHSJRKQMQOSQ RRCSESGRIQJPLPNQPURQTPVPXQZR[S]S_Ra RSSQUQWRYSZT\T^S`RaPb)~",  // '}'
    R"~(F^IUISJPLONOPPTSVTXTZS[Q RISJQLPNPPQTTVUXUZT[Q[O)~",                                  // '~'
};

// The set's baseline, in its own downward y.
constexpr int kBaseline = 9;

// Turns one glyph character into font units by its distance from 'R': 'R' gives 0, 'T' gives 2 and
// 'K' gives -7. The same offset serves both axes, and ForEachGlyphStroke flips y afterwards.
int Coordinate(char c) {
  return c - 'R';
}

}  // namespace

// Walks the glyph two characters at a time and gathers points until a pen lift or the end of the
// glyph. Each gathered polyline goes to the callback in the order the glyph lists it, and nothing
// is returned.
void ForEachGlyphStroke(std::uint8_t character, const GlyphStroke& stroke) {
  // A space and every byte outside printable ASCII draw nothing. This check also keeps the index
  // below inside the 95 entries: '!' gives 1 and '~' gives 94, and index 0 is never reached from
  // here.
  if (character <= ' ' || character > '~') return;
  // The first two characters are the glyph's margins. They place no point and are dropped, so the
  // coordinate pairs and the " R" lifts that follow sit at even offsets from 0.
  const std::string_view glyph = kGlyphs[static_cast<std::size_t>(character - ' ')].substr(2);
  // Holds one polyline at a time and is emptied after each pen lift, so one buffer serves the
  // whole glyph.
  std::vector<Point> points;
  // Only whole pairs are read. The condition i + 1 < size stops before a lone trailing character,
  // which is ignored, and a glyph with nothing past its margins gives no points and no call.
  for (std::size_t i = 0; i + 1 < glyph.size(); i += 2) {
    // A pen lift is itself a pair, a space then 'R', so it stays in step with the coordinate
    // pairs. A lift at the start, or two in a row, sends nothing, because empty point lists are
    // skipped.
    if (glyph.substr(i, 2) == " R") {
      // The span handed over views this local vector, which is cleared right after the call and
      // freed when the function returns, so a callback must copy any points it keeps.
      if (!points.empty()) stroke(points);
      points.clear();
    } else {
      // x is the first character's offset from 'R', measured from the glyph's middle. y turns the
      // set's downward rows into upward units measured from the baseline. For the pair "TK": x =
      // 'T' - 'R' = 2 and y = 9 - ('K' - 'R') = 9 - (-7) = 16. A row at 'R' lands at y = 9, and
      // one at '[', nine past 'R', lands on the baseline at y = 0.
      points.push_back({static_cast<double>(Coordinate(glyph[i])),
                        static_cast<double>(kBaseline - Coordinate(glyph[i + 1]))});
    }
  }
  // The last polyline has no lift after it, so it is sent here. A glyph that ends in a lift has
  // already sent everything, and nothing more goes out.
  if (!points.empty()) stroke(points);
}

}  // namespace kavrel::hpgl
