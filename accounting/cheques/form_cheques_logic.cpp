/*
 * Reads the lists the cheque register works from and turns the window's filters into query
 * conditions. firstActivation has to run first, because params, nextNumber and find use the
 * contact types, branches or bank accounts it loads. search keeps the conditions it was given, and
 * the reconciliation hands them back to the store through listShown, so an action re-reads the
 * list on screen even if the filters have changed since.
 */
#include "accounting/cheques/form_cheques_logic.h"

#include "accounting/registers/invoice_document.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::accounting
{

using core::Recordset;

FormChequesLogic::FormChequesLogic(core::SessionState& session) : session_(session), store_(session)
{
}

void FormChequesLogic::firstActivation()
{
    allowed_ = AllowedContactTypes(session_, RegisterKind::Cheques);
    branches_ = ReadBranchList(session_);
    chart_ = {};
    {
        core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
        // A failed read leaves the chart empty and both taxes not applying.
        if (const auto rs = call.ReturnRs(invoice_sql::Accounts(session_.CurrentTeam)))
            chart_ = ReadChartLists(*rs);
    }
    // Emptied before the read, so a failed call leaves no accounts and a repeated activation adds
    // no duplicates.
    banks_.clear();
    core::ServerCallRetry call(session_, QStringLiteral("GetBankAccounts"));
    if (const auto rs = call.ReturnRs(cheque_sql::BankAccounts(session_.CurrentTeam))) {
        core::SyncServerClock(session_, *rs);
        for (int r = 0; r < rs->rowCount(); ++r)
            banks_.append({core::NullToEmptyTrim(rs->value(r, QStringLiteral("PosteGL"))),
                           core::NullToEmptyTrim(rs->value(r, QStringLiteral("Description")))});
    }
}

// With accounts at 0 and 1, index 1 gives the second number, while -1 or 2 gives an empty string.
QString FormChequesLogic::bankAt(int index) const
{
    // A team with a single account never filters on it.
    if (banks_.size() < 2 || index < 0 || index >= banks_.size())
        return QString();
    return banks_[index].number;
}

QString FormChequesLogic::heldBranch() const
{
    if (branches_.shown && !branches_.asksServer)
        return session_.SessionBranch;
    return QString();
}

cheque_sql::ListParams FormChequesLogic::params(const QString& listEntry,
                                                const QString& periodEntry, int branchIndex,
                                                int bankIndex) const
{
    cheque_sql::ListParams p;
    p.team = session_.CurrentTeam;
    for (const AllowedType& t : allowed_)
        p.allowedFrench << t.french;
    p.branch = BranchCondition(branches_, branchIndex, session_.SessionBranch);
    // An entry that matches no known list falls back to the outstanding cheques.
    p.type = ChequeListOf(listEntry).value_or(ChequeList::Outstanding);
    // Keeps the first seven characters: 2024-03-31 becomes 2024-03.
    p.month = periodEntry.left(7);
    p.bank = bankAt(bankIndex);
    return p;
}

std::optional<ChequeListView> FormChequesLogic::search(const cheque_sql::ListParams& p)
{
    // Stored before the call, so listShown returns these conditions even when the read fails.
    shown_ = p;
    return store_.search(p);
}

std::optional<QString> FormChequesLogic::nextNumber(int bankIndex)
{
    return store_.nextNumber(bankAt(bankIndex));
}

FoundCheque FormChequesLogic::find(const QString& number)
{
    QStringList allowed;
    for (const AllowedType& t : allowed_)
        allowed << t.french;
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    const std::optional<Recordset> rs =
        call.ReturnRs(cheque_sql::Find(session_.CurrentTeam, allowed, heldBranch(), number));
    // The kind starts as Failed, so the early return tells a lost read apart from a number that
    // does not exist.
    FoundCheque out;
    if (!rs)
        return out;
    if (rs->rowCount() == 0) {
        out.kind = FoundCheque::Kind::NotFound;
        return out;
    }
    if (core::NullToEmpty(rs->value(0, QStringLiteral("Status"))).toText() ==
        QLatin1String("Destroyed")) {
        out.kind = FoundCheque::Kind::Destroyed;
        return out;
    }
    out.kind = FoundCheque::Kind::Found;
    // Only the first row is used when several cheques match the number.
    out.transactionNumber =
        core::NullToEmpty(rs->value(0, QStringLiteral("Transaction_Number"))).toText();
    out.invoiceNumber = rs->value(0, QStringLiteral("Invoice_Number"));
    return out;
}

} // namespace quorvane::accounting
