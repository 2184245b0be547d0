// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "delivery/FileDelivery.h"

#include <filesystem>

#include "base/KavrelError.h"
#include "delivery/FileSeries.h"
#include "ports/FileWriter.h"

namespace kavrel {
namespace {

// Used only for the error text. If absolute() fails, the error is dropped and the name is shown as
// given.
std::string FullPath(const std::string& name) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(name, ignored);
  return absolute.empty() ? name : absolute.string();
}

}  // namespace

std::string WriteHardcopyFile(FileWriter& files, const std::string& target,
                              std::span<const std::uint8_t> file) {
  std::string name;
  // The name is settled before anything is written, so a full series leaves the folder untouched.
  if (!NextSeriesFileName(target, name)) throw KavrelError("Error: File series is full");
  // A non-zero error_code means the write failed. Its message is appended to the full path.
  if (const std::error_code failure = files.WriteWhole(name, file)) {
    throw KavrelError("Cannot create file \"" + FullPath(name) + "\". " + failure.message());
  }
  return name;
}

// The count is whatever the caller passes, not the size of the file that was written.
std::string BytesWrittenText(std::size_t received, const std::string& where) {
  return std::to_string(received) + " bytes written to " + where;
}

}  // namespace kavrel
