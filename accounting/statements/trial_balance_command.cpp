/*
 * Runs one press of the statements command, from the branch choice to the optional export.
 * CmdTrialBalance_Click drives the other steps: loadAccounts fills accounts_, computeBalances
 * books into that same table and records the dates and period totals in run_, and writePages hands
 * run_ to the page writers. Because run_ points at accounts_, the table must be loaded and
 * computed before a page is written. A failed computation or page ends the command before
 * exportData, which reads the computed table.
 */
#include "accounting/statements/trial_balance_command.h"

#include "accounting/postes_gl_form_texts.h"
#include "accounting/statements/accounting_export.h"
#include "accounting/statements/gl_accounts_export.h"
#include "accounting/statements/trial_balance_texts.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"
#include "shared_windows/user_output_folder.h"

#include <QDate>
#include <QFileInfo>

namespace quorvane::accounting
{

using core::Money;

namespace
{
// One statements command at a time in the program.
bool running = false;
} // namespace

QString StatementDate(const QString& boxText)
{
    // The length test and the calendar test must both pass: "2024-02-30" has ten characters but is
    // no date, so it gives an empty text, which callers take as no date.
    const QString t = core::TrimBlanks(boxText);
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    return t.size() == 10 && d.isValid() ? t : QString();
}

TrialBalanceCommand::TrialBalanceCommand(core::SessionState& session, StatementsScreen& screen)
    : session_(session), screen_(screen)
{
}

bool TrialBalanceCommand::branchChoice(BranchScope& scope, QString& branch) const
{
    // Both outputs are reset first, so each early return of true leaves a defined result: no scope
    // and no branch.
    scope = BranchScope::None;
    branch.clear();
    if (session_.BranchContactType.isEmpty())
        return true;
    const BranchListState list = screen_.branchList();
    if (list.entries.isEmpty()) {
        // A list not filled yet gives a user held to a branch that branch, not every one.
        if (!session_.CanViewAllBranches && !session_.SessionBranch.isEmpty()) {
            scope = BranchScope::One;
            branch = session_.SessionBranch;
        }
        return true;
    }
    int chosen = list.chosen;
    // With nothing chosen, a single entry is taken as the choice; two or more make the caller ask
    // the user.
    if (chosen < 0) {
        if (list.entries.size() > 1)
            return false;
        chosen = 0;
    }
    // The branch text stays empty here, so a consolidated run is told apart by its scope alone.
    if (chosen == 0 && list.firstIsConsolidated) {
        scope = BranchScope::Consolidated;
        return true;
    }
    scope = BranchScope::One;
    branch = list.entries.at(chosen);
    return true;
}

void TrialBalanceCommand::loadAccounts()
{
    accounts_.clear();
    for (StatementAccount& a : screen_.listedAccounts(session_.isEnglish()))
        accounts_.append(std::move(a));
    // The defaults are searched among the loaded rows, so this must come after the last append.
    accounts_.ApplyDefaultControlAccounts();
}

bool TrialBalanceCommand::computeBalances(const TrialBalanceScope& scope)
{
    TrialBalance computation(session_, accounts_, scope);
    run_.StatementEnd = StatementDate(screen_.endText());
    if (run_.StatementEnd.isEmpty())
        run_.StatementEnd = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    run_.StatementStart = StatementDate(screen_.startText());
    // The total run goes up to the end date and the prior run up to the day before the start: a
    // start of 2024-03-01 gives a prior cut-off of 2024-02-29. Without a start date the prior run
    // is skipped.
    bool complete = computation.ComputeTrialBalance(run_.StatementEnd, kTotalColumns);
    if (!run_.StatementStart.isEmpty()) {
        const QString cutoff = QDate::fromString(run_.StatementStart, QStringLiteral("yyyy-MM-dd"))
                                   .addDays(-1)
                                   .toString(QStringLiteral("yyyy-MM-dd"));
        // The call stands left of && so that the second run is made even when the first was
        // incomplete; either failure makes the result false.
        complete = computation.ComputeTrialBalance(cutoff, kPriorColumns) && complete;
    }
    run_.PeriodDebitTotal = Money();
    run_.PeriodCreditTotal = Money();
    // This loop follows both runs because a run can add accounts to the table, and their movements
    // belong in the totals too.
    for (StatementAccount& a : accounts_.rows()) {
        // Both runs count from the beginning of the books, so the period is their difference:
        // debits of 500 with 120 prior add 380. It is taken before ApplyBalanceRules, which
        // receives the row to change.
        run_.PeriodDebitTotal += a.TotalDebits - a.PriorDebits;
        run_.PeriodCreditTotal += a.TotalCredits - a.PriorCredits;
        ApplyBalanceRules(a, !run_.StatementStart.isEmpty());
    }
    return complete;
}

bool TrialBalanceCommand::writePages()
{
    const QString folder =
        shared_windows::UserOutputFolder(shared_windows::report_folders::kFinancialStatements);
    NameStatementPages(run_, folder);
    // The chain stops at the first page that fails, leaving the later ones unwritten.
    return WriteRevenueExpensePage(run_) && WriteBalanceSheetPage(run_) &&
           WriteTrialBalancePage(run_);
}

void TrialBalanceCommand::exportData()
{
    const QString& lang = session_.UiLanguage;
    const QString folder = GLAccountsExport::AccessFolder();
    QStringList failed;
    // Collects the path of each failed export, so that one message at the end can list them all.
    const auto note = [&](bool written, const char* name) {
        if (!written)
            failed << folder + QLatin1String(name);
    };
    screen_.setBusy(true);
    note(GLAccountsExport::ExportTrialBalance(accounts_, session_.CurrentTeam, screen_.startText(),
                                              screen_.endText(), folder),
         GLAccountsExport::kFileName);
    // Each file stands alone: one that failed keeps its earlier content and the others go on.
    AccountingExport exports(session_);
    note(exports.ExportTrxDetail(folder), AccountingExport::kTrxDetailFile);
    note(exports.ExportTransactions(folder), AccountingExport::kTransactionsFile);
    note(exports.ExportContacts(folder), AccountingExport::kContactsFile);
    screen_.setBusy(false);
    if (!failed.isEmpty()) {
        const core::BilingualText& lead =
            failed.size() == 1 ? statement_texts::kNotWritten : statement_texts::kNotExported;
        core::ShowMessage(lead.in(lang) + QLatin1Char('\n') + failed.join(QLatin1Char('\n')),
                          core::MsgIcon::Critical);
        // After a failed export the database is not offered, since its files would not all be
        // current.
        return;
    }
    const QString database = folder + QLatin1String(GLAccountsExport::kDatabaseName);
    if (!QFileInfo::exists(database))
        return;
    if (core::ShowMessage(statement_texts::kStartDatabase.in(lang), core::MsgIcon::Information,
                          core::MsgButtons::YesNo) == core::MsgAnswer::Yes)
        // A failure to open is shown by the open service itself.
        core::OpenDocument(QStringLiteral(".mdb"), database);
}

bool TrialBalanceCommand::CmdTrialBalance_Click()
{
    // The messages and the pages' showing let events through: a second press meanwhile would
    // compute and export again over files still being written.
    if (running)
        return false;
    // Set only after the test above, so a refused second press cannot clear the flag of the run in
    // progress. The destructor of the local object clears it on every later return.
    running = true;
    const struct Done {
        ~Done() { running = false; }
    } done;
    const QString& lang = session_.UiLanguage;
    BranchScope scope = BranchScope::None;
    QString branch;
    if (!branchChoice(scope, branch)) {
        core::ShowMessage(statement_texts::kChooseBranch.in(lang), core::MsgIcon::Critical);
        return false;
    }
    // Asked before anything is computed: Cancel leaves the previous run and its accounts
    // untouched, while No still produces the pages and skips only the export.
    const core::MsgAnswer exportAnswer =
        core::ShowMessage(texts::kTrialBalanceQuestion.in(lang), core::MsgIcon::Information,
                          core::MsgButtons::YesNoCancel);
    if (exportAnswer == core::MsgAnswer::Cancel)
        return false;

    screen_.setBusy(true);
    screen_.saveListPosition();
    run_ = StatementRun();
    run_.accounts = &accounts_;
    run_.scope = scope;
    run_.branch = branch;
    run_.french = session_.isFrench();
    run_.locale = locale_;
    loadAccounts();
    TrialBalanceScope computeScope;
    // An empty branch means no restriction, so None and Consolidated compute alike; run_.scope
    // keeps the difference for the pages.
    computeScope.branch = scope == BranchScope::One ? branch : QString();
    computeScope.excludeAgents = core::DeploymentSettings::instance().contains(
        QStringLiteral("AgentExclusionTeams"), session_.CurrentTeam.toUpper());
    if (!computeBalances(computeScope)) {
        // Figures missing a query's rows are not shown as the books.
        screen_.setBusy(false);
        screen_.restoreListPosition();
        core::ShowMessage(statement_texts::kNotComputed.in(lang), core::MsgIcon::Critical);
        return false;
    }
    const bool written = writePages();
    screen_.setBusy(false);
    if (written)
        screen_.showReport(run_.TrialBalanceFile, TrialBalanceTitle(run_));
    screen_.restoreListPosition();
    if (!written)
        return false;
    // The export question was answered long before this point; pending window events get their
    // turn before the export starts, with the running flag still set.
    screen_.letEventsRun();
    if (exportAnswer == core::MsgAnswer::Yes)
        exportData();
    return true;
}

} // namespace quorvane::accounting
