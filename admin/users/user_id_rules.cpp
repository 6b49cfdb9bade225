#include "admin/users/user_id_rules.h"

namespace quorvane::admin
{

QString NormalizedUserID(const QString& typed)
{
    // Written the way the login reads a typed ID.
    QString id = typed.trimmed().left(50).trimmed().toUpper();
    id.replace(QChar(0xC8), QLatin1Char('E')).replace(QChar(0xC9), QLatin1Char('E'));
    return id;
}

bool IsAcceptableUserID(const QString& typed)
{
    const QString id = NormalizedUserID(typed);
    if (id.isEmpty())
        return false;
    // The login refuses these; an ID holding one could never log in.
    if (id.contains(QLatin1Char(' ')) || id.contains(QLatin1Char('\'')) ||
        id.contains(QLatin1Char('"')))
        return false;
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace quorvane::admin
