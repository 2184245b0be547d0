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

// The writer, clipboard and printer are held by reference and must outlive this object. The
// recogniser is copied, and the stamp and encoder are moved in.
DeliveryStages::DeliveryStages(FileWriter& files, Clipboard& clipboard, RawPrinter& printer,
                               Recogniser recogniser, MessageStamp stamp, PngHardcopy png)
    : files_(files),
      clipboard_(clipboard),
      printer_(printer),
      recogniser_(recogniser),
      stamp_(std::move(stamp)),
      png_(std::move(png)) {}

DeliveryReport DeliveryStages::Run(const HardcopyJob& job, bool picture) {
  // The report is filled from the job first, so a delivery that fails still reports its origin,
  // size and ticks.
  DeliveryReport report;
  report.Origin = job.Received.Origin;
  report.Peer = job.Received.Peer;
  report.Bytes = job.Received.Bytes.size();
  report.Destination = job.Destination;
  report.FirstByteTick = job.Received.FirstByteTick;
  report.LastByteTick = job.Received.LastByteTick;
  report.Captured = job.Captured;
  try {
    Deliver(job, picture, report);
    // Set only when Deliver returns. Any std::exception leaves this false and puts its what() text
    // in Status.
    report.Delivered = true;
  } catch (const std::exception& failure) {
    report.Status = failure.what();
  }
  return report;
}

void DeliveryStages::Deliver(const HardcopyJob& job, bool picture, DeliveryReport& report) {
  const std::vector<std::uint8_t>& received = job.Received.Bytes;
  // The printer takes whatever the instrument sent, printer languages included: no byte of
  // it is checked, decoded or stamped.
  if (job.Destination == Destination::Printer) {
    // The bytes are never recognised on this path, so the picture is decoded on its own. A failed
    // decode leaves Picture null and printing goes ahead.
    if (picture) report.Picture = PictureOf(job);
    PrintHardcopy(printer_, *job.Printer, received);
    // Dereferences job.Printer, so a printer job must carry a printer choice.
    report.Where = job.Printer->Name;
    report.Status = BytesWrittenText(received.size(), report.Where);
    return;
  }
  const HardcopyFormat format = recogniser_.Recognise(received);
  // The format is recorded before the file is made, so a later failure still reports it.
  report.Format = format;
  const bool toClipboard = job.Destination == Destination::Clipboard;
  // PNG is chosen only for a disk file whose target name asks for it. The clipboard always gets
  // BMP bytes.
  const bool png = !toClipboard && IsPngFileName(job.TargetFile);
  // The whole file is made before posting or writing, so a failed decode or encode writes nothing.
  std::vector<std::uint8_t> file = FileToDeliver(job, format, png, report);
  // FileToDeliver has already set Picture whenever it decoded. PictureOf runs only for bytes
  // passed on as received.
  if (picture && !report.Picture) report.Picture = PictureOf(job);
  if (toClipboard) {
    PostToClipboard(clipboard_, std::move(file), AsReceived(job, format));
    report.Status = "Image posted to clipboard";
    return;
  }
  report.Where = WriteHardcopyFile(files_, job.TargetFile, file);
  // Counts the bytes received, not those written, which differ after stamping or PNG encoding.
  report.Status = BytesWrittenText(received.size(), report.Where);
}

std::vector<std::uint8_t> DeliveryStages::FileToDeliver(const HardcopyJob& job,
                                                        HardcopyFormat format, bool png,
                                                        DeliveryReport& report) {
  const std::vector<std::uint8_t>& received = job.Received.Bytes;
  // An unstamped BMP bound for a BMP file or the clipboard is passed on untouched. A PNG target is
  // always decoded.
  if (!png && AsReceived(job, format)) return received;
  try {
    auto bitmap = std::make_shared<bmp::Bitmap>(recogniser_.Decode(format, received));
    // Draw stamps the bitmap in place. The text it returns goes into the PNG along with the
    // picture.
    const std::string stampText = stamp_.Draw(job.Stamp, *bitmap, job.Captured);
    // Set before encoding, so the report keeps the stamped picture even when the encoder throws.
    report.Picture = bitmap;
    return png ? png_.Encode(*bitmap, job.Captured, stampText) : bmp::EncodeBmp(*bitmap);
  } catch (const std::bad_alloc&) {
    throw KavrelError("Bitmap image is not valid");  // an image this machine cannot hold
  }
}

bool DeliveryStages::AsReceived(const HardcopyJob& job, HardcopyFormat format) {
  // For example, a BMP with a stamp active gives false, so it is decoded and encoded anew.
  return format == HardcopyFormat::Bmp && !job.Stamp.IsActive();
}

// Recognises and decodes the raw bytes again. Any std::exception gives null instead of failing the
// delivery.
std::shared_ptr<const bmp::Bitmap> DeliveryStages::PictureOf(const HardcopyJob& job) const {
  try {
    const std::vector<std::uint8_t>& received = job.Received.Bytes;
    return std::make_shared<const bmp::Bitmap>(
        recogniser_.Decode(recogniser_.Recognise(received), received));
  } catch (const std::exception&) {
    return nullptr;  // the delivery says what was wrong with it, when it needed the picture
  }
}

}  // namespace kavrel
