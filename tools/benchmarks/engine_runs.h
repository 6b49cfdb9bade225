// A module benchmark run on both engines, so that a slow plan on one shows beside the other:
// without QUORVANE_TEST_ENGINE the program runs itself once per engine, both at once, passes
// their output on (SQLite's, then PostgreSQL's), and ends with the PostgreSQL-to-SQLite ratio of
// every figure both runs gave. With QUORVANE_TEST_ENGINE set it runs on that engine alone.
//
// Each run lays out its database while the other does; from then on their timings take turns
// (Turn, in median_time.h), one engine's after the other's, and never overlap. Run one after the
// other, the two engines met the machine minutes apart, and a virtual machine's processors can
// change speed by half again from one minute to the next.
#pragma once

#include "tools/benchmarks/median_time.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace quorvane::bench
{

// Prints one figure of the run, in milliseconds, in the form RunOnEachEngine pairs up.
inline void Figure(const QString& what, double ms)
{
    std::printf("figure: %s = %.3f ms\n", qPrintable(what), ms);
    std::fflush(stdout);
}
// A figure with its fastest run: on a loaded machine the fastest runs say more than the medians.
inline void Figure(const QString& what, const Timings& t)
{
    std::printf("figure: %s = %.3f ms, minimum %.3f ms\n", qPrintable(what), t.median, t.minimum);
    std::fflush(stdout);
}

// Call once the application object exists. Returns -1 when an engine is named: the caller
// then runs its benchmark on it. Otherwise runs the program on each engine and returns the
// code to end with (that of the first run that failed, or 0).
// The machine the figures were measured on: its processors (and those this process may run
// on) and its load averages, as one line.
inline QString MachineLine()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    const QString averages =
        load.open(QIODevice::ReadOnly)
            ? QString::fromLatin1(load.readAll()).section(QLatin1Char(' '), 0, 2)
            : QStringLiteral("unknown");
    cpu_set_t set;
    CPU_ZERO(&set);
    const int usable = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
    return QStringLiteral("== machine: %1 processors, %2 of them for this run, load averages %3")
        .arg(sysconf(_SC_NPROCESSORS_ONLN))
        .arg(usable)
        .arg(averages);
}

inline int RunOnEachEngine()
{
    if (qEnvironmentVariableIsSet("QUORVANE_TEST_ENGINE"))
        return -1;
    const QRegularExpression figure(
        QStringLiteral("^figure: (.*) = ([0-9.]+) ms(?:, minimum ([0-9.]+) ms)?$"));
    struct Run {
        QString engine;
        std::unique_ptr<QProcess> child;
        QStringList lines;
        std::map<QString, Timings> figures;
        bool waiting = false;
        bool done = false;
    };
    std::vector<Run> runs;
    for (const char* engine : {"sqlite", "postgres"}) {
        Run r;
        r.engine = QString::fromLatin1(engine);
        r.child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_TEST_ENGINE"), r.engine);
        env.insert(QStringLiteral("QUORVANE_BENCH_TURNS"), QStringLiteral("1"));
        r.child->setProcessEnvironment(env);
        r.child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        r.child->start(QCoreApplication::applicationFilePath(),
                       QCoreApplication::arguments().mid(1));
        runs.push_back(std::move(r));
    }
    std::printf("== sqlite and postgres side by side, their timings in turns\n%s\n",
                qPrintable(MachineLine()));
    std::fflush(stdout);
    const int count = int(runs.size());
    int holder = -1; // the run whose turn it is
    int last = -1;   // the run that had the last turn
    bool started = false;
    const auto take = [&](int i) {
        Run& r = runs[size_t(i)];
        while (r.child->canReadLine()) {
            const QString line = QString::fromUtf8(r.child->readLine()).trimmed();
            const QRegularExpressionMatch m = figure.match(line);
            if (line == QLatin1String("turn?")) {
                r.waiting = true;
                if (holder == i)
                    holder = -1;
            } else if (m.hasMatch()) {
                r.figures[m.captured(1)] = {m.captured(2).toDouble(),
                                            m.captured(3).isEmpty() ? 0.0
                                                                    : m.captured(3).toDouble()};
            } else {
                r.lines << line;
            }
        }
    };
    // A module benchmark lays out its database and runs for minutes, not hours.
    for (;;) {
        bool allDone = true;
        for (int i = 0; i < count; ++i) {
            Run& r = runs[size_t(i)];
            if (r.done)
                continue;
            r.child->waitForReadyRead(10);
            take(i);
            if (r.child->state() == QProcess::NotRunning) {
                r.child->waitForFinished(-1);
                take(i);
                r.done = true;
                r.waiting = false;
                if (holder == i)
                    holder = -1;
            } else {
                allDone = false;
            }
        }
        if (allDone)
            break;
        if (holder >= 0)
            continue;
        // The first turn waits for every run to have laid out its data.
        if (!started) {
            started = true;
            for (const Run& r : runs)
                started = started && (r.done || r.waiting);
            if (!started)
                continue;
        }
        for (int k = 1; k <= count; ++k) {
            const int next = (last + k + count) % count;
            Run& r = runs[size_t(next)];
            if (!r.waiting)
                continue;
            r.waiting = false;
            holder = next;
            last = next;
            r.child->write("go\n");
            r.child->waitForBytesWritten(1000);
            break;
        }
    }
    int code = 0;
    for (const Run& r : runs) {
        std::printf("== %s\n", qPrintable(r.engine));
        for (const QString& line : r.lines)
            std::printf("%s\n", qPrintable(line));
        if ((r.child->exitStatus() != QProcess::NormalExit || r.child->exitCode() != 0) &&
            code == 0)
            code = r.child->exitCode() != 0 ? r.child->exitCode() : 1;
    }
    for (const auto& [what, lite] : runs[0].figures) {
        const auto pg = runs[1].figures.find(what);
        if (pg == runs[1].figures.end() || lite.median <= 0)
            continue;
        std::printf("PostgreSQL-to-SQLite ratio, %s: median %.2f ms / %.2f ms = %.2f",
                    qPrintable(what), pg->second.median, lite.median,
                    pg->second.median / lite.median);
        if (pg->second.minimum > 0 && lite.minimum > 0)
            std::printf("; fastest %.2f ms / %.2f ms = %.2f", pg->second.minimum, lite.minimum,
                        pg->second.minimum / lite.minimum);
        std::printf("\n");
    }
    std::printf("%s\n", qPrintable(MachineLine()));
    std::fflush(stdout);
    return code;
}

} // namespace quorvane::bench
