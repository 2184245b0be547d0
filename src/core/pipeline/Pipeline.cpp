// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "pipeline/Pipeline.h"

namespace kavrel {

// Members are built in declaration order: the stages first, then deliveries_, which holds a
// reference to them, then source_, which feeds deliveries_. On destruction the source goes first,
// then deliveries_ waits for its jobs while the stages still exist.
Pipeline::Pipeline(const PipelineParts& parts, const DeliveryChoice& choice,
                   const CompiledStamp& stamp, CaptureView& view, DeliveryObserver* observer)
    : stages_(parts.Files, parts.Clipboard, parts.Printer,
              Recogniser(parts.Images, parts.PostScript, parts.Canvas, parts.PlotWidth),
              MessageStamp(parts.Formats, parts.Painter), PngHardcopy(parts.Png, parts.Software)),
      deliveries_(stages_, parts.Jobs, parts.WallClock, choice, stamp, view, observer),
      source_(parts.Line, parts.Clock, view, parts.Timer, deliveries_) {}

}  // namespace kavrel
