// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/bmp/Bitmap.h"

namespace kavrel {

// What the picture area shows of one hardcopy.
struct ShownHardcopy {
  // None when the hardcopy made no picture; the area then says Remark.
  std::shared_ptr<const bmp::Bitmap> Picture;
  // Averaged when scaled, or sampled so that a black and white picture stays crisp.
  bool Smooth = true;
  std::string Remark;
  // The file's name, "clipboard" or the printer: the area's accessible name.
  std::string Name;
  std::string Time;
  // What the area opens, drags and copies as a file; empty when the hardcopy is in no file.
  std::string File;
};

// The main window's picture of the last hardcopy under its controls, and its recent hardcopies.
class LastHardcopyView {
 public:
  virtual ~LastHardcopyView() = default;
  // The window grows to hold the area, and shrinks back without it.
  virtual void SetHardcopyAreaShown(bool shown) = 0;
  virtual void ShowHardcopy(const ShownHardcopy& hardcopy) = 0;
  virtual void SetMenuItemChecked(std::uint16_t command, bool checked) = 0;
  // File > Recent hardcopies, each item's text with its access key; none leaves it disabled.
  virtual void ShowRecentHardcopies(const std::vector<std::string>& items) = 0;
  // Whether the user works in the window now.
  virtual bool IsActive() const = 0;
};

}  // namespace kavrel
