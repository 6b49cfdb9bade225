// The page view's engine held back until the program lets it go (its first paint): a view made
// meanwhile shows nothing yet, keeps the page it was given, and shows it once the engine loads.
#include "core/testing/web_page_probe.h"
#include "core/ui/web_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::EvaluateUntil;

TEST(WebView, AViewMadeWhileTheEngineIsHeldShowsItsPageOnceLetGo)
{
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("page.htm"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Held page</title></head><body>x</body></html>");
    file.close();

    WebView::HoldEngine();
    WebView first;
    first.load(QUrl::fromLocalFile(path));
    WebView second;
    second.setHtml(QStringLiteral("<html><head><title>Markup</title></head></html>"));
    second.load(QUrl::fromLocalFile(path));
    second.setHtml(QStringLiteral("<html><head><title>Last given</title></head></html>"));
    EXPECT_FALSE(first.hasEngine());
    EXPECT_EQ(first.url(), QUrl::fromLocalFile(path));
    EXPECT_TRUE(second.url().isEmpty());
    EXPECT_FALSE(first.unavailableNotice());

    WebView::ReleaseEngine();
    ASSERT_TRUE(first.hasEngine());
    ASSERT_TRUE(second.hasEngine());
    EXPECT_EQ(EvaluateUntil(&first, QStringLiteral("document.title"), QStringLiteral("Held page")),
              QStringLiteral("Held page"));
    EXPECT_EQ(
        EvaluateUntil(&second, QStringLiteral("document.title"), QStringLiteral("Last given")),
        QStringLiteral("Last given"));
    // Views made after that get the engine at once.
    WebView third;
    EXPECT_TRUE(third.hasEngine());
}
