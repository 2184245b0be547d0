// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/print/CupsPrinter.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace kavrel {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How often libcups asks whether to go on waiting for a scheduler that keeps quiet.
constexpr double kSilenceCheckSeconds = 0.25;
constexpr int kConnectMs = 5000;

struct ConnectionClose {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionClose>;

bool Succeeded(ipp_status_t status) {
  return status <= IPP_STATUS_OK_CONFLICTING;
}

// The print system's own account of the failure just seen.
PrintOutcome LastFailure() {
  const ipp_status_t code = cupsLastError();
  const char* text = cupsLastErrorString();
  return {PrintOutcome::Failed, static_cast<int>(code),
          text != nullptr ? text : ippErrorString(code)};
}

// An instance follows its queue's name after a slash: the job goes to the queue.
std::string QueueOf(const std::string& printer) {
  return printer.substr(0, printer.find('/'));
}

Connection Connect() {
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectMs, nullptr));
}

std::string QueueUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", queue.c_str());
  return uri;
}

// Every request goes through the job's own connection, made here rather than by the library's
// helpers, which look the queue up on the library's shared connection: that one would wait on
// a silent scheduler as long as it likes.
int CreateJob(http_t* http, const std::string& queue, const PrintJob& job) {
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
               QueueUri(queue).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.Title.c_str());
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", job.Copies);
  ipp_t* response = cupsDoRequest(http, request, "/");
  ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
  const int job_id = Succeeded(cupsLastError()) && id != nullptr ? ippGetInteger(id, 0) : 0;
  ippDelete(response);
  return job_id;
}

// Streams the one document; false when any of it did not get through.
bool SendDocument(http_t* http, const std::string& queue, int id, const PrintJob& job) {
  if (cupsStartDocument(http, queue.c_str(), id, job.Title.c_str(), CUPS_FORMAT_RAW, 1) !=
      HTTP_STATUS_CONTINUE) {
    return false;
  }
  // A write of nothing would end the streamed document.
  if (!job.Bytes.empty() &&
      cupsWriteRequestData(http, reinterpret_cast<const char*>(job.Bytes.data()),
                           job.Bytes.size()) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  return Succeeded(cupsFinishDocument(http, queue.c_str()));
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
  const Connection http = Connect();
  if (!http)
    return {PrintOutcome::Failed, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, std::strerror(errno)};
  httpSetTimeout(
      http.get(), kSilenceCheckSeconds,
      [](http_t*, void* printer) {
        return static_cast<CupsPrinter*>(printer)->KeepWaiting() ? 1 : 0;
      },
      this);
  const auto failure = [this] {
    if (gaveUp_) return PrintOutcome{PrintOutcome::NoAnswer, 0, {}};
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
      return PrintOutcome{PrintOutcome::NoSuchPrinter, 0, {}};
    return LastFailure();
  };
  const std::string queue = QueueOf(job.Printer);
  if (queue.empty()) return {PrintOutcome::NoSuchPrinter, 0, {}};
  const int id = CreateJob(http.get(), queue, job);
  if (id == 0) return failure();
  if (!SendDocument(http.get(), queue, id, job)) {
    const PrintOutcome outcome = failure();
    // Finishing a document cut short would print the part that got through; a connection of
    // its own cancels the job, as the job's may be stuck.
    if (const Connection cancelling = Connect()) {
      httpSetTimeout(
          cancelling.get(), kSilenceCheckSeconds, [](http_t*, void*) { return 0; }, nullptr);
      cupsCancelJob2(cancelling.get(), queue.c_str(), id, 0);
    }
    return outcome;
  }
  return {};
}

}  // namespace kavrel
