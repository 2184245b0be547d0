// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/print/CupsPrinter.h"

#include <cups/cups.h>

#include <memory>
#include <string>

namespace kavrel {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How often libcups asks whether to go on waiting for a scheduler that keeps quiet.
constexpr double kSilenceCheckSeconds = 0.25;
constexpr int kConnectMs = 5000;

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct ConnectionClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;
using Connection = std::unique_ptr<http_t, ConnectionClose>;

bool Succeeded(ipp_status_t status) {
  return status <= IPP_STATUS_OK_CONFLICTING;
}

// The print system's own account of the failure just seen.
PrintOutcome LastFailure() {
  const ipp_status_t code = cupsLastError();
  const char* text = cupsLastErrorString();
  return {PrintOutcome::Failed, static_cast<int>(code), text != nullptr ? text : ippErrorString(code)};
}

// An instance follows its queue's name after a slash, which no queue name holds.
Dest FindDest(http_t* http, const std::string& name) {
  const std::size_t slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
  if (queue.empty()) return nullptr;
  return Dest(cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

int CreateJob(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, const PrintJob& job) {
  cups_option_t* options = nullptr;
  const int count = cupsAddIntegerOption("copies", job.Copies, 0, &options);
  int id = 0;
  const ipp_status_t status =
      cupsCreateDestJob(http, dest, info, &id, job.Title.c_str(), count, options);
  cupsFreeOptions(count, options);
  return Succeeded(status) ? id : 0;
}

// Streams the one document; false when any of it did not get through.
bool SendDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int id,
                  const PrintJob& job) {
  if (cupsStartDestDocument(http, dest, info, id, job.Title.c_str(), CUPS_FORMAT_RAW, 0, nullptr,
                            1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  // A write of nothing would end the streamed document.
  if (!job.Bytes.empty() &&
      cupsWriteRequestData(http, reinterpret_cast<const char*>(job.Bytes.data()),
                           job.Bytes.size()) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  return Succeeded(cupsFinishDestDocument(http, dest, info));
}

}  // namespace

CupsPrinter::CupsPrinter(std::chrono::milliseconds noAnswerLimit) : noAnswerLimit_(noAnswerLimit) {}

bool CupsPrinter::KeepWaiting() {
  const SteadyClock::time_point now = SteadyClock::now();
  // A silence goes on while the checks follow each other; an answer between them ends it.
  if (now - lastSilence_ > std::chrono::duration<double>(2 * kSilenceCheckSeconds)) {
    silentSince_ = now;
  }
  lastSilence_ = now;
  gaveUp_ = stopWaiting_ || now - silentSince_ >= noAnswerLimit_;
  return !gaveUp_;
}

PrintOutcome CupsPrinter::Submit(const PrintJob& job) {
  gaveUp_ = false;
  lastSilence_ = {};
  const Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                     cupsEncryption(), 1, kConnectMs, nullptr));
  if (!http) return {PrintOutcome::NoAnswer, 0, {}};
  httpSetTimeout(
      http.get(), kSilenceCheckSeconds,
      [](http_t*, void* printer) { return static_cast<CupsPrinter*>(printer)->KeepWaiting() ? 1 : 0; },
      this);
  const auto failure = [this] {
    return gaveUp_ ? PrintOutcome{PrintOutcome::NoAnswer, 0, {}} : LastFailure();
  };
  const Dest dest = FindDest(http.get(), job.Printer);
  const DestInfo info(dest ? cupsCopyDestInfo(http.get(), dest.get()) : nullptr);
  if (!info) return gaveUp_ ? failure() : PrintOutcome{PrintOutcome::NoSuchPrinter, 0, {}};
  const int id = CreateJob(http.get(), dest.get(), info.get(), job);
  if (id == 0) return failure();
  if (!SendDocument(http.get(), dest.get(), info.get(), id, job)) {
    const PrintOutcome outcome = failure();
    // Finishing a document cut short would print the part that got through; a connection of
    // its own cancels it, as the job's may be stuck.
    const Connection cancelling(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
                                             cupsEncryption(), 1, kConnectMs, nullptr));
    if (cancelling) {
      httpSetTimeout(cancelling.get(), kSilenceCheckSeconds,
                     [](http_t*, void*) { return 0; }, nullptr);
      cupsCancelDestJob(cancelling.get(), dest.get(), id);
    }
    return outcome;
  }
  return {};
}

}  // namespace kavrel
