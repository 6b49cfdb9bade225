#pragma once

#include <QString>

namespace quorvane::core
{

// One text of a window in its two languages; each window keeps its own in a <window>_texts
// table beside it.
struct BilingualText {
    QString french;
    QString english;

    // The French text for "FRENCH", the English one for anything else.
    QString in(const QString& uiLanguage) const
    {
        return uiLanguage == QLatin1String("FRENCH") ? french : english;
    }
    // The text in the session's language.
    QString text() const;
};

} // namespace quorvane::core
