#include "core/values/value_routines.h"

#include "core/values/bilingual_text.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace quorvane::core
{

namespace
{

// Texts of the two notices.
const BilingualText kReadOnlyText{
    QStringLiteral(
        "Mise à jour annulée. Cette fonctionnalité requiert une mise à jour à la base de données, "
        "or, en mode 'READONLY' les mises à jour sont interdites."),
    QStringLiteral("Update cancelled. This action requires a database update, however, updates are "
                   "prohibited in Read Only mode.")};
const BilingualText kReadOnlyTitle{QStringLiteral("Mise à jour Interdite"),
                                   QStringLiteral("Updates Prohibited in Read only mode")};
const BilingualText kAvailableSoonText{
    QStringLiteral("Cette fonctionnalité sera disponible bientôt."),
    QStringLiteral("This function will be available soon.")};

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

double parseValue(const FieldValue& value)
{
    if (value.isNumber())
        return value.real();
    const std::string number = ReadTypedNumber(value.toText()).scientific();
    double result = 0.0;
    const std::errc ec = std::from_chars(number.data(), number.data() + number.size(), result).ec;
    // A number beyond the range of a double reads as 0 rather than as an infinity that would
    // spread through every sum.
    if (ec != std::errc())
        return 0.0;
    return result;
}

// Adds one to a text of decimal digits.
void incrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Two decimals and "." whatever the locale: 15 significant digits first, so that 1.005 (stored
// as 1.00499999...) rounds as it reads, then halves away from zero. Works on the digits as text,
// so that no size of number overflows.
QString twoDecimals(double v)
{
    if (!std::isfinite(v) || v == 0.0)
        return QStringLiteral("0.00");
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const std::size_t ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2); // 15 significant digits
    const int exponent = std::stoi(sci.substr(ePos + 1));

    // Digits of the integer part and of the fraction.
    const int pointPos = exponent + 1;
    std::string whole;
    std::string fraction;
    if (pointPos <= 0) {
        whole = "0";
        fraction = std::string(std::size_t(-pointPos), '0') + digits;
    } else if (pointPos >= int(digits.size())) {
        whole = digits + std::string(std::size_t(pointPos - int(digits.size())), '0');
    } else {
        whole = digits.substr(0, std::size_t(pointPos));
        fraction = digits.substr(std::size_t(pointPos));
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), 3), '0');

    std::string cents = whole + fraction.substr(0, 2);
    if (fraction[2] >= '5')
        incrementDigits(cents);
    const std::size_t firstNonZero = cents.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return QStringLiteral("0.00");
    cents.erase(0, std::min(firstNonZero, cents.size() - 3)); // keep one integer digit
    std::string out = v < 0 ? "-" : "";
    out += cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2);
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

struct DateParts {
    QDate date;
    QTime time;
};

// The date-time a value holds: a date-time, or a text in one of the stored forms.
std::optional<DateParts> dateParts(const FieldValue& value)
{
    if (value.isDateTime()) {
        if (!value.dateTime().isValid())
            return std::nullopt;
        return DateParts{value.dateTime().date(), value.dateTime().time()};
    }
    if (!value.isText())
        return std::nullopt;
    const QString& t = value.text();
    if (t.size() == 10) {
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            return DateParts{d, QTime(0, 0)};
    } else if (t.size() == 19 && t[10] == QLatin1Char(' ')) {
        // Date and time apart: a stamp in a daylight-saving gap is still a valid stamp.
        const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        const QTime tm = QTime::fromString(t.mid(11), QStringLiteral("HH:mm:ss"));
        if (d.isValid() && tm.isValid())
            return DateParts{d, tm};
    }
    return std::nullopt;
}

bool atMidnight(const DateParts& p)
{
    return p.time.hour() == 0 && p.time.minute() == 0 && p.time.second() == 0;
}
bool isZeroDateTime(const DateParts& p)
{
    return p.date == QDate(1899, 12, 30) && atMidnight(p);
}
bool isBlankDateTime(const DateParts& p)
{
    return p.date == QDate(1900, 1, 1) && atMidnight(p);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}
QString datePart(const QDate& d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(twoDigits(d.month()), twoDigits(d.day()));
}

// The whole number of a value, halves away from zero, with at least two digits after the sign.
QString wholeTwoDigits(double v)
{
    double r = std::round(v);
    if (r == 0.0)
        r = 0.0; // no "-00"
    QString digits = QString::number(std::fabs(r), 'f', 0).rightJustified(2, QLatin1Char('0'));
    return r < 0 ? QLatin1Char('-') + digits : digits;
}

