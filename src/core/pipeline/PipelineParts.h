// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <string>

#include "ports/Clipboard.h"
#include "ports/Clock.h"
#include "ports/FileWriter.h"
#include "ports/ImageEncoder.h"
#include "ports/JobQueue.h"
#include "ports/LocaleFormats.h"
#include "ports/PollTimer.h"
#include "ports/RawPrinter.h"
#include "ports/SerialLine.h"
#include "ports/TextPainter.h"
#include "ports/WallClock.h"

namespace kavrel {

// Everything outside the core that one pipeline works with. The jobs, the painter and the
// encoder are used from the jobs' thread and belong to this pipeline alone.
struct PipelineParts {
  std::reference_wrapper<SerialLine> Line;
  std::reference_wrapper<kavrel::Clock> Clock;
  std::reference_wrapper<PollTimer> Timer;
  std::reference_wrapper<JobQueue> Jobs;
  std::reference_wrapper<kavrel::WallClock> WallClock;
  std::reference_wrapper<FileWriter> Files;
  std::reference_wrapper<kavrel::Clipboard> Clipboard;
  std::reference_wrapper<RawPrinter> Printer;
  std::reference_wrapper<TextPainter> Painter;
  std::reference_wrapper<ImageEncoder> Png;
  LocaleFormats Formats;
  // The program and its version, as files name their maker.
  std::string Software;
};

}  // namespace kavrel
