// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include "ui/window/HardcopyPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "window/CommandId.h"

namespace kavrel {

HardcopyPicture::HardcopyPicture(QWidget* parent, Forward forward)
    : QLabel(parent), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("LastHardcopy"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
  // Plain text, so a remark is never read as markup.
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  // Strong focus lets Tab reach the picture, so Enter can open it.
  setFocusPolicy(Qt::StrongFocus);
}

void HardcopyPicture::SetHardcopy(const QString& name, const QString& file) {
  file_ = file;
  setAccessibleName(name);
  // The tooltip shows the full path, or the name when the hardcopy is in no file.
  setToolTip(file.isEmpty() ? name : file);
  // The previous image is dropped at once, so copy and drag cannot offer it until SetPicture
  // brings the new one. clear() also removes the shown pixmap and any remark.
  picture_ = QImage();
  clear();
}

void HardcopyPicture::SetPicture(const QImage& picture, const QImage& shown) {
  // picture_ keeps the full-size image for the clipboard and drag; only shown is displayed.
  picture_ = picture;
  setPixmap(QPixmap::fromImage(shown));
}

void HardcopyPicture::SetRemark(const QString& remark) {
  setText(remark);
}

void HardcopyPicture::CopyImage() const {
  // Copies nothing while no image has arrived, or when there is none.
  if (!picture_.isNull()) QGuiApplication::clipboard()->setImage(picture_);
}

void HardcopyPicture::CopyPath() const {
  if (!file_.isEmpty()) QGuiApplication::clipboard()->setText(file_);
}

void HardcopyPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  // Double-clicks with other buttons are ignored and not passed to QLabel.
  if (event->button() == Qt::LeftButton) Open();
}

void HardcopyPicture::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Open();
  } else {
    // Other keys go on to QLabel's own handling.
    QLabel::keyPressEvent(event);
  }
}

void HardcopyPicture::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  // Each item is greyed when what it acts on is missing: the file items without a file, and Copy
  // image without an image.
  const bool inFile = !file_.isEmpty();
  menu.addAction(QStringLiteral("&Open"), this, [this] { Open(); })->setEnabled(inFile);
  menu.addAction(QStringLiteral("Open containing &folder"), this,
                 [this] { forward_(CmdShowHardcopyFolder); })
      ->setEnabled(inFile);
  menu.addSeparator();
  menu.addAction(QStringLiteral("&Copy image"), this, [this] { CopyImage(); })
      ->setEnabled(!picture_.isNull());
  menu.addAction(QStringLiteral("Copy &path"), this, [this] { CopyPath(); })->setEnabled(inFile);
  // The menu lives on the stack and exec blocks until it closes, so the menu and its actions are
  // gone once this returns.
  menu.exec(event->globalPos());
}

void HardcopyPicture::mousePressEvent(QMouseEvent* event) {
  // Only a left press records where a drag is measured from.
  if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
  QLabel::mousePressEvent(event);
}

void HardcopyPicture::mouseMoveEvent(QMouseEvent* event) {
  // A drag starts only with the left button held, something to offer, and a move of at least the
  // drag distance from the press. With a distance of 10, a move of 6 right and 3 down (Manhattan
  // length 9) stays a plain move.
  if (!(event->buttons() & Qt::LeftButton) || (file_.isEmpty() && picture_.isNull()) ||
      (event->position().toPoint() - pressedAt_).manhattanLength() <
          QApplication::startDragDistance()) {
    QLabel::mouseMoveEvent(event);
    return;
  }
  auto* drag = new QDrag(this);  // deletes itself when the drag ends
  drag->setMimeData(DraggedData());
  if (const QPixmap shown = pixmap(); !shown.isNull()) {
    // The drag image is at most 96 pixels wide; a narrower pixmap keeps its own width.
    drag->setPixmap(shown.scaledToWidth(std::min(shown.width(), 96)));
  }
  // Only a copy action is offered to the drop target.
  drag->exec(Qt::CopyAction);
}

void HardcopyPicture::Open() {
  // Opening is left to whoever receives the command through forward_; without a file nothing is
  // sent.
  if (!file_.isEmpty()) forward_(CmdOpenHardcopy);
}

QMimeData* HardcopyPicture::DraggedData() const {
  auto* dragged = new QMimeData;  // the drag owns it
  // The file goes as a local-file URL and the image as image data. Either may be missing, but
  // mouseMoveEvent starts no drag when both are.
  if (!file_.isEmpty()) dragged->setUrls({QUrl::fromLocalFile(file_)});
  if (!picture_.isNull()) dragged->setImageData(picture_);
  return dragged;
}

}  // namespace kavrel
