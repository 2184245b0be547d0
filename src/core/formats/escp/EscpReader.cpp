// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "formats/escp/EscpReader.h"

#include <algorithm>
#include <string_view>

#include "formats/escp/EscpFailure.h"
#include "formats/escp/RasterBytes.h"

namespace kavrel::escp {
namespace {

// Splits an ESC/P byte stream into commands, one per call to Next. Next skips every byte that is
// neither ESC nor a motion control, and ReadEscape dispatches on the character after ESC. ESC (,
// bit images and rasters go to readers that size their own data; the rest go to ReadParameters,
// whose lengths come from fixed tables and a few special cases. Every read goes through Take,
// which fails the whole decode with "command cut short" instead of returning part of a command.
// The one state kept across commands is which ESC * mode ESC K, L, Y and Z stand for, set by ESC ?
// and reset by ESC @.
constexpr std::string_view kShortModeCodes = "KLYZ";
// K, L, Y and Z default to modes 0, 1, 2 and 3, in the order of kShortModeCodes.
constexpr std::array<std::uint8_t, 4> kDefaultShortModes = {0, 1, 2, 3};
constexpr std::string_view kMotions = "\r\n\v\f\t";
// Characters after ESC, grouped by how many parameter bytes they take; any character not listed
// takes none.
constexpr std::string_view kOneParameter = " !%-/3+AIJNQRSUWahijklmpqrstwx\x19";
constexpr std::string_view kTwoParameters = "$\\?cef";
constexpr std::string_view kThreeParameters = ":X";

std::size_t ParameterCount(std::uint8_t code) {
  const char letter = static_cast<char>(code);
  if (kOneParameter.find(letter) != std::string_view::npos) return 1;
  if (kTwoParameters.find(letter) != std::string_view::npos) return 2;
  if (kThreeParameters.find(letter) != std::string_view::npos) return 3;
  return 0;
}

EscpCommand MakeCommand(CommandKind kind, std::uint8_t code,
                        std::span<const std::uint8_t> parameters = {}) {
  EscpCommand command;
  command.Kind = kind;
  command.Code = code;
  command.Parameters = parameters;
  return command;
}

// Parameters hold 16-bit values low byte first.
std::uint16_t Word(std::uint8_t low, std::uint8_t high) {
  return static_cast<std::uint16_t>(low | high << 8);
}

}  // namespace

std::optional<EscpCommand> EscpReader::Next() {
  // Text and any other byte that is not ESC or one of the five motions is skipped without a
  // command.
  while (at_ < stream_.size()) {
    const std::uint8_t byte = stream_[at_++];
    if (byte == kEscape) return ReadEscape();
    if (kMotions.find(static_cast<char>(byte)) != std::string_view::npos) {
      return MakeCommand(CommandKind::Motion, byte);
    }
  }
  return std::nullopt;
}

std::span<const std::uint8_t> EscpReader::Take(std::size_t count) {
  // The check subtracts rather than adds, so a huge count cannot wrap; at_ never passes the
  // stream's end.
  if (stream_.size() - at_ < count) FailEscp("command cut short");
  const auto taken = stream_.subspan(at_, count);
  at_ += count;
  return taken;
}

std::span<const std::uint8_t> EscpReader::TakeUntilNul() {
  const auto rest = stream_.subspan(at_);
  const auto nul = std::ranges::find(rest, std::uint8_t{0});
  if (nul == rest.end()) FailEscp("command cut short");
  // The taken span includes the closing NUL.
  return Take(static_cast<std::size_t>(nul - rest.begin()) + 1);
}

EscpCommand EscpReader::ReadEscape() {
  const std::uint8_t code = Take(1)[0];
  switch (code) {
    case '(':
      return ReadExtended();
    case '*': {
      const auto parameters = Take(3);
      // In ESC * m nL nH, the first byte is the mode and the other two are the column count.
      return ReadBitImage(code, parameters[0], parameters.subspan(1));
    }
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':
      // The mode is whichever one ESC ? last gave the letter; both bytes taken are the column
      // count.
      return ReadBitImage(code, shortModes_[kShortModeCodes.find(static_cast<char>(code))],
                          Take(2));
    case '.':
      return ReadRaster();
    case '@':
      // After the reset, ESC @ falls through and comes back as an Escape command with no
      // parameters.
      shortModes_ = kDefaultShortModes;
      break;
    default:
      break;
  }
  return MakeCommand(CommandKind::Escape, code, ReadParameters(code));
}

std::span<const std::uint8_t> EscpReader::ReadParameters(std::uint8_t code) {
  switch (code) {
    case 'B':
    case 'D':
      return TakeUntilNul();
    case 'b':
      // ESC b has one byte before its NUL-ended list, and that byte is left out of the returned
      // parameters.
      Take(1);
      return TakeUntilNul();
    case 'C': {
      // ESC C 0 n gives the page length in inches, ESC C n in lines.
      const std::size_t first = at_;
      if (Take(1)[0] == 0) Take(1);
      // The returned span covers one byte, or two when the first is 0.
      return stream_.subspan(first, at_ - first);
    }
    case '^': {
      // 9-dot columns of two bytes each, which are passed over.
      const auto parameters = Take(3);
      // For example, nL = 3 and nH = 0 skip 6 bytes; only the three header bytes are returned.
      Take(std::size_t{2} * Word(parameters[1], parameters[2]));
      return parameters;
    }
    case '?': {
      const auto parameters = Take(2);
      Reassign(parameters);
      return parameters;
    }
    default:
      return Take(ParameterCount(code));
  }
}

void EscpReader::Reassign(std::span<const std::uint8_t> parameters) {
  const std::size_t which = kShortModeCodes.find(static_cast<char>(parameters[0]));
  // Letters other than K, L, Y and Z, and modes FindBitImageMode does not know, are ignored, so a
  // later ESC K can still be sized.
  if (which != std::string_view::npos && FindBitImageMode(parameters[1])) {
    shortModes_[which] = parameters[1];
  }
}

EscpCommand EscpReader::ReadExtended() {
  const auto header = Take(3);
  // The length word counts the bytes after these three; for example, a header of G, 1, 0 takes one
  // parameter byte.
  const auto parameters = Take(Word(header[1], header[2]));
  return MakeCommand(CommandKind::Extended, header[0], parameters);
}

EscpCommand EscpReader::ReadBitImage(std::uint8_t code, std::uint8_t mode,
                                     std::span<const std::uint8_t> parameters) {
  const auto density = FindBitImageMode(mode);
  if (!density) FailEscp("unknown bit-image mode");
  const std::uint16_t columns = Word(parameters[0], parameters[1]);
  // For example, mode 39 has 24 dots, or 3 bytes per column, so 100 columns take 300 bytes.
  const auto data = Take(std::size_t{columns} * density->BytesPerColumn());
  EscpCommand command = MakeCommand(CommandKind::BitImage, code, parameters);
  command.Data = data;
  command.Mode = *density;
  command.Columns = columns;
  return command;
}

EscpCommand EscpReader::ReadRaster() {
  const auto parameters = Take(6);
  const std::uint8_t compression = parameters[0];
  // Only 0 (plain) and 1 (runs) can be sized.
  if (compression > 1) FailEscp("unknown raster compression");
  const std::uint16_t columns = Word(parameters[4], parameters[5]);
  // The row count is the fourth parameter, and each row holds (columns + 7) / 8 bytes; for
  // example, 24 rows of 100 columns give 24 * 13 = 312 decoded bytes.
  const std::size_t size = std::size_t{parameters[3]} * ((std::size_t{columns} + 7) / 8);
  // With runs, the stream bytes consumed differ from the decoded size, so every decoded byte is
  // walked first to learn how much to take.
  RasterBytes bytes(stream_.subspan(at_), compression == 1);
  for (std::size_t i = 0; i < size; ++i) {
    if (!bytes.Next()) FailEscp("command cut short");
  }
  EscpCommand command = MakeCommand(CommandKind::Raster, '.', parameters);
  // Data keeps the raw bytes, still in runs if they were compressed.
  command.Data = Take(bytes.Consumed());
  command.Columns = columns;
  return command;
}

}  // namespace kavrel::escp
