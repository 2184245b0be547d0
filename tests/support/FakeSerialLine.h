// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "base/SystemError.h"
#include "ports/SerialLine.h"

namespace kavrel::testing {

// A line whose arrivals, refusals and failures the test decides.
class FakeSerialLine final : public SerialLine {
 public:
  void SetListener(Listener* newListener) override { listener = newListener; }
  bool Open(const std::string& devicePath) override {
    openedPath = devicePath;
    isOpen = opens;
    return opens;
  }
  OpenRefusal Refusal() const override { return refusal; }
  void Configure(const LineParameters& parameters) override {
    if (refuseCode) throw SystemError(*refuseCode);
    configured = parameters;
  }
  std::uint32_t BytesWaiting() override {
    return isOpen ? static_cast<std::uint32_t>(queue.size()) : 0;
  }
  bool Read(std::span<std::uint8_t> destination) override {
    if (failReads || destination.size() > queue.size()) return false;
    for (auto& byte : destination) {
      byte = queue.front();
      queue.pop_front();
    }
    return true;
  }
  void PurgeInput() override {
    ++purges;
    queue.clear();
  }
  bool Write(std::span<const std::uint8_t> bytes) override {
    if (!isOpen) return false;
    written.insert(written.end(), bytes.begin(), bytes.end());
    return true;
  }
  void Close() override { isOpen = false; }

  // The bytes are queued and, while the port is open, the listener hears of them at once.
  void Arrive(const std::vector<std::uint8_t>& bytes) {
    queue.insert(queue.end(), bytes.begin(), bytes.end());
    if (isOpen) listener->BytesArrived();
  }
  void Arrive(std::size_t count, std::uint8_t value = 0x55) {
    Arrive(std::vector<std::uint8_t>(count, value));
  }
  // The device goes away: the line closes itself and says so.
  void Vanish() {
    isOpen = false;
    listener->LineVanished();
  }

  bool opens = true;
  OpenRefusal refusal;
  std::optional<int> refuseCode;
  bool failReads = false;

  bool isOpen = false;
  std::string openedPath;
  std::optional<LineParameters> configured;
  std::deque<std::uint8_t> queue;
  int purges = 0;
  std::vector<std::uint8_t> written;
  Listener* listener = nullptr;
};

}  // namespace kavrel::testing
