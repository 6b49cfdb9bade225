#pragma once

#include "accounting/journal/journal_lines.h"
#include "core/data/pending_save.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// The header of an entry to post: dates "yyyy-mm-dd", the reversal date empty for none.
struct JournalEntryHeader {
    QString description;
    QString entryDate;
    QString reversalDate;
};

// Whether the session's user holds the journal entries right.
bool HasJournalEntriesRight(const core::SessionState& session);
// Whether the session's user may post journal entries: not the read-only user, and holding
// that right.
bool MayPostJournalEntries(const core::SessionState& session);

// The journal entries of the session's team: the accounts they may post to, the number
// reservation, the posting batch and the reading of a posted entry. Every value is bound and
// every statement names the team.
class JournalStore
{
public:
    explicit JournalStore(core::SessionState& session) : session_(session) {}

    // The team's active accounts by number, the server clock set again from the answer;
    // nullopt when the call failed.
    std::optional<QList<JournalAccount>> readAccounts();
    // A new "G" number from the data road's reservation; the empty text when it failed or the
    // user may not post.
    QString reserveNumber();
    // One "GL" row per line in line order, then, with a reversal date, one "GL reversed" row
    // per line with its sides exchanged, every row stamped alike; no statement at all when a
    // line's amount is not a number the entry holds.
    core::SqlBatch postStatements(const QString& shortNumber, const JournalEntryHeader& header,
                                  const JournalLines& lines, const QDateTime& stamp,
                                  bool replacing = false) const;
    // The batch in one transaction, as the entry's save; false when it failed, is empty or the
    // user may not post. A failure whose outcome is unknown leaves the entry pending under its
    // number, to be settled before anything else is posted from the window.
    bool post(const core::SqlBatch& batch, const QString& number = QString());
    // Whether the last post failed without knowing what became of it (told to the person).
    bool outcomeUnknown() const { return outcomeUnknown_; }
    enum class Settled { NotStored, Stored, StillUnknown };
    // Settles the pending post first: Stored when the entry stands under its number, so that
    // the entry on screen now replaces it (entryNumber() keeps the number); StillUnknown while
    // it cannot be told (the person was told; nothing was sent).
    Settled settlePending();
    // The number of the entry on screen that a pending or settled post gave it; empty when none.
    QString entryNumber() const { return entryNumber_; }
    // Whether the entry under that number is stored, so that posting it again replaces its rows.
    bool entryStored() const { return entryStored_; }
    // The entry on screen is given up once known: the next post is a new entry.
    void forgetPending()
    {
        pending_.forget();
        entryNumber_.clear();
        entryStored_ = false;
    }
    // The "GL" lines of one posted entry in line order; nullopt when the call failed.
    std::optional<core::Recordset> readEntry(const QString& number);
    // The read readEntry makes.
    core::SqlStatement entryQuery(const QString& number) const;
    // Those lines as the window shows them, in their order: accounts, amounts ("0.00 ") and
    // branch, the account shown being the credit's when there is one; the account's name and
    // type are the window's to add.
    static QList<JournalLine> shownLines(const core::Recordset& rs);

private:
    core::SessionState& session_;
    core::PendingSave pending_;
    QString entryNumber_;
    bool entryStored_ = false;
    bool outcomeUnknown_ = false;
};

} // namespace quorvane::accounting
