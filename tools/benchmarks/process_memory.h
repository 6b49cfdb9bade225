// The process's own memory as the system counts it, for the benchmarks that measure what a list
// holds rather than how long it takes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace quorvane::bench
{

// One value of a /proc/self file (smaps_rollup, status), in MB; 0 when it cannot be read.
// Anonymous memory is the heap's own: the data file's pages mapped by the engine are counted
// apart, as file pages the system can drop at will.
inline double ProcMb(const char* file, const char* key)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

inline double AnonymousMb()
{
    return ProcMb("/proc/self/smaps_rollup", "Anonymous");
}

inline double ResidentMb()
{
    return ProcMb("/proc/self/status", "VmRSS");
}

// The most resident memory since the last ResetPeakResident.
inline double PeakResidentMb()
{
    return ProcMb("/proc/self/status", "VmHWM");
}

inline void ResetPeakResident()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace quorvane::bench
