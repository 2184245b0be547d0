// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "pipeline/DeliveryStages.h"

#include <exception>
#include <new>
#include <utility>

#include "base/KavrelError.h"
#include "delivery/ClipboardDelivery.h"
#include "delivery/FileDelivery.h"
#include "delivery/PrintDelivery.h"
#include "formats/bmp/BmpEncoder.h"

namespace kavrel {

DeliveryStages::DeliveryStages(FileWriter& files, Clipboard& clipboard, RawPrinter& printer,
                               MessageStamp stamp, PngHardcopy png)
    : files_(files),
      clipboard_(clipboard),
      printer_(printer),
      stamp_(std::move(stamp)),
      png_(std::move(png)) {}

DeliveryReport DeliveryStages::Run(const HardcopyJob& job) {
  try {
    return {Deliver(job)};
  } catch (const std::exception& failure) {
    return {failure.what()};
  }
}

std::string DeliveryStages::Deliver(const HardcopyJob& job) {
  const std::vector<std::uint8_t>& received = job.Received.Bytes;
  // The printer takes whatever the instrument sent, printer languages included: no byte of
  // it is checked, decoded or stamped.
  if (job.Destination == Destination::Printer) {
    return PrintHardcopy(printer_, *job.Printer, received);
  }
  const HardcopyFormat format = recogniser_.Recognise(received);
  const bool toClipboard = job.Destination == Destination::Clipboard;
  const bool png = !toClipboard && IsPngFileName(job.TargetFile);
  std::vector<std::uint8_t> file = FileToDeliver(job, format, png);
  if (toClipboard) return PostToClipboard(clipboard_, std::move(file), !job.Stamp.IsActive());
  return WriteHardcopyFile(files_, job.TargetFile, file, received.size());
}

std::vector<std::uint8_t> DeliveryStages::FileToDeliver(const HardcopyJob& job,
                                                        HardcopyFormat format, bool png) {
  const std::vector<std::uint8_t>& received = job.Received.Bytes;
  if (!png && !job.Stamp.IsActive()) return received;
  try {
    bmp::Bitmap bitmap = recogniser_.Decode(format, received);
    const std::string stampText = stamp_.Draw(job.Stamp, bitmap, job.Captured);
    return png ? png_.Encode(bitmap, job.Captured, stampText) : bmp::EncodeBmp(bitmap);
  } catch (const std::bad_alloc&) {
    throw KavrelError("Bitmap image is not valid");  // an image this machine cannot hold
  }
}

}  // namespace kavrel
