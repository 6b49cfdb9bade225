/*
 * Splits the text at semicolons and lets each recognised pair overwrite one field, so pairs may
 * come in any order, the last of a repeated key wins and an unknown key is dropped without an
 * error.
 */
#include "core/data/connection_string.h"

#include <QStringList>

namespace quorvane::core
{

ConnectionString ConnectionString::parse(const QString& text)
{
    ConnectionString c;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Skips a piece without "=" (-1) or without a key before it (0), such as the empty piece
        // after a closing semicolon.
        if (eq <= 0)
            continue;
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("server") || key == QLatin1String("data source"))
            c.server = value;
        else if (key == QLatin1String("database") || key == QLatin1String("initial catalog"))
            c.database = value;
        else if (key == QLatin1String("driver"))
            c.driver = value.toUpper();
        else if (key == QLatin1String("host"))
            c.host = value;
        else if (key == QLatin1String("port"))
            c.port = value.toInt();
        else if (key == QLatin1String("user id") || key == QLatin1String("uid") ||
                 key == QLatin1String("user"))
            c.user = value;
        else if (key == QLatin1String("password") || key == QLatin1String("pwd"))
            c.password = value;
        else if (key == QLatin1String("file"))
            c.file = value;
        else if (key == QLatin1String("statement timeout"))
            c.statementTimeoutMs = value.toInt();
        else if (key == QLatin1String("timeout"))
            c.timeoutMs = value.toInt();
    }
    return c;
}

} // namespace quorvane::core
