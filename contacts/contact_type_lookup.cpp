/*
 * Finds contact types in the session's table and works out contact numbers as text. The lookups
 * walk the parallel arrays of names, French names and codes by slot, and differ in how they treat
 * case and in which match wins. The numbering routines split a number into a head and its trailing
 * digits: HighestByValue picks the highest of several, and NextContactNumber counts on from such a
 * number. Digits stay text throughout, so a long run cannot overflow.
 */
#include "contacts/contact_type_lookup.h"

#include "core/data/contact_type_table.h"
#include "core/values/session_state.h"

#include <QStringList>

namespace quorvane::contacts
{

namespace
{
// The last slot searched is also the answer for no match, so slotOfDisplayName gives 150 in both
// cases.
constexpr int kNoSlot = 150;

// Head and trailing digits of a number.
std::pair<QString, QString> split(const QString& number)
{
    int i = number.size();
    while (i > 0 && number[i - 1] >= QLatin1Char('0') && number[i - 1] <= QLatin1Char('9'))
        --i;
    return {number.left(i), number.mid(i)};
}

// Adds one to a run of decimal digits, as text, so that no width overflows a number type.
QString plusOne(const QString& digits)
{
    QString out = digits;
    int i = out.size() - 1;
    while (i >= 0) {
        if (out[i] == QLatin1Char('9')) {
            out[i] = QLatin1Char('0');
            --i;
        } else {
            out[i] = QChar(out[i].unicode() + 1);
            return out;
        }
    }
    // Reached when every digit was a 9: 999 has become 000 and turns into 1000. An empty run gives
    // 1.
    return QLatin1Char('1') + out;
}

// Compares two runs of digits by their value.
int compareValue(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    // Without leading zeros the longer run is the larger, and runs of equal length compare as
    // text: 010 against 9 is two digits against one.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}
} // namespace

int ContactTypeLookup::slotOfDisplayName(const QString& display) const
{
    for (int s = core::kFirstContactTypeSlot; s <= kNoSlot; ++s)
        if (s_.ContactTypeNames[s] == display)
            return s;
    return kNoSlot;
}

QString ContactTypeLookup::keyForSave(const QString& display) const
{
    QString key;
    const QString wanted = display.toUpper();
    // The loop runs on after a match, so the highest matching slot wins, unlike in
    // firstKeyIgnoringCase.
    for (int s = core::kFirstContactTypeSlot; s <= kNoSlot; ++s)
        if (s_.ContactTypeNames[s].toUpper() == wanted)
            key = s_.ContactTypeNamesFr[s];
    return key;
}

QString ContactTypeLookup::firstKeyIgnoringCase(const QString& display) const
{
    for (int s = core::kFirstContactTypeSlot; s <= kNoSlot; ++s)
        if (s_.ContactTypeNames[s].compare(display, Qt::CaseInsensitive) == 0)
            return s_.ContactTypeNamesFr[s];
    return QString();
}

QString ContactTypeLookup::displayOfStoredType(const QString& stored) const
{
    const QString wanted = stored.toUpper();
    for (int s = core::kFirstContactTypeSlot; s <= kNoSlot; ++s)
        if (s_.ContactTypeNamesFr[s].toUpper() == wanted)
            return s_.ContactTypeNames[s];
    return QString();
}

QString ContactTypeLookup::prefixOf(const QString& display) const
{
    for (int s = core::kFirstContactTypeSlot; s <= kNoSlot; ++s)
        if (s_.ContactTypeNames[s] == display)
            return s_.ContactTypeCodes[s];
    return QStringLiteral("ZZ");
}

QString NextContactNumber(const QString* highest, const QString& prefix)
{
    if (!highest)
        return prefix + QStringLiteral("001");
    const auto [head, digits] = split(*highest);
    if (digits.isEmpty())
        return head + QLatin1Char('1');
    // C099 gives C100, and C999 gives C1000: a run of nines grows by one digit.
    QString next = plusOne(digits);
    // The former width is kept by zeros; the padding never exceeds 27 digits.
    const int width = std::min<int>(int(digits.size()), 27);
    while (next.size() < width)
        next.prepend(QLatin1Char('0'));
    // A run that was wider than 27 digits keeps only its significant digits.
    while (next.size() > width && next.size() > 1 && next.startsWith(QLatin1Char('0')))
        next.remove(0, 1);
    return head + next;
}

QString HighestByValue(const QStringList& numbers)
{
    QString best;
    QString bestDigits;
    bool have = false;
    for (const QString& n : numbers) {
        const QString digits = split(n).second;
        if (!have) {
            best = n;
            bestDigits = digits;
            have = true;
            continue;
        }
        if (digits.isEmpty())
            continue;
        // The head plays no part, and a tie keeps the earlier text. From C9, C10 and C010 the
        // result is C10. A first text without digits holds its place until one with digits comes.
        if (bestDigits.isEmpty() || compareValue(digits, bestDigits) > 0) {
            best = n;
            bestDigits = digits;
        }
    }
    return best;
}

} // namespace quorvane::contacts
