// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "ports/NetworkListener.h"

namespace kavrel::testing {

// A listener whose connections and arrivals the test makes; it keeps what was sent back and
// which connections the source closed.
class FakeNetworkListener final : public NetworkListener {
 public:
  void SetListener(Listener* newListener) override { listener = newListener; }
  std::optional<ListenRefusal> Listen(const std::string& host, std::uint16_t port) override {
    if (refusal) return refusal;
    listening = host + ":" + std::to_string(port);
    return std::nullopt;
  }
  // Open connections are forgotten without being added to closed, so closed lists only those the
  // source itself ended through Close.
  void StopListening() override {
    listening.clear();
    open.clear();
  }
  void SetAccepting(bool on) override { accepting = on; }
  void Send(ConnectionId id, std::span<const std::uint8_t> bytes) override {
    // Bytes pile up per connection across calls, so one entry holds everything sent to it in
    // order.
    sent[id].insert(sent[id].end(), bytes.begin(), bytes.end());
  }
  void Close(ConnectionId id) override {
    // Only an id still open is recorded: a second Close, or one after PeerCloses, adds nothing.
    if (open.erase(id) != 0) closed.push_back(id);
  }

  // SetListener must come first, since the listener is called straight away. Ids count up from 1
  // and are never reused.
  ConnectionId Connect(const std::string& address, std::uint16_t port = 50000) {
    const ConnectionId id = next++;
    open.insert(id);
    listener->Connected(id, {address, port});
    return id;
  }
  void Arrive(ConnectionId id, std::span<const std::uint8_t> bytes) {
    listener->Received(id, bytes);
  }
  void Arrive(ConnectionId id, const std::string& text) {
    // The text's bytes are passed as they are, with no terminator.
    Arrive(id, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  void PeerCloses(ConnectionId id) {
    // Erased before the listener hears, so a Close made from inside PeerClosed finds nothing open
    // and is not recorded as closed.
    open.erase(id);
    listener->PeerClosed(id);
  }
  bool IsOpen(ConnectionId id) const { return open.contains(id); }

  Listener* listener = nullptr;
  std::optional<ListenRefusal> refusal;
  std::string listening;
  bool accepting = true;
  std::set<ConnectionId> open;
  std::vector<ConnectionId> closed;
  std::map<ConnectionId, std::vector<std::uint8_t>> sent;
  ConnectionId next = 1;
};

}  // namespace kavrel::testing
