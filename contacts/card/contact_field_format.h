#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace quorvane::contacts
{

// How the card puts its fields into shape when the user leaves them, and the stored form of
// the keyword list. Nothing here shows a message: callers decide what a refusal means.

// Ten digits become "ddd-ddd-dddd"; anything else (blanks, hyphens, nine or eleven digits,
// letters) stays as typed.
QString FormatPhoneOnLeave(const QString& text);
// A Canadian postal code typed without its blank ("A1B2C3", capitals only) gets it; anything
// else stays as typed.
QString FormatPostalCodeOnLeave(const QString& text);
// The credit limit with two decimals and "."; empty or unreadable text gives "0.00".
QString FormatCreditLimitOnLeave(const QString& text);
// A free amount as the credit limit, except that zero (empty and unreadable text included)
// leaves the box empty.
QString FormatFreeAmountOnLeave(const QString& text);
// A free date typed as 4, 6, 8 or 10 characters, as "yyyy-mm-dd"; the empty text for a blank
// entry; nullopt for text that is no calendar date.
std::optional<QString> NormalizeFreeDate(const QString& typed, const QDate& today);
// The stored keyword list: one blank, the trimmed words cut to 47 characters, two blanks.
QString PaddedWordList(const QString& typed);

} // namespace quorvane::contacts
