/*
 * Holds the rules of a journal entry apart from the window: which accounts are offered and how
 * they are worded, which amount side a type refuses, how numbers and amounts are written, and the
 * list of lines with its totals. The methods of JournalLines that alter the list finish with
 * recompute(), so the totals and the variance match the lines whenever a caller reads them. Line
 * numbers start at 1 and equal the position in the list plus one.
 */
#include "accounting/journal/journal_lines.h"

namespace quorvane::accounting
{

using core::Money;

// The test is case-sensitive and looks at the start alone: "AR10" is left out, while "ar10" and an
// empty code are offered.
bool ListedInJournal(const QString& code)
{
    return !code.startsWith(QLatin1String("AR")) && !code.startsWith(QLatin1String("AP"));
}

QString JournalTypeWord(const QString& storedType, bool english)
{
    // The trailing blanks line the names up in the lists.
    if (storedType == QLatin1String("Actif"))
        return english ? QStringLiteral("Asset      ") : QStringLiteral("Actif        ");
    if (storedType == QLatin1String("Passif"))
        return english ? QStringLiteral("Liability   ") : QStringLiteral("Passif      ");
    if (storedType == QLatin1String("Revenu"))
        return english ? QStringLiteral("Revenue") : QStringLiteral("Revenu   ");
    // QStringLiteral is needed for the accented letter; QLatin1String would read the bytes of a
    // UTF-8 source as two characters and the comparison would fail.
    if (storedType == QStringLiteral("Dépense"))
        return english ? QStringLiteral("Expense ") : QStringLiteral("Dépense ");
    if (storedType == QLatin1String("Surplus") || storedType == QLatin1String("Capital"))
        return storedType + QLatin1Char(' ');
    return storedType;
}

// Account 4000 of type "Revenu", named Sales, gives "4000 - Revenue -  Sales" in English.
QString JournalDisplayRow(const JournalAccount& account, bool english)
{
    return account.number + QStringLiteral(" - ") + JournalTypeWord(account.type, english) +
           QStringLiteral(" -  ") + account.name;
}

QString JournalShownType(const QString& storedType, bool english)
{
    if (!english)
        return storedType;
    if (storedType == QLatin1String("Actif"))
        return QStringLiteral("Asset");
    if (storedType == QLatin1String("Passif"))
        return QStringLiteral("Liability");
    if (storedType == QLatin1String("Revenu"))
        return QStringLiteral("Revenue");
    if (storedType == QStringLiteral("Dépense"))
        return QStringLiteral("Expense");
    return storedType;
}

// Returns positions in accounts, in ascending order, so they hold only as long as that list is
// unchanged. The key "12" keeps 1200 and 4120 alike, since a match may fall anywhere.
QList<int> FilterJournalAccounts(const QList<JournalAccount>& accounts, const QString& typed)
{
    const QString key = typed.trimmed().toUpper();
    QList<int> kept;
    for (int i = 0; i < accounts.size(); ++i) {
        const JournalAccount& a = accounts[i];
        if (key.isEmpty() || a.number.toUpper().contains(key) || a.name.toUpper().contains(key))
            kept << i;
    }
    return kept;
}

AmountLocks LocksForType(const QString& storedType)
{
    // A type is tested by whether it occurs in these texts ("Revenu" in " Revenue"); an empty
    // type, no account chosen, occurs in both and locks both boxes.
    AmountLocks locks;
    // "Dépense" is absent here and present in the next text, so debits stay open and credits lock;
    // "Actif" is in neither and leaves both open. Holding both languages lets the English words
    // give the same answer.
    locks.debit = QStringLiteral(" Revenue").contains(storedType);
    locks.credit = QStringLiteral(" Dépense Expense").contains(storedType);
    return locks;
}

QString ShortJournalNumber(const QString& reserved)
{
    // Six digits until a team's millionth entry, every significant digit from then on, so
    // that two entries never share a number.
    QString digits = reserved.mid(1);
    // "0000234567" loses four zeros and stops at six digits; "0001234567" loses three and stops at
    // its 1, with seven left. A shorter number passes through without padding.
    while (digits.size() > 6 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return QStringLiteral("G") + digits.right(std::max<qsizetype>(6, digits.size()));
}

QString JournalAmountText(Money amount)
{
    return amount.toLocalText() + QLatin1Char(' ');
}

// The pointer leads into the list itself, so it must not be kept across an add, change, erase,
// clear or assign.
const JournalLine* JournalLines::line(int n) const
{
    if (n < 1 || n > lines_.size())
        return nullptr;
    return &lines_[n - 1];
}

int JournalLines::add(JournalLine line)
{
    // Overwrites any number the caller set; after three lines the new one is 4.
    line.lineNumber = int(lines_.size()) + 1;
    lines_.append(std::move(line));
    recompute();
    return int(lines_.size());
}

bool JournalLines::change(int n, JournalLine line)
{
    if (n < 1 || n > lines_.size())
        return false;
    line.lineNumber = n;
    lines_[n - 1] = std::move(line);
    recompute();
    return true;
}

bool JournalLines::erase(int n)
{
    if (n < 1 || n > lines_.size())
        return false;
    lines_.removeAt(n - 1);
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i].lineNumber = i + 1;
    recompute();
    return true;
}

void JournalLines::clear()
{
    lines_.clear();
    recompute();
}

void JournalLines::assign(QList<JournalLine> lines)
{
    lines_ = std::move(lines);
    for (int i = 0; i < lines_.size(); ++i)
        lines_[i].lineNumber = i + 1;
    recompute();
}

// Sums from zero instead of adjusting the old totals, so a replaced or erased line leaves nothing
// behind.
void JournalLines::recompute()
{
    totalDebit_ = Money();
    totalCredit_ = Money();
    for (const JournalLine& l : lines_) {
        totalDebit_ += l.debit();
        totalCredit_ += l.credit();
    }
}

bool JournalLines::held() const
{
    for (const JournalLine& l : lines_)
        if (!l.held())
            return false;
    // Lines that each fit can still add up to a total that does not, so the sums and their
    // difference are tested as well.
    return totalDebit_.isHeld() && totalCredit_.isHeld() && variance().isHeld();
}

} // namespace quorvane::accounting