bool earlierOrSame(const DateParts& a, const DateParts& b)
{
    return a.date < b.date || (a.date == b.date && a.time <= b.time);
}

} // namespace

// ---- Numbers and amounts ----

double ParseNumber(FieldValue& value)
{
    if (value.isNull())
        value = FieldValue(QString());
    return parseValue(value);
}

double ParseNumber(const FieldValue& value)
{
    return value.isNull() ? 0.0 : parseValue(value);
}

QString FormatAmount(FieldValue& value)
{
    return twoDecimals(ParseNumber(value));
}

QString FormatAmount(const FieldValue& value)
{
    return twoDecimals(ParseNumber(value));
}

QString FormatFieldAmount(const FieldValue& value)
{
    if (value.isNull() || value.isEmpty())
        return twoDecimals(0.0);
    if (value.isNumber())
        return twoDecimals(value.real());
    // Callers pass numeric columns; anything else is read as a typed number would be.
    return twoDecimals(parseValue(value));
}

// ---- Nulls and blanks ----

FieldValue NullToEmpty(const FieldValue& value)
{
    return value.isNull() ? FieldValue(QString()) : value;
}

QString NullToEmptyTrim(const FieldValue& value)
{
    return value.isNull() ? QString() : TrimBlanks(value.toText());
}

FieldValue NullToZero(const FieldValue& value)
{
    return value.isNull() ? FieldValue(0) : value;
}

QString TrimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// ---- Dates and time stamps ----

