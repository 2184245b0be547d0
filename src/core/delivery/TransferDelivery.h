// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ports/TransferSink.h"

namespace kavrel {

class Clipboard;
class FileWriter;
class MessageStamp;
class PngHardcopy;
class Spooler;
class WallClock;
struct DeliveryChoice;

// Checks a completed transfer and delivers it to the destination chosen in the main window,
// stamped when a stamp is in force, and as PNG to a target file named so.
class TransferDelivery final : public TransferSink {
 public:
  TransferDelivery(const DeliveryChoice& choice, Clipboard& clipboard, FileWriter& files,
                   Spooler& spooler, MessageStamp& stamp, WallClock& clock, PngHardcopy& png);

  std::string Deliver(std::span<const std::uint8_t> received) override;

 private:
  std::string Print(std::span<const std::uint8_t> received);
  // The file to deliver, made whole before anything is delivered: the bytes as received, or
  // the bitmap, stamped when a stamp is in force, encoded anew.
  std::vector<std::uint8_t> FileToDeliver(std::span<const std::uint8_t> received, bool png);
  std::string PostToClipboard(const std::vector<std::uint8_t>& file, bool stamped);
  std::string WriteToDisk(const std::vector<std::uint8_t>& file, std::size_t received);

  const DeliveryChoice& choice_;
  Clipboard& clipboard_;
  FileWriter& files_;
  Spooler& spooler_;
  MessageStamp& stamp_;
  WallClock& clock_;
  PngHardcopy& png_;
};

}  // namespace kavrel
