// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kavrel32 developers
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "QStringPrinter.h"
#include "ui/desktop/HelpPages.h"

namespace kavrel {
namespace {

TEST(HelpPagesTest, HelpTopicsAndHomePageOpenShippedPages) {
  std::vector<QUrl> opened;
  // HelpPages hands each URL to this callback, which records it instead of opening a browser, and
  // returns what the desktop would answer.
  HelpPages help([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  help.ShowHelpTopics();
  help.OpenHomePage();
  ASSERT_EQ(opened.size(), 2u);
  // The order of the opened pages follows the calls: topics give index.html and the home page
  // gives about.html.
  EXPECT_EQ(opened[0].fileName(), "index.html");
  EXPECT_EQ(opened[1].fileName(), "about.html");
  // Each page must be a local file that is really present.
  for (const QUrl& url : opened)
    EXPECT_TRUE(QFileInfo::exists(url.toLocalFile())) << url.toString().toStdString();
}

TEST(HelpPagesTest, ADocumentIsHandedToTheDesktopAsTheFileItIs) {
  std::vector<QUrl> opened;
  HelpPages desktop([&](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  // '#', '?', a blank and a non-ASCII letter would be misread if the path were parsed as URL text,
  // so it must survive the trip through a file URL unchanged.
  const std::string path = "/data/Scope #1/TDS?01 é.BMP";
  EXPECT_TRUE(desktop.OpenDocument(path)) << "the desktop's answer";
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].scheme(), "file");
  EXPECT_EQ(opened[0].toLocalFile().toStdString(), path);
}

TEST(HelpPagesTest, EveryLinkBetweenThePagesLeadsToAFile) {
  const QDir folder(HelpPages::Folder());
  // The value must not contain '#' or ':', so links with a scheme and links that are only an
  // anchor are skipped, and a trailing "#fragment" is dropped before the file is checked.
  const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#:]+)(?:#[^"]*)?")"));
  const QStringList pages = folder.entryList({QStringLiteral("*.html")});
  // At least two pages, so that there are links between pages to check.
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages) {
    QFile file(folder.filePath(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
      EXPECT_TRUE(folder.exists(match.captured(1)))
          << page.toStdString() << " links to " << match.captured(1).toStdString();
    }
  }
}

}  // namespace
}  // namespace kavrel
