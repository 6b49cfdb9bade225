#pragma once

#include <QString>

namespace quorvane::core
{

// Patterns of LIKE ... ESCAPE '!': a typed text stands for itself, its "%", "_" and "!" too.
inline QString LikeLiteral(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('!'))
            out += QLatin1Char('!');
        out += c;
    }
    return out;
}

// The pattern that finds word as one whole word of a blank-padded word list.
inline QString WholeWordPattern(const QString& word)
{
    return QStringLiteral("% ") + LikeLiteral(word) + QStringLiteral(" %");
}

} // namespace quorvane::core
