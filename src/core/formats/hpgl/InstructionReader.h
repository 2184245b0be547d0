// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrel::hpgl {

// Two letters, upper case, as one value: Mnemonic("PA").
constexpr int Mnemonic(const char (&name)[3]) {
  return name[0] * 256 + name[1];
}

// Walks a plot instruction by instruction. Whatever wraps or interrupts HP-GL (device-control
// escapes, PCL escapes and PCL passages, UEL, PJL lines) is stepped over.
class InstructionReader {
 public:
  explicit InstructionReader(std::span<const std::uint8_t> bytes);

  // The next mnemonic, or nothing at the end.
  std::optional<int> NextMnemonic();
  // The next numeric parameter of the current instruction, or nothing where none follows.
  std::optional<double> Number();
  // Steps to the end of the current instruction; false when that passed anything but
  // parameters and separators.
  bool SkipRest();
  // A one-character parameter (DT, SM); nothing at ';' or the end.
  std::optional<std::uint8_t> Character();
  // Text up to the terminator, which is consumed; the end of the data also ends it.
  std::string TextUntil(std::uint8_t terminator);
  // The raw byte under the cursor, for encoded data; nothing at the end.
  std::optional<std::uint8_t> Peek() const;
  void Advance() { ++at_; }
  // Whether anything but separators and wrapping came before the latest mnemonic.
  bool SkippedNoise() const { return noise_; }

 private:
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::uint8_t At(std::size_t offset) const;
  void SkipSeparators();
  void SkipEscape();
  void SkipDeviceControl();
  void SkipLanguageSwitch();
  void SkipPclSequence();
  void SkipLine();
  bool SkipQuoted();
  bool StartsNumber() const;
  double ReadNumber();

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool pcl_ = false;
  bool noise_ = false;
};

}  // namespace kavrel::hpgl
