// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/print/CupsPrinter.h"

#include <cups/cups.h>

#include <memory>
#include <string>

namespace kavrel {
namespace {

constexpr int kSchedulerAnswerMs = 5000;

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

// libcups reports a scheduler that does not answer as a printer it cannot find; only a
// connection of our own tells the two apart.
bool SchedulerAnswers() {
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kSchedulerAnswerMs, nullptr);
  if (http == nullptr) return false;
  httpClose(http);
  return true;
}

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

// An instance follows its queue's name after a slash, which no queue name holds.
Dest FindDest(const std::string& name) {
  const std::size_t slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
  if (queue.empty()) return nullptr;
  return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                               instance.empty() ? nullptr : instance.c_str()));
}

int CreateJob(cups_dest_t* dest, cups_dinfo_t* info, const PrintJob& job) {
  cups_option_t* options = nullptr;
  const int count = cupsAddIntegerOption("copies", job.Copies, 0, &options);
  int id = 0;
  const ipp_status_t status =
      cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &id, job.Title.c_str(), count, options);
  cupsFreeOptions(count, options);
  return Succeeded(status) ? id : 0;
}

// Streams the one document; false when any of it did not get through.
bool SendDocument(cups_dest_t* dest, cups_dinfo_t* info, int id, const PrintJob& job) {
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, id, job.Title.c_str(), CUPS_FORMAT_RAW,
                            0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  // A write of nothing would end the streamed document.
  if (!job.Bytes.empty() &&
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(job.Bytes.data()),
                           job.Bytes.size()) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  return Succeeded(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info));
}

}  // namespace

PrintOutcome CupsPrinter::Submit(const PrintJob& job) {
  const Dest dest = FindDest(job.Printer);
  const DestInfo info(dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()) : nullptr);
  if (!info) {
    if (SchedulerAnswers()) return {PrintOutcome::NoSuchPrinter, 0, {}};
    return LastFailure();
  }
  const int id = CreateJob(dest.get(), info.get(), job);
  if (id == 0) return LastFailure();
  if (!SendDocument(dest.get(), info.get(), id, job)) {
    PrintOutcome failure = LastFailure();
    // Finishing a document cut short would print the part that got through.
    cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), id);
    return failure;
  }
  return {};
}

}  // namespace kavrel
