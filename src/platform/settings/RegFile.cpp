// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/settings/RegFile.h"

#include <system_error>
#include <utility>

#include "platform/settings/RegFileAccess.h"
#include "platform/settings/RegFileKey.h"

namespace kavrel {
namespace {

std::string SectionName(std::string_view path) {
  return "HKEY_CURRENT_USER\\" + std::string(path);
}

}  // namespace

RegFile::RegFile(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<StoreKey> RegFile::OpenKey(std::string_view path) {
  const std::string key = SectionName(path);
  auto document = ReadRegFile(file_);
  if (!document || !document->HasKey(key)) return nullptr;
  return std::make_unique<RegFileKey>(file_, key, std::move(*document), frozen_);
}

std::unique_ptr<StoreKey> RegFile::CreateKey(std::string_view path) {
  if (frozen_) return nullptr;
  const std::string key = SectionName(path);
  if (file_.has_parent_path()) {
    std::error_code ignored;  // a folder that cannot be made fails the change below
    std::filesystem::create_directories(file_.parent_path(), ignored);
  }
  auto document = ChangeRegFile(file_, [&](RegDocument& d) { return d.AddKey(key); });
  if (!document) return nullptr;
  return std::make_unique<RegFileKey>(file_, key, std::move(*document), frozen_);
}

}  // namespace kavrel
