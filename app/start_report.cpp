/*
 * Holds back the web engine and the sound player until the main window's first paint and, for a
 * check asked on the command line, prints what is shown and ends the process. WatchStartUp carries
 * the chosen report into its first-paint callback. There a first-paint check exits at once, while
 * a start-page check goes on polling with a timer. The poll's exit code is kept in a static, which
 * main reads before entering the event loop.
 */
#include "app/start_report.h"

#include "core/frame/browser_form.h"
#include "core/frame/first_paint.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/widget_platform.h"
#include "core/ui/web_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace quorvane::app
{

namespace
{
constexpr int kStartPageBoundMs = 60000;
constexpr int kNoStartPageMs = 5000;

std::optional<int>& finishedWith()
{
    static std::optional<int> code;
    return code;
}

// The report may end before the event loop runs (a first paint within the start-up).
void finish(int code)
{
    std::fflush(stdout);
    finishedWith() = code;
    // This has no effect while no event loop runs, which is why the code is also stored above.
    QCoreApplication::exit(code);
}

// Waits for the start page's view to have its engine (or its notice) and then its page.
void reportStartPage(core::MDIForm1& window)
{
    // The timer is the window's child and the window is the connection's context, so the captured
    // reference is not used after the window is gone.
    auto* poll = new QTimer(&window);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, waited] {
        core::BrowserForm* page = window.startPage(false);
        core::WebView* view = page ? page->browser() : nullptr;
        const auto end = [poll](int code) {
            poll->stop();
            finish(code);
        };
        // Without a view a shorter bound applies: with a tick each 50 ms, the first one past 5000
        // ms reports "none" and ends with 0.
        if (!view) {
            // The direct-login path shows no start page.
            if (waited->elapsed() > kNoStartPageMs) {
                std::puts("start page: none");
                end(0);
            }
            return;
        }
        if (QLabel* notice = view->unavailableNotice()) {
            std::printf("start page: notice \"%s\"\n", qPrintable(notice->text()));
            end(0);
            return;
        }
        if (view->hasEngine() && page->browser()->markup().size() > 0 &&
            !page->browser()->loading()) {
            std::printf("start page: %s\n", qPrintable(view->url().toString()));
            end(0);
            return;
        }
        // Tested last, so a page found ready on a tick past 60000 ms still ends with 0.
        if (waited->elapsed() > kStartPageBoundMs) {
            std::puts("start page: no page within the bound");
            end(1);
        }
    });
    poll->start(50);
}
} // namespace

std::optional<int> StartReportEnded()
{
    return finishedWith();
}

StartReport StartReportAsked(const QStringList& arguments)
{
    // Tested first, so it wins when both options are given.
    if (arguments.contains(QStringLiteral("--first-paint-exit")))
        return StartReport::FirstPaint;
    if (arguments.contains(QStringLiteral("--start-check")))
        return StartReport::StartPage;
    return StartReport::None;
}

void WatchStartUp(core::MDIForm1& window, StartReport report)
{
    core::WebView::HoldEngine();
    core::HoldSoundPlayer();
    core::WhenFirstPainted(&window, [&window, report] {
        if (report == StartReport::FirstPaint) {
            std::printf("painted: %s \"%s\"\n", qPrintable(window.objectName()),
                        qPrintable(window.windowTitle()));
            // std::_Exit need not write out stdio buffers, so without this the line above could be
            // lost.
            std::fflush(stdout);
            // Timed from outside: the process ends here, with nothing torn down.
            std::_Exit(0);
        }
        core::WebView::ReleaseEngine();
        core::ReleaseSoundPlayer();
        if (report == StartReport::StartPage) {
            std::printf("painted: %s \"%s\"\n", qPrintable(window.objectName()),
                        qPrintable(window.windowTitle()));
            reportStartPage(window);
        }
    });
}

} // namespace quorvane::app
