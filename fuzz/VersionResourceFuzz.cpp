// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
// Any file the version reader may be pointed at: a PE or an ELF file, cut short or crafted,
// and any version block on its own.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/SystemError.h"
#include "formats/version/VersionBlock.h"
#include "formats/version/VersionResource.h"

namespace {

// The reader takes a file name: one file in memory, rewritten for each input.
const std::string& InputFile(std::span<const std::uint8_t> bytes) {
  static const int fd = ::memfd_create("version-fuzz", MFD_CLOEXEC);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (::ftruncate(fd, 0) != 0 ||
      ::pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    __builtin_trap();
  }
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrel;
  const std::span bytes(data, size);
  if (const std::optional<VersionBlock> block = VersionBlock::Parse(bytes)) {
    if (const VersionBlock* found = block->Find(u"StringFileInfo\\080904E4\\FileVersion")) {
      found->Text();
    }
  }
  try {
    const VersionResource resource(InputFile(bytes));
    resource.GetVersionString("FileVersion");
    resource.GetVersionString("LegalCopyright");
    resource.GetFlagsText();
    // What the reader kept as the block is one it can read again.
    if (!VersionBlock::Parse(resource.VersionData())) __builtin_trap();
  } catch (const SystemError&) {
  }
  return 0;
}
