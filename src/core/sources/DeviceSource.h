// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sources/NetworkSource.h"
#include "sources/SerialSource.h"

namespace kavrel {

// The window's one source: the serial line behind the chosen port, or a network listener when
// the port's device is a network source URI such as "socket://0.0.0.0:9100". Its options, not
// the dialog's buffer and activity time, set a network source's limits.
class DeviceSource final : private NetworkSource::Incidents {
 public:
  DeviceSource(SerialSource& line, NetworkListener& listener, Clock& clock, WakeUp& quiet,
               CaptureView& view, TransferSink& sink);

  // As SerialSource::OpenCommPort, or listens on the network: an address that cannot be had is
  // PortUnavailable, a URI not understood ConfigurationRefused.
  PortOutcome OpenCommPort(const CommSettings& settings, const std::string& device);
  void EndCapture(std::optional<std::string_view> message);
  bool TransferInProgress() const;

 private:
  void Refused(const std::string& text) override;

  SerialSource& line_;
  CaptureView& view_;
  NetworkSource network_;
};

}  // namespace kavrel
