// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "pipeline/PipelineParts.h"
#include "platform/clipboard/QtClipboard.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/jobs/ThreadJobQueue.h"
#include "platform/plot/QtPlotCanvas.h"
#include "platform/png/LibPngEncoder.h"
#include "platform/postscript/GhostscriptRenderer.h"
#include "platform/print/CupsPrinter.h"
#include "platform/serial/QtSerialLine.h"
#include "platform/text/QtTextPainter.h"
#include "platform/tiff/LibTiffDecoder.h"
#include "platform/timing/LocalWallClock.h"
#include "platform/timing/QtPollTimer.h"
#include "platform/timing/SteadyClock.h"

namespace kavrel {

// The real adapters of one pipeline. Needs the Qt application object; made on the thread
// whose event loop runs the capture.
class PlatformParts {
 public:
  // software: the program and its version, as its files name their maker.
  explicit PlatformParts(std::string software);

  // Every part; a caller may put a part of its own in the place of one.
  PipelineParts Parts();

  QtSerialLine Line;
  SteadyClock Clock;
  QtPollTimer Timer;
  ThreadJobQueue Jobs;
  LocalWallClock WallClock;
  AtomicFileWriter Files;
  QtClipboard Clipboard;
  CupsPrinter Printer;
  QtTextPainter Painter;
  LibPngEncoder Png;
  LibTiffDecoder Images;
  GhostscriptRenderer PostScript;
  QtPlotCanvas Canvas;

 private:
  std::string software_;
};

}  // namespace kavrel
