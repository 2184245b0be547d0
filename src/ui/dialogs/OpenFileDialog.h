// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <string>

#include "platform/plot/QtPlotCanvas.h"
#include "platform/postscript/GhostscriptRenderer.h"
#include "platform/tiff/LibTiffDecoder.h"
#include "recognition/Recogniser.h"
#include "ui/dialogs/FileOnTargetDialog.h"

namespace kavrel {

class PreviewPanel;

// "Open file": picks an existing file, the target's series listed first, with a preview of
// the selected picture, of any hardcopy the pipeline decodes, beside the list.
class OpenFileDialog final : public FileOnTargetDialog {
 public:
  OpenFileDialog(QWidget* owner, const std::string& target);

 private:
  struct PreviewDecoders {
    PreviewDecoders();
    LibTiffDecoder images;
    GhostscriptRenderer postScript;
    QtPlotCanvas canvas;
    Recogniser recogniser;
  };

  void ListSeriesByItsRule();
  void AddPreview();
  QImage PreviewPicture(const QString& path);

  PreviewDecoders decoders_;

  PreviewPanel* preview_ = nullptr;
};

}  // namespace kavrel