bool IsSqlDate(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

QString FormatDateSql(const FieldValue& value)
{
    if (value.isNull())
        return QString();
    if (value.isNumber() && value.real() == 0.0)
        return QString();
    const auto p = dateParts(value);
    if (!p)
        return value.toText();
    if (isZeroDateTime(*p) || isBlankDateTime(*p))
        return QString();
    return datePart(p->date);
}

QString FormatDateTimeHM(const FieldValue& value)
{
    if (value.isNull())
        return QString();
    const auto p = dateParts(value);
    if (!p)
        return value.toText();
    if (isBlankDateTime(*p))
        return QString();
    return datePart(p->date) + QStringLiteral(" - ") + twoDigits(p->time.hour()) +
           QLatin1Char(':') + twoDigits(p->time.minute());
}

QString FormatDateTimeSql(const FieldValue& value)
{
    if (value.isNull())
        return QString();
    const auto p = dateParts(value);
    if (!p)
        return value.toText();
    if (isBlankDateTime(*p))
        return QString();
    return datePart(p->date) + QLatin1Char(' ') + twoDigits(p->time.hour()) + QLatin1Char(':') +
           twoDigits(p->time.minute()) + QLatin1Char(':') + twoDigits(p->time.second());
}

// ---- Typed dates, fiscal year ----

QString NormalizeDate(const FieldValue& typed)
{
    return NormalizeDate(typed, QDate::currentDate());
}

QString NormalizeDate(const FieldValue& typed, const QDate& today)
{
    if (typed.isNull())
        return QString();
    const QString t = TrimBlanks(typed.toText());
    const QChar dash = QLatin1Char('-');
    switch (t.size()) {
    case 4:
        return QString::number(today.year()) + dash + t.left(2) + dash + t.right(2);
    case 6: {
        const QString yy = t.left(2);
        QString century;
        if (isAsciiDigit(yy[0]) && isAsciiDigit(yy[1]))
            century = 2000 + yy.toInt() <= today.year() + 20 ? QStringLiteral("20")
                                                             : QStringLiteral("19");
        else // not a year at all: the result fails the caller's date test either way
            century = yy < QLatin1String("20") ? QStringLiteral("20") : QStringLiteral("19");
        return century + yy + dash + t.mid(2, 2) + dash + t.right(2);
    }
    case 8:
        return t.left(4) + dash + t.mid(4, 2) + dash + t.right(2);
    case 10:
        return t.left(4) + dash + t.mid(5, 2) + dash + t.right(2);
    default:
        return QString();
    }
}

std::optional<QString> LeftDateField(const QString& typed, const QDate& today)
{
    const QString t = TrimBlanks(typed);
    if (t.isEmpty())
        return QString();
    const QString normal = NormalizeDate(FieldValue(t), today);
    if (normal.size() == 10 && QDate::fromString(normal, QStringLiteral("yyyy-MM-dd")).isValid())
        return normal;
    return std::nullopt;
}

QString FiscalYearStart(const FieldValue& date)
{
    const auto periodEnd = dateParts(FieldValue(TrimBlanks(Session().TeamAccountingPeriodEnd)));
    const auto until = dateParts(date);
    if (!periodEnd || !until)
        return QString();
    DateParts start{periodEnd->date.addDays(1), periodEnd->time};
    std::optional<DateParts> kept;
    // Repeated twelve-month steps, not a year computed at once: a start on 29 February stays
    // on the 28th from the first year without one.
    while (start.date.isValid() && earlierOrSame(start, *until)) {
        kept = start;
        start.date = start.date.addMonths(12);
    }
    return kept ? datePart(kept->date) : QString();
}

// ---- Texts ----

QString QuoteText(const FieldValue& value)
{
    return QLatin1Char('\'') + value.toText() + QLatin1Char('\'');
}

QString DoubleApostrophes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

QString RemoveAccents(const FieldValue& value)
{
    static const QString accented = QStringLiteral("àâäèêéëìîïòôöùûüçÀÂÄÈÊÉËÌÎÏÒÔÖÙÛÜÇ");
    static const QString plain = QStringLiteral("aaaeeeeiiiooouuucAAAEEEEIIIOOOUUUC");
    if (value.isNull())
        return QString();
    QString t = value.toText();
    for (QChar& c : t) {
        const qsizetype k = accented.indexOf(c);
        if (k >= 0)
            c = plain[k];
    }
    return TrimBlanks(t);
}

QString ReplaceAll(const QString& text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    const auto onceEach = [&] {
        QString out = text;
        out.replace(search, replacement, Qt::CaseSensitive);
        return out;
    };
    if (replacement.contains(search, Qt::CaseSensitive))
        return onceEach();

    // Each pass searches again from the beginning, so a replacement can join the text around it
    // into a new occurrence. Text before the last replacement held none, so the next search can
    // start just short of it. A shrinking replacement always ends; any other chain is bounded,
    // since some (ab -> bbaa in aab) grow for ever.
    const bool shrinks = replacement.size() < search.size();
    const qsizetype maxLength = 4 * text.size() + 4096;
    constexpr int kMaxSteps = 100000;
    QString out = text;
    qsizetype from = 0;
    for (int step = 0;; ++step) {
        const qsizetype at = out.indexOf(search, from, Qt::CaseSensitive);
        if (at < 0)
            return out;
        if (!shrinks && (step >= kMaxSteps || out.size() > maxLength))
            return onceEach();
        out.replace(at, search.size(), replacement);
        from = std::max<qsizetype>(0, at - search.size() + 1);
    }
}

QString ReplaceAllHtml(const QString& text, const QString& search, const QString& replacement)
{
    const bool blank = TrimBlanks(replacement).isEmpty();
    return ReplaceAll(text, search, blank ? QStringLiteral("&nbsp;") : replacement);
}

// ---- Durations ----

double HoursToMinutes(const QString& hours)
{
    const QString t = hours.toUpper();
    const qsizetype h = t.indexOf(QLatin1Char('H'));
    if (h < 0)
        return 60.0 * ParseNumber(FieldValue(t));
    return 60.0 * ParseNumber(FieldValue(t.left(h))) + ParseNumber(FieldValue(t.mid(h + 1)));
}

QString MinutesToHours(const FieldValue& minutes)
{
    const double total = ParseNumber(minutes);
    const double wholeHours = std::trunc(total / 60.0);
    const double rest = total - 60.0 * wholeHours;
    return wholeTwoDigits(wholeHours) + QLatin1Char('h') + wholeTwoDigits(rest);
}

// ---- Windows and notices ----

namespace
{
// The language is tested against each of the two values; any other value plays the sound alone.
void showNotice(const BilingualText& text, const QString& frenchTitle, const QString& englishTitle)
{
    const QString sound = QString::fromLatin1(kSoundQuestion);
    const QString& language = Session().UiLanguage;
    if (language == QLatin1String("FRENCH"))
        ShowMessage(text.french, MsgIcon::Information, MsgButtons::Ok, sound, frenchTitle);
    else if (language == QLatin1String("ENGLISH"))
        ShowMessage(text.english, MsgIcon::Information, MsgButtons::Ok, sound, englishTitle);
    else
        PlaySoundFile(sound);
}
} // namespace

void ShowReadOnlyNotice()
{
    showNotice(kReadOnlyText, kReadOnlyTitle.french, kReadOnlyTitle.english);
}

void ShowAvailableSoon()
{
    showNotice(kAvailableSoonText, Session().AppTitle, Session().AppTitle);
}

} // namespace quorvane::core
