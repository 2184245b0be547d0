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
  DeliveryStages(FileWriter& files, Clipboard& clipboard, RawPrinter& printer,
                 Recogniser recogniser, MessageStamp stamp, PngHardcopy png);

  // Never throws: a failure is reported in its own words. With picture, the report carries
  // the hardcopy's picture whenever it is one.
  DeliveryReport Run(const HardcopyJob& job, bool picture);

 private:
  void Deliver(const HardcopyJob& job, bool picture, DeliveryReport& report);
  // The file to deliver, made whole before anything is delivered: a bitmap's bytes as
  // received, or the picture, stamped when a stamp is in force, encoded anew as a bitmap or
  // PNG.
  std::vector<std::uint8_t> FileToDeliver(const HardcopyJob& job, HardcopyFormat format, bool png,
                                          DeliveryReport& report);
  // Whether a bitmap file of the hardcopy is the bytes as received: a bitmap not stamped.
  static bool AsReceived(const HardcopyJob& job, HardcopyFormat format);
  // The picture alone, for the report; none when the bytes do not make one.
  std::shared_ptr<const bmp::Bitmap> PictureOf(const HardcopyJob& job) const;

  FileWriter& files_;
  Clipboard& clipboard_;
  RawPrinter& printer_;
  Recogniser recogniser_;
  MessageStamp stamp_;
  PngHardcopy png_;
};

}  // namespace kavrel
