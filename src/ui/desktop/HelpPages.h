// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "ports/Desktop.h"

namespace kavrel {

// What the desktop opens for the program: the HTML help shipped with it in the user's browser,
// and documents in the desktop's program for their type. The project has no home page of its
// own: the help's about page stands in for it.
class HelpPages final : public Desktop {
 public:
  using Opener = std::function<bool(const QUrl&)>;

  // The opener defaults to the desktop's handler for the address.
  explicit HelpPages(Opener opener = {});

  void ShowHelpTopics() override;
  void OpenHomePage() override;
  bool OpenDocument(const std::string& path) override;
  // The installed pages next to the program, else those of the source tree it was built from.
  static QString Folder();

 private:
  void Open(const QString& page) const;

  Opener opener_;
};

}  // namespace kavrel
