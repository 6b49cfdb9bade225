#pragma once

#include "core/data/pending_save.h"

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
class GridSort;
struct SessionState;
} // namespace quorvane::core

namespace quorvane::accounting
{

// The account as the card writes it, every value already in its stored form except the texts,
// which the statements trim and cut to their columns.
struct AccountWrite {
    QString number;
    QString code;
    QString payable;    // GL_CAP: the payable control account, or the rate of a tax account
    QString receivable; // GL_CAR
    QString type;       // written by an insert only
    QString oldNumber;
    QString accumulator; // written by an insert only
    QString name;
    QString comment;
    bool obsolete = false;
    // An update writes these only when the card changed them.
    bool numberChanged = false;
    bool oldNumberChanged = false;
    bool nameChanged = false;
    bool commentChanged = false;
    std::optional<core::Money> initialBalance;
};

// Unknown: the answer was lost (the person was told); the write is settled before the next one.
enum class WriteOutcome { Written, Duplicate, Failed, Unknown };

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    // The list read in the same call after the write.
    std::optional<core::Recordset> list;
};

// The statements on the team's chart of accounts (PostesGL). Every value is bound and every
// statement filters on the session's team.
class GLAccountStore
{
public:
    explicit GLAccountStore(core::SessionState& session) : session_(session) {}

    // Every column of the team's accounts (those in use only, unless obsolete ones are asked
    // for) in the sort given; the sort names only the list's own columns.
    core::SqlStatement listStatement(bool includeObsolete, const core::GridSort& sort) const;
    // The team's accounts whose name holds the part as typed ("%" and "_" included), obsolete
    // ones too, by number.
    core::SqlStatement nameSearchStatement(const QString& part) const;
    core::SqlStatement insertStatement(const AccountWrite& account) const;
    core::SqlStatement updateStatement(qint64 id, const AccountWrite& account) const;

    // nullopt when the call failed.
    std::optional<core::Recordset> list(const core::SqlStatement& listQuery);
    // The write and the list query in one call; a number that another account of the team holds
    // (any letter case, retired accounts included) comes back as Duplicate, from the table's
    // unique key.
    WriteResult insertAndList(const AccountWrite& account, const core::SqlStatement& listQuery);
    WriteResult updateAndList(qint64 id, const AccountWrite& account,
                              const core::SqlStatement& listQuery);
    // Settles a write whose answer was lost, before any other write: Written with the list its
    // query read when it is stored, Unknown while it cannot be told (the person was told;
    // nothing was sent), Failed when nothing of it stands.
    WriteResult settlePending();
    bool writePending() const { return pending_.isPending(); }
    // The number the pending write gave its account, and whether it added the account.
    const QString& pendingNumber() const { return pendingNumber_; }
    bool pendingAdded() const { return pendingAdded_; }

private:
    QString stamp() const;
    WriteResult writeAndList(const core::SqlStatement& command, const core::SqlStatement& listQuery,
                             const QString& step);

    core::SessionState& session_;
    core::PendingSave pending_;
    QString pendingNumber_;
    bool pendingAdded_ = false;
};

} // namespace quorvane::accounting
