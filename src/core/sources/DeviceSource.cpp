// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/DeviceSource.h"

#include "ports/CaptureView.h"
#include "sources/SourceUri.h"

namespace kavrel {

// network_ gets *this as its Incidents, so every refusal it reports reaches Refused and shows in
// the status line.
DeviceSource::DeviceSource(SerialSource& line, NetworkListener& listener, Clock& clock,
                           WakeUp& quiet, CaptureView& view, TransferSink& sink)
    : line_(line), view_(view), network_(listener, clock, quiet, view, sink, *this) {}

// A serial device stops only the network listener and leaves the line to end any capture of its
// own. A network URI stops both sources before it is parsed, so a refused URI leaves neither one
// capturing.
PortOutcome DeviceSource::OpenCommPort(const CommSettings& settings, const std::string& device) {
  if (!NamesNetworkSource(device)) {
    network_.EndCapture();
    return line_.OpenCommPort(settings, device);
  }
  line_.EndCapture(std::nullopt);
  network_.EndCapture();
  NetworkSettings network;
  try {
    network = std::get<NetworkSettings>(ParseSourceUri(device));
  } catch (const SourceUriRefused& refused) {
    // Only SourceUriRefused is caught; its text becomes the reason shown beside the status.
    view_.ShowStatusWithReason("Invalid communications setup", refused.what());
    return PortOutcome::ConfigurationRefused;
  }
  return network_.Listen(network) ? PortOutcome::Listening : PortOutcome::PortUnavailable;
}

// The network source is stopped first; only the serial line receives the message.
void DeviceSource::EndCapture(std::optional<std::string_view> message) {
  network_.EndCapture();
  line_.EndCapture(message);
}

bool DeviceSource::TransferInProgress() const {
  return line_.TransferInProgress() || network_.TransferInProgress();
}

void DeviceSource::Refused(const std::string& text) {
  view_.ShowStatus(text);
}

}  // namespace kavrel
