#include "core/values/date_refusal.h"

#include "core/values/bilingual_text.h"
#include "core/values/value_routines.h"

namespace quorvane::core
{

namespace
{
bool digitsAt(const QString& t, int from, int count)
{
    for (int i = from; i < from + count; ++i)
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

bool DateFormRead(const QString& typed)
{
    const QString t = TrimBlanks(typed);
    switch (t.size()) {
    case 4:
    case 6:
    case 8:
        return digitsAt(t, 0, int(t.size()));
    case 10:
        return digitsAt(t, 0, 4) && digitsAt(t, 5, 2) && digitsAt(t, 8, 2) &&
               !t[4].isLetterOrNumber() && !t[7].isLetterOrNumber();
    default:
        return false;
    }
}

QString DateRefusal(const QString& message, const QString& typed, bool french)
{
    if (TrimBlanks(typed).isEmpty() || DateFormRead(typed))
        return message;
    const BilingualText forms{
        QStringLiteral("Formes acceptées : aaaa-mm-jj, aaaammjj, aammjj ou mmjj (par exemple "
                       "2026-12-31, 20261231, 261231 ou 1231)."),
        QStringLiteral("Accepted forms: yyyy-mm-dd, yyyymmdd, yymmdd or mmdd (for example "
                       "2026-12-31, 20261231, 261231 or 1231).")};
    return message + QStringLiteral("\n\n") + (french ? forms.french : forms.english);
}

} // namespace quorvane::core
