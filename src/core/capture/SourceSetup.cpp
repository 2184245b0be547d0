// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "capture/SourceSetup.h"

#include <algorithm>

#include "base/KavrelError.h"
#include "sources/SourceUri.h"
#include "stamp/CompileStamp.h"

namespace kavrel {
namespace {

CaptureSetup LineSetup(const SerialSourceUri& uri, const Settings& stored) {
  // With no device path the URI names a COM port: the name comes from its number and the path from
  // the stored settings. Otherwise the path serves as both name and device, and the members after
  // Comm stay empty.
  const bool port = uri.Device.empty();
  return {port ? PortName(uri.Comm.Port) : uri.Device,
          port ? DevicePathOf(stored, uri.Comm.Port) : uri.Device,
          uri.Comm,
          {},
          {}};
}

CaptureSetup NetworkSetup(const NetworkSettings& network) {
  CaptureSetup setup;
  // Only the name and network settings are set, so the device stays empty.
  setup.PortName = NetworkSourceName(network);
  setup.Network = network;
  return setup;
}

CaptureSetup SetupFor(const SourceRequest& request, const Settings& stored) {
  const SourceAddress address = ParseSourceUri(request.Uri);
  const auto* line = std::get_if<SerialSourceUri>(&address);
  // Any address that is not serial must hold NetworkSettings.
  CaptureSetup setup =
      line != nullptr ? LineSetup(*line, stored) : NetworkSetup(std::get<NetworkSettings>(address));
  setup.Target = request.Target;
  if (request.Stamp) {
    // The stored stamp's placement and size are kept; it is turned on and given the request's
    // markup. Without a markup, the setup keeps its default stamp.
    StampSettings stamp = stored.Stamp;
    stamp.Enabled = true;
    stamp.Markup = *request.Stamp;
    setup.Stamp = CompileStamp(stamp);
  }
  return setup;
}

// The window's source: its port's line, or the network source its device names.
SourceSetup WindowSetup(const Settings& stored) {
  const CaptureSetup window = StoredCaptureSetup(stored);
  if (!NamesNetworkSource(window.Device)) {
    // A stored device that names no network source means the stored COM port, named "serial:COMn".
    return {"serial:" + PortName(stored.Comm.Port), window};
  }
  CaptureSetup setup = NetworkSetup(std::get<NetworkSettings>(ParseSourceUri(window.Device)));
  setup.Target = window.Target;
  setup.Stamp = window.Stamp;
  return {window.Device, setup};
}

}  // namespace

std::vector<SourceSetup> SetupsFor(const std::vector<SourceRequest>& requests,
                                   const Settings& stored) {
  // With no requests there is exactly one setup, the window's, and no duplicate or target check
  // applies.
  if (requests.empty()) return {WindowSetup(stored)};
  std::vector<SourceSetup> setups;
  for (const SourceRequest& request : requests) {
    // URIs are compared as exact strings, so "serial:COM2" and "serial:com2" both pass. The first
    // bad request throws, and no setups are returned.
    if (std::ranges::any_of(setups, [&](const SourceSetup& s) { return s.Source == request.Uri; }))
      throw KavrelError("Source \"" + request.Uri + "\" is given twice.");
    if (const std::string refusal = TargetFileRefusal(request.Target); !refusal.empty()) {
      throw KavrelError("Source \"" + request.Uri + "\": " + refusal);
    }
    setups.push_back({request.Uri, SetupFor(request, stored)});
  }
  return setups;
}

}  // namespace kavrel
