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
class Spooler;
struct DeliveryChoice;

// Checks a completed transfer and delivers it to the destination chosen in the main window.
class TransferDelivery final : public TransferSink {
 public:
  TransferDelivery(const DeliveryChoice& choice, Clipboard& clipboard, FileWriter& files,
                   Spooler& spooler);

  std::string Deliver(std::span<const std::uint8_t> received) override;

 private:
  std::string Print(std::span<const std::uint8_t> received);
  std::string PostToClipboard(const std::vector<std::uint8_t>& work);
  std::string WriteToDisk(const std::vector<std::uint8_t>& work);

  const DeliveryChoice& choice_;
  Clipboard& clipboard_;
  FileWriter& files_;
  Spooler& spooler_;
};

}  // namespace kavrel
