// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/TransferDelivery.h"

#include <exception>
#include <filesystem>
#include <new>

#include "base/KavrelError.h"
#include "delivery/ClipboardDib.h"
#include "delivery/DeliveryChoice.h"
#include "delivery/FileSeries.h"
#include "delivery/PngHardcopy.h"
#include "formats/bmp/BmpDecoder.h"
#include "formats/bmp/BmpEncoder.h"
#include "formats/bmp/BmpLayout.h"
#include "ports/Clipboard.h"
#include "ports/FileWriter.h"
#include "ports/WallClock.h"
#include "print/PrintRaw.h"
#include "stamp/MessageStamp.h"

namespace kavrel {
namespace {

void RequireBitmap(std::span<const std::uint8_t> received) {
  if (!bmp::HasBmpSignature(received)) throw KavrelError("Error: Not a valid bitmap");
}

// Closes the clipboard on every way out of a delivery that opened it.
class OpenClipboard {
 public:
  explicit OpenClipboard(Clipboard& clipboard) : clipboard_(clipboard) {
    if (!clipboard_.Open()) throw KavrelError("Error: Could not open clipboard");
  }
  ~OpenClipboard() { clipboard_.Close(); }
  OpenClipboard(const OpenClipboard&) = delete;
  OpenClipboard& operator=(const OpenClipboard&) = delete;

 private:
  Clipboard& clipboard_;
};

std::string FullPath(const std::string& name) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(name, ignored);
  return absolute.empty() ? name : absolute.string();
}

}  // namespace

TransferDelivery::TransferDelivery(const DeliveryChoice& choice, Clipboard& clipboard,
                                   FileWriter& files, Spooler& spooler, MessageStamp& stamp,
                                   WallClock& clock, PngHardcopy& png)
    : choice_(choice),
      clipboard_(clipboard),
      files_(files),
      spooler_(spooler),
      stamp_(stamp),
      clock_(clock),
      png_(png) {}

std::string TransferDelivery::Deliver(std::span<const std::uint8_t> received) {
  try {
    // The printer takes whatever the instrument sent, printer languages included: no byte of
    // it is checked, decoded or stamped.
    if (choice_.Destination == DestPrinter) return Print(received);
    RequireBitmap(received);
    const bool toClipboard = choice_.Destination == DestClipboard;
    const std::vector<std::uint8_t> file =
        FileToDeliver(received, !toClipboard && IsPngFileName(choice_.TargetFile));
    if (toClipboard) return PostToClipboard(file, stamp_.IsActive());
    return WriteToDisk(file, received.size());
  } catch (const std::exception& failure) {
    return failure.what();
  }
}

std::string TransferDelivery::Print(std::span<const std::uint8_t> received) {
  const PrinterChoice& printer = choice_.Printer;
  PrintRaw(spooler_, printer.PrinterName, printer.Pages, received);
  return std::to_string(received.size()) + " bytes written to " + printer.PrinterName;
}

std::vector<std::uint8_t> TransferDelivery::FileToDeliver(std::span<const std::uint8_t> received,
                                                          bool png) {
  if (!png && !stamp_.IsActive()) return {received.begin(), received.end()};
  // One reading of the clock dates both the stamp and the file.
  const LocalDateTime captured = clock_.Now();
  try {
    bmp::Bitmap bitmap = bmp::DecodeBmp(received);
    const std::string stampText = stamp_.StampBitmap(bitmap, captured);
    return png ? png_.Encode(bitmap, captured, stampText) : bmp::EncodeBmp(bitmap);
  } catch (const std::bad_alloc&) {
    throw KavrelError("Bitmap image is not valid");  // an image this machine cannot hold
  }
}

std::string TransferDelivery::PostToClipboard(const std::vector<std::uint8_t>& file, bool stamped) {
  const OpenClipboard open(clipboard_);
  // Made before the clipboard is touched, so a refused bitmap leaves the user's contents.
  clipboard_.PostBitmapFile(stamped ? file : MakeClipboardDib(file));
  return "Image posted to clipboard";
}

std::string TransferDelivery::WriteToDisk(const std::vector<std::uint8_t>& file,
                                          std::size_t received) {
  std::string name;
  if (!NextSeriesFileName(choice_.TargetFile, name)) return "Error: File series is full";
  if (const std::error_code failure = files_.WriteWhole(name, file)) {
    throw KavrelError("Cannot create file \"" + FullPath(name) + "\". " + failure.message());
  }
  // The count received, also when a file of another size, stamped or PNG, was written.
  return std::to_string(received) + " bytes written to " + name;
}

}  // namespace kavrel
