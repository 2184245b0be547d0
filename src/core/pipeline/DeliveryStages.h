// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "delivery/PngHardcopy.h"
#include "pipeline/HardcopyJob.h"
#include "recognition/Recogniser.h"
#include "stamp/MessageStamp.h"

namespace kavrel {

class Clipboard;
class FileWriter;
class RawPrinter;

// The stages after a source, for one job at a time: recognition, the stamp, and the delivery
// to the file, the clipboard or the printer. They may take their time; nothing here touches
// the window.
class DeliveryStages {
 public:
  DeliveryStages(FileWriter& files, Clipboard& clipboard, RawPrinter& printer, MessageStamp stamp,
                 PngHardcopy png);

  // Never throws: a failure is reported in its own words.
  DeliveryReport Run(const HardcopyJob& job);

 private:
  std::string Deliver(const HardcopyJob& job);
  // The file to deliver, made whole before anything is delivered: the bytes as received, or
  // the picture, stamped when a stamp is in force, encoded anew.
  std::vector<std::uint8_t> FileToDeliver(const HardcopyJob& job, HardcopyFormat format, bool png);

  FileWriter& files_;
  Clipboard& clipboard_;
  RawPrinter& printer_;
  Recogniser recogniser_;
  MessageStamp stamp_;
  PngHardcopy png_;
};

}  // namespace kavrel
