// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class QMimeData;

namespace kavrel {

// The picture of the last hardcopy: an image for assistive tools, named after the hardcopy.
// Double-click and Enter open its file; its context menu opens the file or its folder and
// copies the image or the path; it drags out as the file and as the image.
class HardcopyPicture final : public QLabel {
 public:
  using Forward = std::function<void(std::uint16_t command)>;

  HardcopyPicture(QWidget* parent, Forward forward);

  // file is empty for a hardcopy that is in no file; the picture, at its own size, is what is
  // copied and dragged.
  void SetHardcopy(const QString& name, const QString& file);
  void SetPicture(const QImage& picture, const QImage& shown);
  void SetRemark(const QString& remark);

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Open();
  void CopyImage() const;
  void CopyPath() const;
  // The file as another program takes it, and the image itself.
  QMimeData* DraggedData() const;

  Forward forward_;
  QString file_;
  QImage picture_;
  QPoint pressedAt_;
};

}  // namespace kavrel
