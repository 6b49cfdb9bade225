#pragma once

#include <QString>

namespace quorvane::core
{

// Whether a statement's text carries the mark among the comments at its head (marks are
// comments, so that they travel with the statement on every road and engines pass over them).
inline bool HasStatementMark(const QString& text, const char* mark)
{
    const QLatin1String m(mark);
    qsizetype at = 0;
    while (QStringView(text).mid(at).startsWith(QLatin1String("/*"))) {
        if (QStringView(text).mid(at).startsWith(m))
            return true;
        const qsizetype end = text.indexOf(QLatin1String("*/ "), at);
        if (end < 0)
            return false;
        at = end + 3;
    }
    return false;
}

// How much of the text the marks at its head take.
inline qsizetype StatementMarksLength(const QString& text)
{
    qsizetype at = 0;
    while (QStringView(text).mid(at).startsWith(QLatin1String("/*"))) {
        const qsizetype end = text.indexOf(QLatin1String("*/ "), at);
        if (end < 0)
            break;
        at = end + 3;
    }
    return at;
}

} // namespace quorvane::core
