#include "core/data/unique_key_error.h"

namespace quorvane::core
{

bool IsUniqueKeyViolation(const QString& text)
{
    // A batch's failure names the statement that failed first ("SQLno = 2 ErrorNo = ..."); the
    // engine's own text follows it.
    QString debugInfo = text;
    if (debugInfo.startsWith(QLatin1String("SQLno = "))) {
        const int at = debugInfo.indexOf(QLatin1String("ErrorNo = "));
        if (at < 0)
            return false;
        debugInfo = debugInfo.mid(at);
    }
    const QString pg = QStringLiteral("ErrorNo = 23505,");
    if (debugInfo.startsWith(pg))
        return true;
    // SQLite answers the plain constraint code; its message names the kind of constraint.
    const QString sqlite = QStringLiteral("ErrorNo = 19,");
    const QString sqliteExtended = QStringLiteral("ErrorNo = 2067,");
    if (debugInfo.startsWith(sqlite) || debugInfo.startsWith(sqliteExtended))
        return debugInfo.contains(QLatin1String("UNIQUE constraint failed"));
    return false;
}

} // namespace quorvane::core
