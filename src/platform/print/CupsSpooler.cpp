// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/print/CupsSpooler.h"

#include <cups/cups.h>

namespace kavrel {
namespace {

constexpr int kSchedulerAnswerMs = 5000;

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

}  // namespace

void CupsSpooler::DestFree::operator()(cups_dest_t* dest) const {
  cupsFreeDests(1, dest);
}

void CupsSpooler::InfoFree::operator()(cups_dinfo_t* info) const {
  cupsFreeDestInfo(info);
}

PrinterOpening CupsSpooler::OpenPrinter(const std::string& name) {
  // An instance follows its queue's name after a slash, which no queue name holds.
  const std::size_t slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
  if (!queue.empty()) {
    dest_.reset(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                                 instance.empty() ? nullptr : instance.c_str()));
  }
  if (dest_) info_.reset(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_.get()));
  if (info_) return PrinterOpening::Opened;
  dest_.reset();
  if (SchedulerAnswers()) return PrinterOpening::NoSuchPrinter;
  Failed();
  return PrinterOpening::SpoolerUnreachable;
}

bool CupsSpooler::StartDocument(const std::string& documentName, std::int32_t copies) {
  documentName_ = documentName;
  cups_option_t* options = nullptr;
  const int count = cupsAddIntegerOption("copies", copies, 0, &options);
  const ipp_status_t status = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest_.get(), info_.get(), &job_,
                                                documentName.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (!Succeeded(status)) {
    job_ = 0;
    return Failed();
  }
  return true;
}

bool CupsSpooler::StartPage() {
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest_.get(), info_.get(), job_,
                            documentName_.c_str(), CUPS_FORMAT_RAW, 0, nullptr,
                            1) != HTTP_STATUS_CONTINUE) {
    return Failed();
  }
  writeFailed_ = false;
  return true;
}

std::optional<std::size_t> CupsSpooler::Write(std::span<const std::uint8_t> bytes) {
  // A write of nothing would end the streamed document.
  if (bytes.empty()) return 0;
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(bytes.data()),
                           bytes.size()) != HTTP_STATUS_CONTINUE) {
    writeFailed_ = true;
    Failed();
    return std::nullopt;
  }
  return bytes.size();
}

bool CupsSpooler::EndPage() {
  // Finishing a document cut short would print the part that got through.
  if (writeFailed_) return false;
  taken_ = Succeeded(cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest_.get(), info_.get()));
  return taken_ || Failed();
}

void CupsSpooler::EndDocument() {
  if (job_ != 0 && !taken_) cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest_.get(), job_);
  job_ = 0;
  taken_ = false;
}

void CupsSpooler::ClosePrinter() {
  info_.reset();
  dest_.reset();
}

SpoolerError CupsSpooler::LastError() const {
  return lastError_;
}

bool CupsSpooler::Failed() {
  const ipp_status_t code = cupsLastError();
  const char* text = cupsLastErrorString();
  lastError_ = {static_cast<int>(code), text != nullptr ? text : ippErrorString(code)};
  return false;
}

}  // namespace kavrel
