#pragma once

#include "core/values/money.h"

#include <QList>
#include <QString>

namespace quorvane::accounting
{

// An account the journal entry window offers, as the chart holds it.
struct JournalAccount {
    QString number;
    QString name;
    QString type; // stored: "Actif", "Passif", "Revenu", "Dépense", "Surplus", "Capital"
    QString code;
};

// Whether an account of this code is offered to journal lines: hand-typed codes beginning with
// "AR" or "AP" are left out.
bool ListedInJournal(const QString& code);
// The padded type word of the account lists ("Actif        ", "Liability   ", ...).
QString JournalTypeWord(const QString& storedType, bool english);
// An account list entry: number, " - ", the type word, " -  " and the name.
QString JournalDisplayRow(const JournalAccount& account, bool english);
// The type as the lines grid shows it: English words without padding, other types as stored.
QString JournalShownType(const QString& storedType, bool english);
// The positions of the accounts whose upper-cased number or name holds the trimmed, upper-cased
// key; every account for an empty key.
QList<int> FilterJournalAccounts(const QList<JournalAccount>& accounts, const QString& typed);

// Which amount boxes an account of that stored type refuses: a revenue account takes credits
// only, an expense account debits only; with no account neither box can be used.
struct AmountLocks {
    bool debit = false;
    bool credit = false;
};
AmountLocks LocksForType(const QString& storedType);

// "G" and the last six digits of the reserved number (G0000234567 gives G234567); from the
// millionth number on, every significant digit (G0001234567 gives G1234567).
QString ShortJournalNumber(const QString& reserved);
// "#0.00 ": two decimals with the computer's decimal mark and one trailing blank.
QString JournalAmountText(core::Money amount);

// One line of the entry being composed.
struct JournalLine {
    int lineNumber = 0;
    QString accountNumber;
    QString accountName;
    QString debitText;  // as the box showed it
    QString creditText; // as the box showed it
    QString debitAccount;
    QString creditAccount;
    QString lineDescription;
    QString accountType; // as the grid shows it
    QString lineBranch;
    // A line read from a posted entry keeps its amounts; their texts are made only when shown,
    // since an entry may hold hundreds of lines and few are on screen.
    bool stored = false;
    core::Money storedDebit;
    core::Money storedCredit;

    QString debitShown() const { return stored ? StoredAmountText(storedDebit) : debitText; }
    QString creditShown() const { return stored ? StoredAmountText(storedCredit) : creditText; }
    core::Money debit() const { return stored ? storedDebit : core::Money::fromText(debitText); }
    core::Money credit() const { return stored ? storedCredit : core::Money::fromText(creditText); }
    // Whether both amounts are numbers the entry can hold.
    bool held() const
    {
        return stored ? storedDebit.isHeld() && storedCredit.isHeld()
                      : core::Money::fromTyped(debitText) && core::Money::fromTyped(creditText);
    }

private:
    // A posted amount as a stored entry shows it: two decimals with a point and one blank.
    static QString StoredAmountText(core::Money amount)
    {
        return amount.toText() + QLatin1Char(' ');
    }
};

// The entry's lines in line order with their totals. Amounts are summed exactly, to the cent.
class JournalLines
{
public:
    const QList<JournalLine>& lines() const { return lines_; }
    int count() const { return int(lines_.size()); }
    // The line numbered n (1 to count()), or nullptr.
    const JournalLine* line(int n) const;

    // Adds a line after the others; returns its number.
    int add(JournalLine line);
    // Replaces line n, which keeps its number and place; false when there is no such line.
    bool change(int n, JournalLine line);
    // Erases line n and numbers the rest 1 to count() again; false when there is no such line.
    bool erase(int n);
    void clear();
    // Replaces every line (a stored entry shown again); the lines are numbered in order.
    void assign(QList<JournalLine> lines);

    core::Money totalDebit() const { return totalDebit_; }
    core::Money totalCredit() const { return totalCredit_; }
    // Credits less debits.
    core::Money variance() const { return totalCredit_ - totalDebit_; }
    // Whether every line's amounts and the entry's totals can be held.
    bool held() const;

private:
    void recompute();

    QList<JournalLine> lines_;
    core::Money totalDebit_;
    core::Money totalCredit_;
};

} // namespace quorvane::accounting
