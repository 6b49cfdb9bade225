/*
 * Waits for what a web page delivers in its own time: a script's answer or a finished file. Both
 * functions poll while events keep running, and on a timeout return the last thing seen, so the
 * caller has to check the result.
 */
#include "core/testing/web_page_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace quorvane::testing
{

QString EvaluateUntil(core::WebView* view, const QString& script, const QString& expected)
{
    QString last;
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired()) {
        // Shared with the callback, which may come after a step has given up on it.
        auto answer = std::make_shared<std::pair<bool, QString>>(false, QString());
        view->runJavaScript(script, [answer](const QVariant& v) {
            answer->second = v.toString();
            answer->first = true;
        });
        // After two seconds without an answer the script is sent again, so it may run many times
        // and should only read the page.
        QDeadlineTimer step(2000);
        while (!answer->first && !step.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (answer->first) {
            last = answer->second;
            if (last == expected)
                break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return last;
}

qint64 WaitForWrittenFile(const QString& path)
{
    QDeadlineTimer deadline(60000);
    qint64 size = -1;
    while (!deadline.hasExpired()) {
        QTest::qWait(100);
        const QFileInfo file(path);
        const qint64 now = file.exists() ? file.size() : -1;
        // Sizes seen as -1, 0, 4096, 4096 end the wait at the fourth look; an empty file keeps it
        // waiting.
        if (now > 0 && now == size)
            break;
        size = now;
    }
    return size;
}

} // namespace quorvane::testing
