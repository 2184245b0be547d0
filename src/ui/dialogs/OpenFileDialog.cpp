// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/dialogs/OpenFileDialog.h"

#include <QBuffer>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QImageReader>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "dialogs/PreviewFile.h"
#include "recognition/PlotPicture.h"
#include "ui/dialogs/PreviewPanel.h"
#include "ui/dialogs/SeriesMembersProxy.h"
#include "ui/widgets/DialogUnits.h"

namespace kavrel {
namespace {

QImage PictureOf(const std::optional<bmp::Rgb32Image>& image) {
  if (!image) return {};
  // Copied, as the decoded pixels go when this returns.
  return QImage(reinterpret_cast<const uchar*>(image->Pixels.data()), image->Width, image->Height,
                qsizetype{image->Width} * 4, QImage::Format_RGB32)
      .copy();
}

QImage BitmapPicture(const std::vector<std::uint8_t>& file) {
  return PictureOf(DecodePreviewBitmap(file));
}

// Qt's reader refuses a picture whose pixels would take more than its allocation limit, so a
// small file that claims a huge picture gives no preview rather than the memory.
QImage PngPicture(const std::vector<std::uint8_t>& file) {
  QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "png");
  return reader.read();
}

}  // namespace

// A preview is not worth waiting long for: a PostScript file gets a few seconds.
OpenFileDialog::PreviewDecoders::PreviewDecoders()
    : postScript({std::chrono::seconds(3)}),
      recogniser(images, postScript, canvas, kDefaultPlotWidth) {}

// Null, and so white, for anything that is not a picture the preview can trust.
QImage OpenFileDialog::PreviewPicture(const QString& path) {
  const auto file = ReadPreviewFile(FileOnTargetDialog::PathOf(path));
  if (!file) return {};
  switch (file->Kind) {
    case PreviewKind::Bmp:
      return BitmapPicture(file->Bytes);
    case PreviewKind::Png:
      return PngPicture(file->Bytes);
    case PreviewKind::Hardcopy:
      return PictureOf(DecodePreviewHardcopy(decoders_.recogniser, file->Bytes));
  }
  return {};
}

OpenFileDialog::OpenFileDialog(QWidget* owner, const std::string& target)
    : FileOnTargetDialog(owner, QStringLiteral("Open file"), OpenFileFilters(target), target) {
  setObjectName(QStringLiteral("OpenFile"));
  setAcceptMode(AcceptOpen);
  setFileMode(ExistingFile);
  ListSeriesByItsRule();
  AddPreview();
}

void OpenFileDialog::ListSeriesByItsRule() {
  auto* members = new SeriesMembersProxy(this);
  setProxyModel(members);
  const auto listChosenType = [this, members] {
    members->ListMembersOf(ChosenType().SeriesTarget);
  };
  if (auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    connect(types, &QComboBox::currentIndexChanged, members, listChosenType);
  }
  listChosenType();
}

void OpenFileDialog::AddPreview() {
  // An area of 80 x 60 units with a margin of 4 around it, right of the list of files.
  auto* panel = new QWidget(this);
  const DialogUnits units(font());
  panel->setFixedSize(units.ToPixels(88, 68));
  preview_ = new PreviewPanel(panel);
  preview_->setObjectName(QStringLiteral("Preview"));
  preview_->setGeometry(units.ToPixels(4, 4, 80, 60));
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(panel, 1, grid->columnCount(), Qt::AlignTop);
    // Wider by the panel, so that the list keeps the room it has in a dialog without one.
    resize(width() + panel->width() + grid->horizontalSpacing(), height());
  }
  connect(this, &QFileDialog::currentChanged, preview_,
          [this](const QString& path) { preview_->ShowPicture(PreviewPicture(path)); });
  connect(this, &QFileDialog::directoryEntered, preview_, [this] { preview_->ShowPicture({}); });
}

}  // namespace kavrel
