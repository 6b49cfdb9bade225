#pragma once

#include <QString>

namespace quorvane::core
{

// Whether the trimmed text has one of the shapes NormalizeDate reads: 4, 6 or 8 digits, or ten
// characters with digits around any two punctuation marks ("2026-02-28", "2026/02/28"); the
// date itself may still not exist.
bool DateFormRead(const QString& typed);
// A refused date's message: the window's own words, followed, for a text in none of the forms
// the program reads ("31/12/2026"), by those forms in French or in English.
QString DateRefusal(const QString& message, const QString& typed, bool french);

} // namespace quorvane::core
