// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/escp/EscpCommand.h"

namespace kavrel::escp {

// Splits an ESC/P or ESC/P 2 stream into its commands, passing over text and the control
// characters that do not move the paper or the head. An escape it does not know counts as one
// without parameters.
class EscpReader {
 public:
  explicit EscpReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

  // Nothing at the end of the stream. Throws KavrelError for a command cut short and for
  // graphics whose length cannot be known: a bit-image mode or a raster compression no printer
  // has.
  std::optional<EscpCommand> Next();

 private:
  std::span<const std::uint8_t> Take(std::size_t count);
  std::span<const std::uint8_t> TakeUntilNul();
  EscpCommand ReadEscape();
  EscpCommand ReadExtended();
  EscpCommand ReadBitImage(std::uint8_t code, std::uint8_t mode,
                           std::span<const std::uint8_t> parameters);
  EscpCommand ReadRaster();
  std::span<const std::uint8_t> ReadParameters(std::uint8_t code);
  void Reassign(std::span<const std::uint8_t> parameters);

  std::span<const std::uint8_t> stream_;
  std::size_t at_ = 0;
  // The modes ESC K, L, Y and Z print in, which ESC ? changes.
  std::array<std::uint8_t, 4> shortModes_{0, 1, 2, 3};
};

}  // namespace kavrel::escp
