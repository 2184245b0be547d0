// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files/UniqueFileDescriptor.h"

namespace kavrel::testing {

// An instrument's end of a TCP connection on loopback, blocking, as a test drives it.
class NetworkPeer {
 public:
  explicit NetworkPeer(std::uint16_t port)
      : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    const sockaddr_in address = Loopback(port);
    connected_ =
        ::connect(socket_.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  bool Connected() const { return connected_; }
  // As the listener sees the peer's port.
  std::uint16_t LocalPort() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(socket_.Get(), reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
  }

  // False when the other end would not take them all.
  bool Send(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
      const ssize_t sent = ::send(socket_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes = bytes.subspan(static_cast<std::size_t>(sent));
    }
    return true;
  }
  bool Send(const std::string& text) {
    return Send({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  // The peer is done: as a printer client ends its job.
  void CloseSending() { ::shutdown(socket_.Get(), SHUT_WR); }

  // What the other end sends until it closes, within the time; false when it did not close.
  bool ReceiveUntilClosed(std::vector<std::uint8_t>& received,
                          std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd wait{socket_.Get(), POLLIN, 0};
      if (::poll(&wait, 1, 100) <= 0) continue;
      std::uint8_t buffer[4096];
      const ssize_t n = ::recv(socket_.Get(), buffer, sizeof buffer, 0);
      if (n <= 0) return true;
      received.insert(received.end(), buffer, buffer + n);
    }
    return false;
  }

  // A loopback port nobody listens on now; 0 when the system gives none.
  static std::uint16_t FreePort() {
    const UniqueFileDescriptor probe(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (::bind(probe.Get(), reinterpret_cast<const sockaddr*>(&address), size) != 0 ||
        ::getsockname(probe.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      return 0;
    }
    return ntohs(address.sin_port);
  }

  static sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }

 private:
  UniqueFileDescriptor socket_;
  bool connected_ = false;
};

}  // namespace kavrel::testing
