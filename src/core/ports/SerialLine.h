// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/SystemError.h"
#include "ports/LineParameters.h"

namespace kavrel {

// Why a device would not open, as far as the system tells.
struct OpenRefusal {
  enum Reason { Other, NoSuchDevice, PermissionDenied, DeviceBusy };
  Reason Why = Other;
  std::string Group;       // for PermissionDenied: the group that owns the device, if known
  std::string SystemText;  // the system's own words
  // For DeviceBusy: the program whose serial lock holds the device, when the lock names one.
  std::string Holder = {};
  std::int64_t HolderPid = 0;
};

enum class LineSetting { BaudRate, Parity, StopBits };

// A line setting the device will not take, with the system's account of it.
class LineSettingRefused : public SystemError {
 public:
  LineSettingRefused(LineSetting setting, int code) : SystemError(code), setting_(setting) {}
  LineSetting Setting() const { return setting_; }

 private:
  LineSetting setting_;
};

// One serial port. Nothing here ever waits: reads take only what has arrived, and the line
// tells its listener when bytes arrive and when the device goes away.
class SerialLine {
 public:
  // Called from the event loop while the port is open.
  class Listener {
   public:
    virtual void BytesArrived() = 0;
    // The device has gone away (an unplugged adapter, a closed pseudo-terminal); the line
    // has closed itself.
    virtual void LineVanished() = 0;

   protected:
    ~Listener() = default;
  };

  virtual ~SerialLine() = default;

  // Null stops the reports.
  virtual void SetListener(Listener* listener) = 0;
  // False when the device is missing or held by another program.
  virtual bool Open(const std::string& devicePath) = 0;
  // Why the last Open failed.
  virtual OpenRefusal Refusal() const = 0;
  // Throws LineSettingRefused naming the setting the device refuses, SystemError for any other
  // refusal.
  virtual void Configure(const LineParameters& parameters) = 0;
  // Line errors (framing, overrun, parity) are cleared here and never reported.
  virtual std::uint32_t BytesWaiting() = 0;
  // True only when exactly destination.size() bytes were read.
  virtual bool Read(std::span<std::uint8_t> destination) = 0;
  virtual void PurgeInput() = 0;
  // Sends the bytes back to the device without waiting; false when the line would not take
  // them all.
  virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
  virtual void Close() = 0;
};

}  // namespace kavrel
