// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace kavrel::testing {

// A printer on a port of the loopback interface, as a socket:// queue reaches a network
// printer: it keeps every byte that arrives, over any number of connections, one at a time.
class PrinterListener {
 public:
  PrinterListener() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ::close(listener_);
      throw std::runtime_error("the test printer cannot listen");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
  }
  ~PrinterListener() {
    thread_.request_stop();
    thread_.join();
    ::close(listener_);
  }
  PrinterListener(const PrinterListener&) = delete;
  PrinterListener& operator=(const PrinterListener&) = delete;

  std::string Uri() const { return "socket://127.0.0.1:" + std::to_string(port_); }

  // What has arrived once at least `count` bytes have and the sender has hung up, or when
  // the time is up; the printer starts empty again.
  std::vector<std::uint8_t> Take(std::size_t count,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count && !connected_; });
    return std::exchange(received_, {});
  }

 private:
  static constexpr int kPollMs = 20;

  void Serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, kPollMs) <= 0) continue;
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      SetConnected(true);
      Receive(connection, stop);
      ::close(connection);
      SetConnected(false);
    }
  }

  void Receive(int connection, const std::stop_token& stop) {
    std::uint8_t buffer[65536];
    while (!stop.stop_requested()) {
      pollfd readable{connection, POLLIN, 0};
      if (::poll(&readable, 1, kPollMs) <= 0) continue;
      const ssize_t count = ::read(connection, buffer, sizeof buffer);
      if (count <= 0) return;
      const std::lock_guard lock(mutex_);
      received_.insert(received_.end(), buffer, buffer + count);
    }
  }

  void SetConnected(bool connected) {
    {
      const std::lock_guard lock(mutex_);
      connected_ = connected;
    }
    arrived_.notify_all();
  }

  int listener_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<std::uint8_t> received_;
  bool connected_ = false;
  std::jthread thread_;
};

}  // namespace kavrel::testing
