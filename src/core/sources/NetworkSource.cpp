// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "sources/NetworkSource.h"

#include <algorithm>
#include <chrono>

#include "ports/CaptureView.h"
#include "ports/Clock.h"
#include "sources/CommSettings.h"
#include "sources/ReceiveProgress.h"

namespace kavrel {
namespace {

// Each known refusal gets advice built from the port or host. Other falls through to the system's
// own text, and every reason ends with a period.
std::string RefusalReason(const ListenRefusal& refusal, const NetworkSettings& settings) {
  const std::string port = std::to_string(settings.Port);
  switch (refusal.Why) {
    case ListenRefusal::AddressInUse:
      return "port " + port + " is taken by another program (ss -ltnp 'sport = :" + port +
             "' names it): stop it, or choose another port.";
    case ListenRefusal::PermissionDenied:
      return "port " + port +
             " is below 1024 and needs privileges: start the socket unit kavrel32-lpd.socket, "
             "or choose a port of 1024 or more.";
    case ListenRefusal::AddressNotAvailable:
      return settings.Host +
             " is not an address of this machine: choose one of its own, or "
             "0.0.0.0 for all.";
    case ListenRefusal::Other:
      break;
  }
  return refusal.SystemText + ".";
}

// The fallback is 40960 << 10 = 41943040 bytes; the result is 64-bit, so the shift cannot
// overflow.
std::uint64_t LargestJob(const NetworkSettings& settings) {
  const std::int32_t kb =
      IsUsableBufferKB(settings.BufferKB) ? settings.BufferKB : kNetworkBufferKB;
  return static_cast<std::uint64_t>(kb) << 10;
}

// A negative time falls back to 5000 ms.
std::uint32_t ActivityTime(const NetworkSettings& settings) {
  return static_cast<std::uint32_t>(
      IsUsableActivityTime(settings.ActivityTime) ? settings.ActivityTime : kNetworkActivityMs);
}

// What the job's control file says of the job: ' (job "Title" of user@host)'.
std::string LpdJobText(const LpdJobFile& file) {
  // User "u", host "h" and job "T" give ' (job "T" of u@h)'; a host alone gives " (h)"; nothing
  // known gives an empty string.
  std::string sender = file.User;
  if (!file.Host.empty()) sender += (sender.empty() ? "" : "@") + file.Host;
  if (file.JobName.empty() && sender.empty()) return {};
  std::string text = " (";
  if (!file.JobName.empty()) text += "job \"" + file.JobName + "\"";
  if (!file.JobName.empty() && !sender.empty()) text += " of ";
  return text + sender + ")";
}

}  // namespace

NetworkSource::NetworkSource(NetworkListener& listener, Clock& clock, WakeUp& quiet,
                             CaptureView& view, TransferSink& sink, Incidents& incidents)
    : listener_(listener),
      clock_(clock),
      quiet_(quiet),
      view_(view),
      sink_(sink),
      incidents_(incidents) {
  // The source registers for both kinds of callback here, and the destructor clears both
  // registrations so that no callback reaches a destroyed object.
  listener_.SetListener(this);
  quiet_.SetListener(this);
}

NetworkSource::~NetworkSource() {
  listener_.SetListener(nullptr);
  quiet_.SetListener(nullptr);
}

bool NetworkSource::Listen(const NetworkSettings& settings) {
  // The settings and name are replaced even when listening fails, and accepting starts over as
  // true.
  EndCapture();
  settings_ = settings;
  name_ = NetworkSourceName(settings);
  if (const std::optional<ListenRefusal> refusal = listener_.Listen(settings.Host, settings.Port)) {
    view_.ShowStatusWithReason("Cannot listen on " + name_, RefusalReason(*refusal, settings));
    return false;
  }
  listening_ = true;
  accepting_ = true;
  view_.ShowStatus("Listening on " + name_);
  return true;
}

void NetworkSource::EndCapture() {
  // Not listening makes this a no-op. Connections are cleared without Finish, so partial data is
  // dropped unreported, and ShowReceiving then resets the progress to 0.
  if (!listening_) return;
  listener_.StopListening();
  connections_.clear();
  listening_ = false;
  quiet_.Cancel();
  ShowReceiving();
}

bool NetworkSource::TransferInProgress() const {
  return BytesInProgress() != 0;
}

std::uint64_t NetworkSource::BytesInProgress() const {
  std::uint64_t bytes = 0;
  for (const Connection& connection : connections_) {
    // LPD counts only the bytes held for a job not yet complete; raw counts everything the
    // connection sent.
    bytes += connection.Lpd ? connection.Lpd->BytesHeld() : connection.Bytes.size();
  }
  return bytes;
}

void NetworkSource::Connected(ConnectionId id, const Peer& peer) {
  // A refused peer is closed before it gets a Connection, so it never counts toward
  // MaxConnections.
  if (!Allowed(peer)) {
    listener_.Close(id);
    incidents_.Refused(PeerName(peer) + " refused: not among the clients allowed");
    return;
  }
  // LastActivityTick starts at the connect time, so a peer that sends nothing is still closed
  // after the activity time.
  Connection connection{id, peer, {}, 0, clock_.TickCount(), std::nullopt};
  if (settings_.Protocol == NetworkProtocol::Lpd)
    connection.Lpd.emplace(settings_.Queue, LargestJob(settings_));
  connections_.push_back(std::move(connection));
  // At the limit the listener stops accepting; Drop accepts again once a connection ends.
  if (connections_.size() >= static_cast<std::size_t>(settings_.MaxConnections)) {
    accepting_ = false;
    listener_.SetAccepting(false);
  }
  ArmQuietDeadline();
}

void NetworkSource::Received(ConnectionId id, std::span<const std::uint8_t> bytes) {
  Connection* connection = Find(id);
  // An id already dropped, or an empty read, is ignored.
  if (connection == nullptr || bytes.empty()) return;
  // This tick is set first because the receive methods copy it into FirstByteTick.
  connection->LastActivityTick = clock_.TickCount();
  if (connection->Lpd) {
    ReceiveLpd(*connection, bytes);
  } else {
    ReceiveRaw(*connection, bytes);
  }
  ShowReceiving();
  ArmQuietDeadline();
}

void NetworkSource::ReceiveRaw(Connection& connection, std::span<const std::uint8_t> bytes) {
  // The check comes before the append, so an oversized job is dropped whole. With 41943040 bytes
  // of room, 41943000 held and 100 arriving, the job is refused.
  if (connection.Bytes.size() + bytes.size() > LargestJob(settings_)) {
    incidents_.Refused("a job from " + PeerName(connection.From) + " larger than the buffer of " +
                       std::to_string(settings_.BufferKB) + " kB: refused");
    Drop(connection.Id);
    return;
  }
  if (connection.Bytes.empty()) connection.FirstByteTick = connection.LastActivityTick;
  connection.Bytes.insert(connection.Bytes.end(), bytes.begin(), bytes.end());
  connection.ProgressShown = ShowReceiveProgress(view_, connection.Bytes.size(),
                                                 connection.ProgressShown, LargestJob(settings_));
}

void NetworkSource::ReceiveLpd(Connection& connection, std::span<const std::uint8_t> bytes) {
  // No held bytes means a new job begins, even right after the previous one completed.
  if (connection.Lpd->BytesHeld() == 0) connection.FirstByteTick = connection.LastActivityTick;
  LpdSession::Step step = connection.Lpd->Feed(bytes);
  const std::uint64_t held = connection.Lpd->BytesHeld();
  // Less held than shown: a job ended, and the next one's progress starts from nothing.
  if (held < connection.ProgressShown) connection.ProgressShown = 0;
  connection.ProgressShown =
      ShowReceiveProgress(view_, held, connection.ProgressShown, LargestJob(settings_));
  // The reply is sent before a refusal closes the connection, so the refusing byte is written
  // first.
  if (!step.Reply.empty()) listener_.Send(connection.Id, step.Reply);
  for (LpdJobFile& file : step.Files) {
    // Each data file becomes its own transfer, and all of them share the connection's ticks.
    sink_.Accept({std::move(file.Bytes), name_, connection.FirstByteTick,
                  connection.LastActivityTick, PeerName(connection.From) + LpdJobText(file)});
  }
  if (step.Refusal) {
    incidents_.Refused(PeerName(connection.From) + ": " + *step.Refusal);
    Drop(connection.Id);
  }
}

void NetworkSource::PeerClosed(ConnectionId id) {
  Connection* connection = Find(id);
  if (connection == nullptr) return;
  // Finish runs before Drop, because Drop erases the connection it reads.
  Finish(*connection);
  Drop(id);
}

void NetworkSource::WokenUp() {
  const std::uint32_t now = clock_.TickCount();
  // Ids are gathered first, because Finish and Drop erase from connections_ and would break the
  // loop over it.
  std::vector<ConnectionId> quiet;
  for (const Connection& connection : connections_) {
    // Unsigned subtraction keeps the time right across the tick count's wrap.
    if (now - connection.LastActivityTick > ActivityTime(settings_)) quiet.push_back(connection.Id);
  }
  for (const ConnectionId id : quiet) {
    Finish(*Find(id));
    Drop(id);
  }
  ArmQuietDeadline();
}

bool NetworkSource::Allowed(const Peer& peer) const {
  // An empty list allows every peer; an IPv6 peer matches no range.
  return settings_.Clients.empty() ||
         std::ranges::any_of(settings_.Clients, [&peer](const ClientRange& range) {
           return RangeHolds(range, peer.Address);
         });
}

void NetworkSource::Finish(const Connection& connection) {
  if (connection.Lpd) {
    if (const std::string unfinished = connection.Lpd->Unfinished(); !unfinished.empty()) {
      incidents_.Refused(PeerName(connection.From) + ": " + unfinished);
    }
    return;
  }
  if (connection.Bytes.empty()) return;
  // The connection is const, so its bytes are copied into the transfer.
  sink_.Accept({connection.Bytes, name_, connection.FirstByteTick, connection.LastActivityTick,
                PeerName(connection.From)});
}

void NetworkSource::Drop(ConnectionId id) {
  listener_.Close(id);
  std::erase_if(connections_, [id](const Connection& connection) { return connection.Id == id; });
  // Accepting resumes as soon as the count drops below MaxConnections.
  if (!accepting_ && connections_.size() < static_cast<std::size_t>(settings_.MaxConnections)) {
    accepting_ = true;
    listener_.SetAccepting(true);
  }
  ShowReceiving();
  ArmQuietDeadline();
}

NetworkSource::Connection* NetworkSource::Find(ConnectionId id) {
  const auto found = std::ranges::find(connections_, id, &Connection::Id);
  // The pointer stays valid only until connections_ changes.
  return found == connections_.end() ? nullptr : &*found;
}

std::string NetworkSource::PeerName(const Peer& peer) const {
  const bool ipv6 = peer.Address.find(':') != std::string::npos;
  std::string name = settings_.Protocol == NetworkProtocol::Lpd ? "lpd://" : "socket://";
  if (ipv6) name.append(1, '[');
  name.append(peer.Address);
  if (ipv6) name.append(1, ']');
  return name.append(1, ':').append(std::to_string(peer.Port));
}

void NetworkSource::ShowReceiving() {
  const bool receiving = TransferInProgress();
  // The bar resets only when nothing at all is in progress.
  if (!receiving) view_.SetProgress(0);
  view_.SetReceiving(receiving);
}

void NetworkSource::ArmQuietDeadline() {
  if (connections_.empty()) {
    quiet_.Cancel();
    return;
  }
  const std::uint32_t now = clock_.TickCount();
  // The deadline follows the connection quiet the longest.
  std::uint32_t quietest = 0;
  for (const Connection& connection : connections_) {
    quietest = std::max(quietest, now - connection.LastActivityTick);
  }
  // The first whole millisecond at which the quietest connection has been quiet for longer than
  // the activity time.
  const std::int64_t due = std::int64_t{ActivityTime(settings_)} + 1 - std::int64_t{quietest};
  quiet_.Start(std::chrono::milliseconds(std::max<std::int64_t>(due, 0)));
}

}  // namespace kavrel
