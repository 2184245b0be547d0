// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "platform/parts/PlatformParts.h"

#include <QLocale>
#include <utility>

#include "platform/text/QtLocaleFormats.h"

namespace kavrel {

PlatformParts::PlatformParts(std::string software) : software_(std::move(software)) {}

PipelineParts PlatformParts::Parts() {
  // The regional formats of this moment stay in force for the pipeline's life.
  return {Line,
          Clock,
          Timer,
          Jobs,
          WallClock,
          Files,
          Clipboard,
          Printer,
          Painter,
          Png,
          LocaleFormatsOf(QLocale::system()),
          software_,
          Images,
          PostScript,
          Canvas};
}

}  // namespace kavrel
