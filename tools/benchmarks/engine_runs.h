// A module benchmark run on both engines, so that a slow plan on one shows beside the other:
// without QUORVANE_TEST_ENGINE the program runs itself once per engine (SQLite, then
// PostgreSQL), passes their output on, and ends with the PostgreSQL-to-SQLite ratio of every
// figure both runs gave. With QUORVANE_TEST_ENGINE set it runs on that engine alone.
#pragma once

#include "tools/benchmarks/median_time.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace quorvane::bench
{

// Prints one figure of the run, in milliseconds, in the form RunOnEachEngine pairs up.
inline void Figure(const QString& what, double ms)
{
    std::printf("figure: %s = %.3f ms\n", qPrintable(what), ms);
    std::fflush(stdout);
}
// A figure with its fastest run: on a loaded machine the two engines' runs, minutes apart,
// meet different loads, and the fastest runs say more than the medians.
inline void Figure(const QString& what, const Timings& t)
{
    std::printf("figure: %s = %.3f ms, minimum %.3f ms\n", qPrintable(what), t.median, t.minimum);
    std::fflush(stdout);
}

// Call once the application object exists. Returns -1 when an engine is named: the caller
// then runs its benchmark on it. Otherwise runs the program on each engine and returns the
// code to end with (that of the first run that failed, or 0).
inline int RunOnEachEngine()
{
    if (qEnvironmentVariableIsSet("QUORVANE_TEST_ENGINE"))
        return -1;
    const QRegularExpression figure(
        QStringLiteral("^figure: (.*) = ([0-9.]+) ms(?:, minimum ([0-9.]+) ms)?$"));
    std::vector<std::pair<QString, std::map<QString, Timings>>> runs;
    int code = 0;
    for (const char* engine : {"sqlite", "postgres"}) {
        std::printf("== %s\n", engine);
        std::fflush(stdout);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_TEST_ENGINE"), QString::fromLatin1(engine));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
        std::map<QString, Timings> figures;
        const auto take = [&] {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).trimmed();
                const QRegularExpressionMatch m = figure.match(line);
                if (m.hasMatch())
                    figures[m.captured(1)] = {m.captured(2).toDouble(),
                                              m.captured(3).isEmpty() ? 0.0
                                                                      : m.captured(3).toDouble()};
                else
                    std::printf("%s\n", qPrintable(line));
            }
            std::fflush(stdout);
        };
        // A module benchmark lays out its database and runs for minutes, not hours.
        while (child.state() != QProcess::NotRunning) {
            child.waitForReadyRead(1000);
            take();
        }
        child.waitForFinished(-1);
        take();
        if ((child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) && code == 0)
            code = child.exitCode() != 0 ? child.exitCode() : 1;
        runs.emplace_back(QString::fromLatin1(engine), std::move(figures));
    }
    for (const auto& [what, lite] : runs[0].second) {
        const auto pg = runs[1].second.find(what);
        if (pg == runs[1].second.end() || lite.median <= 0)
            continue;
        std::printf("PostgreSQL-to-SQLite ratio, %s: median %.2f ms / %.2f ms = %.2f",
                    qPrintable(what), pg->second.median, lite.median,
                    pg->second.median / lite.median);
        if (pg->second.minimum > 0 && lite.minimum > 0)
            std::printf("; fastest %.2f ms / %.2f ms = %.2f", pg->second.minimum, lite.minimum,
                        pg->second.minimum / lite.minimum);
        std::printf("\n");
    }
    std::fflush(stdout);
    return code;
}

} // namespace quorvane::bench
