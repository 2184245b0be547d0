// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "app/ApplicationError.h"

#include <cxxabi.h>

#include <QMessageBox>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace kavrel {
namespace {

// Demangles through the C++ ABI and, when that fails, falls back to the raw name; the buffer is
// freed with std::free by the unique_ptr. A null type gives "unknown exception". A leading
// "kavrel::" is cut, so "kavrel::SystemError" shows as "SystemError".
std::string TypeName(const std::type_info* type) {
  if (type == nullptr) return "unknown exception";
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 ? demangled.get() : type->name();
  const std::string ours = "kavrel::";
  if (name.starts_with(ours)) name.erase(0, ours.size());
  return name;
}

}  // namespace

QString ApplicationErrorText(const std::exception_ptr& failure) {
  try {
    // Rethrown only to learn its type: a std::exception gives its type and what(), anything else
    // only its type.
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return QStringLiteral("Exception %1: %2")
        .arg(QString::fromStdString(TypeName(&typeid(error))), QString::fromUtf8(error.what()));
  } catch (...) {
    // Inside catch (...) this names the type being handled, so a thrown int reads "Exception int".
    return QStringLiteral("Exception %1")
        .arg(QString::fromStdString(TypeName(abi::__cxa_current_exception_type())));
  }
}

void ShowApplicationError(const std::exception_ptr& failure) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                  ApplicationErrorText(failure), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);  // a system message may hold a path
  box.exec();
}

}  // namespace kavrel
