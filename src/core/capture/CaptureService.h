// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "capture/CaptureLog.h"
#include "capture/SourceKeeper.h"
#include "capture/SourceParts.h"
#include "capture/SourceSetup.h"
#include "ports/ServiceManager.h"
#include "ports/WakeUp.h"

namespace kavrel {

// kavrel32-capture's sources, each on a pipeline of its own, so that one source's transfer or
// failure never holds another. A source is the same source for as long as its URI is.
class CaptureService final : private WakeUp::Listener {
 public:
  // cleanUp removes sources no longer served once their deliveries have been reported.
  CaptureService(SourcePartsMaker makeParts, CaptureLog& log, ServiceManager& manager,
                 WakeUp& cleanUp);
  ~CaptureService();
  CaptureService(const CaptureService&) = delete;
  CaptureService& operator=(const CaptureService&) = delete;

  // Serves the sources; the service is ready once each is listening or has said why not. False,
  // and not ready, when a network source cannot have its address: its instruments would print
  // into nothing.
  bool Start(const std::vector<SourceSetup>& setups);
  // Serves the sources read again: a source no longer there ends, a new one starts, one whose
  // line changed opens it again. When they cannot be read, that is reported and the sources in
  // force stay; read throws KavrelError then.
  void Reload(const std::function<std::vector<SourceSetup>()>& read);
  // Ends every source's capture; stopped runs once every delivery under way has been reported.
  void Stop(std::function<void()> stopped);

 private:
  struct Retired {
    std::unique_ptr<SourceKeeper> Keeper;
    bool Drained = false;
  };

  // False when a new source cannot have its network address.
  bool Serve(const std::vector<SourceSetup>& setups);
  void Retire(std::unique_ptr<SourceKeeper> keeper);
  void Drained(const SourceKeeper* keeper);
  void FinishStopIfDrained();
  void WokenUp() override;

  SourcePartsMaker makeParts_;
  CaptureLog& log_;
  ServiceManager& manager_;
  WakeUp& cleanUp_;
  std::vector<std::unique_ptr<SourceKeeper>> keepers_;
  std::vector<Retired> retired_;
  std::function<void()> stopped_;
};

}  // namespace kavrel
