/*
 * Brings typed user IDs to one form for storing and comparing, and checks that what was typed can
 * serve as an ID.
 */
#include "admin/user_id_rules.h"

namespace quorvane::admin
{

QString NormalizedUserID(const QString& typed)
{
    // The second trim is for a cut that leaves a blank at the end, as when the 50th character is a
    // blank.
    return typed.trimmed().left(50).trimmed().toUpper();
}

bool IsAcceptableUserID(const QString& typed)
{
    const QString id = NormalizedUserID(typed);
    if (id.isEmpty())
        return false;
    // The typed text is checked, not the shortened ID, so a control character beyond the 50th also
    // refuses it.
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    }
    return true;
}

} // namespace quorvane::admin
