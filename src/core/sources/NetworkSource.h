// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ports/NetworkListener.h"
#include "ports/WakeUp.h"
#include "sources/LpdSession.h"
#include "sources/NetworkSettings.h"
#include "sources/Transfer.h"

namespace kavrel {

class CaptureView;
class Clock;

// A network source: instruments connect as to a network printer. Raw: each connection is one
// transfer, ended when the peer closes its side or stays quiet for the activity time. LPD: each
// data file of a job is a transfer. A job larger than the buffer, a peer outside the clients
// allowed, and a connection quiet for the activity time are closed; no more than the most
// connections at once are accepted, and the rest wait for one to end.
class NetworkSource final : private NetworkListener::Listener, private WakeUp::Listener {
 public:
  // Connections refused and jobs not received, for the user to read.
  class Incidents {
   public:
    virtual void Refused(const std::string& text) = 0;

   protected:
    ~Incidents() = default;
  };

  NetworkSource(NetworkListener& listener, Clock& clock, WakeUp& quiet, CaptureView& view,
                TransferSink& sink, Incidents& incidents);
  ~NetworkSource();
  NetworkSource(const NetworkSource&) = delete;
  NetworkSource& operator=(const NetworkSource&) = delete;

  // Ends any capture before and listens with the settings; false, with the reason shown, when
  // the address cannot be had.
  bool Listen(const NetworkSettings& settings);
  // Closes every connection, dropping what they sent.
  void EndCapture();

  bool Listening() const { return listening_; }
  bool TransferInProgress() const;
  std::uint64_t BytesInProgress() const;
  std::size_t Connections() const { return connections_.size(); }

 private:
  struct Connection {
    ConnectionId Id = 0;
    Peer From;
    std::vector<std::uint8_t> Bytes;
    std::uint32_t FirstByteTick = 0;
    std::uint32_t LastActivityTick = 0;
    std::optional<LpdSession> Lpd;
    // The bytes the progress bar showed last.
    std::uint64_t ProgressShown = 0;
  };

  void Connected(ConnectionId id, const Peer& peer) override;
  void Received(ConnectionId id, std::span<const std::uint8_t> bytes) override;
  void PeerClosed(ConnectionId id) override;
  void WokenUp() override;

  bool Allowed(const Peer& peer) const;
  void ReceiveRaw(Connection& connection, std::span<const std::uint8_t> bytes);
  void ReceiveLpd(Connection& connection, std::span<const std::uint8_t> bytes);
  // Hands over what a raw connection received, or says what an LPD one leaves unfinished.
  void Finish(const Connection& connection);
  // Without a word: the caller has said what there is to say.
  void Drop(ConnectionId id);
  Connection* Find(ConnectionId id);
  std::string PeerName(const Peer& peer) const;
  void ShowReceiving();
  void ArmQuietDeadline();

  NetworkListener& listener_;
  Clock& clock_;
  WakeUp& quiet_;
  CaptureView& view_;
  TransferSink& sink_;
  Incidents& incidents_;
  NetworkSettings settings_;
  std::string name_;
  bool listening_ = false;
  bool accepting_ = true;
  std::vector<Connection> connections_;
};

}  // namespace kavrel
