// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeNetworkListener.h"
#include "FakeParts.h"
#include "capture/CaptureLog.h"
#include "capture/SourceParts.h"
#include "ports/OutputStreams.h"
#include "ports/ServiceManager.h"
#include "ports/WakeUp.h"

namespace kavrel::testing {

// A wake-up that comes when the test says it is time.
class FakeWakeUp final : public WakeUp {
 public:
  void SetListener(Listener* newListener) override { listener = newListener; }
  void Start(std::chrono::milliseconds delay) override { due = delay; }
  void Cancel() override { due.reset(); }

  // What was due comes; false when nothing was.
  bool Fire() {
    if (!due) return false;
    due.reset();
    listener->WokenUp();
    return true;
  }

  std::optional<std::chrono::milliseconds> due;
  Listener* listener = nullptr;
};

// One source's fake parts; it says when it is destroyed.
class FakeSourceParts final : public SourceParts {
 public:
  explicit FakeSourceParts(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  ~FakeSourceParts() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }
  FakeSourceParts(const FakeSourceParts&) = delete;
  FakeSourceParts& operator=(const FakeSourceParts&) = delete;

  PipelineParts Parts() override { return fakes.Parts(); }
  WakeUp& Reopen() override { return reopen; }
  NetworkListener& Network() override { return network; }
  WakeUp& Quiet() override { return quiet; }

  FakeParts fakes;
  FakeWakeUp reopen;
  FakeNetworkListener network;
  FakeWakeUp quiet;

 private:
  bool* destroyed_;
};

class RecordingLog final : public CaptureLog {
 public:
  void Report(const CaptureEvent& event) override { events.push_back(event); }

  // Each event as "<kind> <source>: <text>".
  std::vector<std::string> Lines() const {
    static const char* const kKinds[] = {"listening",     "failed",  "delivered",
                                         "not-delivered", "dropped", "refused"};
    std::vector<std::string> lines;
    lines.reserve(events.size());
    for (const CaptureEvent& event : events) {
      lines.push_back(std::string(kKinds[event.Is]) + " " + event.Source + ": " + event.Text);
    }
    return lines;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> lines = Lines();
    events.clear();
    return lines;
  }

  std::vector<CaptureEvent> events;
};

// Keeps what the service manager heard, in the words of sd_notify, each after the number of
// events logged before it: "READY=1 after 2".
class RecordingManager final : public ServiceManager {
 public:
  explicit RecordingManager(const RecordingLog& log) : log_(log) {}
  void Ready() override { Heard("READY=1"); }
  void Reloading() override { Heard("RELOADING=1"); }
  void Stopping() override { Heard("STOPPING=1"); }

  std::vector<std::string> said;

 private:
  void Heard(const std::string& what) {
    said.push_back(what + " after " + std::to_string(log_.events.size()));
  }

  const RecordingLog& log_;
};

class RecordingStreams final : public OutputStreams {
 public:
  void Out(const std::string& line) override { out.push_back(line); }
  void Err(const std::string& line) override { err.push_back(line); }

  std::vector<std::string> out;
  std::vector<std::string> err;
};

}  // namespace kavrel::testing
