#pragma once

#include "accounting/statements/trial_balance.h"
#include "core/values/money.h"

#include <QLocale>
#include <QString>

namespace quorvane::accounting
{

// Which branches a run of the statements covers.
enum class BranchScope { None, Consolidated, One };

// What the three statement pages read, prepared by the statements command.
struct StatementRun {
    const StatementAccounts* accounts = nullptr;
    core::Money PeriodDebitTotal;
    core::Money PeriodCreditTotal;
    QString StatementEnd;
    // Empty when the start box held no valid date.
    QString StatementStart;
    BranchScope scope = BranchScope::None;
    // The chosen entry's text, for one branch.
    QString branch;
    bool french = true;
    // The regional settings whose decimal mark the amounts take.
    QLocale locale;
    QString RevenueExpenseFile;
    QString BalanceSheetFile;
    QString TrialBalanceFile;
};

// The titles and names the pages and their files carry.
QString TrialBalanceTitle(const StatementRun& run);
QString RevenueExpenseTitle(const StatementRun& run);
QString PeriodSubtitle(const StatementRun& run);
QString BalanceSheetName(const StatementRun& run);
QString BalanceSheetSubtitle(const StatementRun& run);

// The three page paths in the folder: the team, " - " and the page's title (with the period for
// the revenue and expenses page), made safe as a file name.
void NameStatementPages(StatementRun& run, const QString& folder);

// "#0.00" with the locale's decimal mark and a leading minus sign.
QString StatementAmount(core::Money amount, const QLocale& locale);
// The address a page links to: the accent-free form of the path it is written under.
QString PageAddress(const QString& path);

// Each writes its page through the report channel; the page's path in the run then holds the
// file actually written. False when no file could be written (the user was told).
bool WriteRevenueExpensePage(StatementRun& run);
bool WriteBalanceSheetPage(StatementRun& run);
bool WriteTrialBalancePage(StatementRun& run);

} // namespace quorvane::accounting
