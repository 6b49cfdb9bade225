#pragma once

#include "accounting/statements/statement_pages.h"
#include "accounting/statements/trial_balance.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// The branch list as the command finds it.
struct BranchListState {
    QStringList entries;
    // -1 when none is chosen.
    int chosen = -1;
    // The first entry stands for all branches.
    bool firstIsConsolidated = false;
};

// What the statements command asks of the chart-of-accounts window.
class StatementsScreen
{
public:
    virtual ~StatementsScreen() = default;
    // The account list as it stands, in its order, loaded as the statements load an account.
    virtual QList<StatementAccount> listedAccounts(bool english) const = 0;
    virtual QString startText() const = 0;
    virtual QString endText() const = 0;
    virtual BranchListState branchList() const = 0;
    virtual void setBusy(bool busy) = 0;
    // The list's view position and selected account, kept and put back.
    virtual void saveListPosition() = 0;
    virtual void restoreListPosition() = 0;
    virtual void showReport(const QString& path, const QString& caption) = 0;
    virtual void letEventsRun() {}
};

// CmdTrialBalance: the branch check, the export question, the account table and its two
// computation runs, the movements and balances, the three linked pages shown, then on request
// the accounting export and the desktop database offer.
class TrialBalanceCommand
{
public:
    TrialBalanceCommand(core::SessionState& session, StatementsScreen& screen);

    // The regional settings the amounts follow (the computer's by default).
    void setLocale(const QLocale& locale) { locale_ = locale; }

    // False when the command ended early or a step failed (the user was told).
    bool CmdTrialBalance_Click();

    const StatementAccounts& accounts() const { return accounts_; }
    const StatementRun& run() const { return run_; }

    // Steps 4 and 5: the table from the list, with its default control accounts.
    void loadAccounts();
    // Steps 6 to 8 on the loaded table; false when a query could not be read.
    bool computeBalances(const TrialBalanceScope& scope);

private:
    // The branch choice of step 1; false when the user must choose first.
    bool branchChoice(BranchScope& scope, QString& branch) const;
    bool writePages();
    void exportData();

    core::SessionState& session_;
    StatementsScreen& screen_;
    QLocale locale_;
    StatementAccounts accounts_;
    StatementRun run_;
};

// A date box's text as a date "yyyy-mm-dd", empty when it holds none.
QString StatementDate(const QString& boxText);

} // namespace quorvane::accounting
