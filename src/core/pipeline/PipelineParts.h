// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <functional>
#include <string>

#include "ports/Clipboard.h"
#include "ports/Clock.h"
#include "ports/FileWriter.h"
#include "ports/ImageDecoder.h"
#include "ports/ImageEncoder.h"
#include "ports/JobQueue.h"
#include "ports/LocaleFormats.h"
#include "ports/PlotCanvas.h"
#include "ports/PollTimer.h"
#include "ports/PostScriptRenderer.h"
#include "ports/RawPrinter.h"
#include "ports/SerialLine.h"
#include "ports/TextPainter.h"
#include "ports/WallClock.h"
#include "recognition/PlotPicture.h"

namespace kavrel {

// Everything outside the core that one pipeline works with. The jobs, the painter, the
// decoders, the renderer, the canvas and the encoder are used from the jobs' thread and belong
// to this pipeline alone.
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
  std::reference_wrapper<ImageDecoder> Images;
  std::reference_wrapper<PostScriptRenderer> PostScript;
  std::reference_wrapper<PlotCanvas> Canvas;
  // As the user set it when the program started.
  std::int32_t PlotWidth = kDefaultPlotWidth;
};

}  // namespace kavrel
