// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrel {

using ConnectionId = std::uint64_t;

// The other end of a connection.
struct Peer {
  // As the network names it, an IPv4 peer in dotted quads: "192.0.2.7".
  std::string Address;
  std::uint16_t Port = 0;
};

// Why an address could not be listened on.
struct ListenRefusal {
  enum Reason { Other, AddressInUse, PermissionDenied, AddressNotAvailable };
  Reason Why = Other;
  std::string SystemText;
};

// A TCP port that instruments connect to. Nothing here ever waits: arrivals are handed over as
// they come, and replies are sent without waiting.
class NetworkListener {
 public:
  // Called from the event loop.
  class Listener {
   public:
    virtual void Connected(ConnectionId connection, const Peer& peer) = 0;
    virtual void Received(ConnectionId connection, std::span<const std::uint8_t> bytes) = 0;
    // The peer closed its side, after every byte it sent was received, or the connection
    // failed; the connection is gone.
    virtual void PeerClosed(ConnectionId connection) = 0;

   protected:
    ~Listener() = default;
  };

  virtual ~NetworkListener() = default;

  // Null stops the reports.
  virtual void SetListener(Listener* listener) = 0;
  // Empty when listening.
  virtual std::optional<ListenRefusal> Listen(const std::string& host, std::uint16_t port) = 0;
  // Closes every connection too, without reports.
  virtual void StopListening() = 0;
  // While not accepting, new connections wait in the system's queue.
  virtual void SetAccepting(bool accepting) = 0;
  virtual void Send(ConnectionId connection, std::span<const std::uint8_t> bytes) = 0;
  // Without a report; a connection already gone is left alone.
  virtual void Close(ConnectionId connection) = 0;
};

}  // namespace kavrel
