#pragma once

#include "core/values/field_value.h"

#include <QDate>
#include <QString>
#include <optional>

// The small shared routines that read and write numbers, dates and texts the same way in every
// window. Output forms never depend on the computer's regional settings: "." as decimal mark,
// dates "yyyy-mm-dd", time stamps "yyyy-mm-dd hh:nn:ss" on the 24-hour clock.
namespace quorvane::core
{

// ---- Numbers and amounts ----

// Reads a number typed with either decimal mark. A number comes back as it is; anything else is
// read as text: its first "," becomes ".", blanks, tabs and line feeds are ignored, and reading
// stops at the first character that cannot continue the number (0 when none was read).
// A Null argument is replaced by the empty text in the caller's variable.
double ParseNumber(FieldValue& value);
double ParseNumber(const FieldValue& value);

// The value read by ParseNumber, with two decimals and "." (1234.50, 0.00, -12.30): taken to 15
// significant digits, then rounded to the cent, halves away from zero. A Null argument is
// replaced by the empty text in the caller's variable.
QString FormatAmount(FieldValue& value);
QString FormatAmount(const FieldValue& value);

// A numeric column value with two decimals, rounded as FormatAmount; Null and Empty count as 0.
QString FormatFieldAmount(const FieldValue& value);

// ---- Nulls and blanks ----

// Null gives the empty text; any other value comes back unchanged.
FieldValue NullToEmpty(const FieldValue& value);
// Null gives the empty text; any other value as text, without its leading and trailing blanks.
QString NullToEmptyTrim(const FieldValue& value);
// Null gives the whole number 0; any other value comes back unchanged.
FieldValue NullToZero(const FieldValue& value);

// Removes leading and trailing blanks (U+0020) only; other white space stays.
QString TrimBlanks(const QString& text);

// ---- Dates and time stamps ----
// The argument is a date-time or Null. A text in the stored forms ("yyyy-mm-dd" or
// "yyyy-mm-dd hh:nn:ss") is read as the date-time it holds; any other value that is not blanked
// comes back unchanged, as its own text.

// "yyyy-mm-dd"; the empty text for Null, the number 0, 1899-12-30 00:00:00 and
// 1900-01-01 00:00:00.
QString FormatDateSql(const FieldValue& value);
// Whether the text is a whole valid date in the stored form "yyyy-mm-dd".
bool IsSqlDate(const QString& text);
// "yyyy-mm-dd - hh:nn"; the empty text for Null and 1900-01-01 00:00:00.
QString FormatDateTimeHM(const FieldValue& value);
// "yyyy-mm-dd hh:nn:ss"; the empty text for Null and 1900-01-01 00:00:00.
QString FormatDateTimeSql(const FieldValue& value);

// ---- Typed dates, fiscal year ----

// Expands a date typed as bare digits into "yyyy-mm-dd" by its trimmed length: 4 (mmdd, current
// year), 6 (yymmdd), 8 (yyyymmdd) or 10 (already punctuated, any punctuation); the empty text
// for any other length. A two-digit year means 20yy up to twenty years beyond the current year,
// 19yy beyond that. Nothing is validated: callers test the result as a date.
QString NormalizeDate(const FieldValue& typed);
QString NormalizeDate(const FieldValue& typed, const QDate& today);
// A date field left by the user: the empty text for a text of blanks, "yyyy-mm-dd" for digits
// that NormalizeDate completes into a valid date, nullopt for anything else (the field refuses
// it with MsgInvalidDate).
std::optional<QString> LeftDateField(const QString& typed, const QDate& today);

// First day ("yyyy-mm-dd") of the team's fiscal year that contains the date, counted in steps
// of twelve months from the day after Session().TeamAccountingPeriodEnd; the empty text when
// either is not a date or the date is earlier than the first start.
QString FiscalYearStart(const FieldValue& date);

// ---- Texts ----

// An apostrophe, the value as text, an apostrophe; inner apostrophes are left single.
QString QuoteText(const FieldValue& value);
// Every apostrophe doubled.
QString DoubleApostrophes(const QString& text);
// Folds the French accented letters (à â ä è ê é ë ì î ï ò ô ö ù û ü ç and their capitals) to
// plain letters, then trims blanks. Null gives the empty text.
QString RemoveAccents(const FieldValue& value);
// Replaces the leftmost occurrence of the search text again and again, each time searching from
// the beginning, until none is left (case and accents must match). A replacement that contains
// the search text, or a chain of replacements that would not end, replaces each occurrence of
// the text as passed in exactly once. An empty search text leaves the text unchanged.
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);
// As ReplaceAll, but an empty or all-blank replacement becomes "&nbsp;" so that an empty cell of
// an HTML template still shows.
QString ReplaceAllHtml(const QString& text, const QString& search, const QString& replacement);

// ---- Durations ----

// Minutes in a duration typed as decimal hours (2.5, 2,5) or hours "H" minutes (2H30, 02h30,
// -01h-30).
double HoursToMinutes(const QString& hours);
// Minutes written as hours "h" minutes, at least two digits each (150 gives "02h30", -90 gives
// "-01h-30"). Null counts as 0.
QString MinutesToHours(const FieldValue& minutes);

// ---- Windows and notices ----

// The notice shown instead of writing when the read-only user tries to save.
void ShowReadOnlyNotice();
// The notice of a command that is not provided yet.
void ShowAvailableSoon();

} // namespace quorvane::core
