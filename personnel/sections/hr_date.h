#pragma once

#include <QDate>
#include <QString>

namespace quorvane::personnel
{

// A date typed into an education or job date box, as the box accepts it on leaving.
struct TypedDate {
    bool accepted = false;
    // "yyyy-mm-dd", or empty for an empty box.
    QString date;
};

// An empty box is accepted as empty; any other text is completed by NormalizeDate (digits of 4,
// 6, 8 or 10 characters) and accepted only as a calendar date after 1950-01-01 and before
// 2100-01-01, both bounds excluded. Blanks alone are refused.
TypedDate CheckTypedDate(const QString& text, const QDate& today);
TypedDate CheckTypedDate(const QString& text);

} // namespace quorvane::personnel
