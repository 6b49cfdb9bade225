/*
 * Lets the statements command work on the chart-of-accounts window through the StatementsScreen
 * interface. RunFinancialStatements builds this adapter on the stack and hands it, with the
 * session, to TrialBalanceCommand, so it lives exactly as long as one run. Accounts, dates and
 * branches are read from the form's widgets at the moment they are asked for; nothing is cached.
 * Only the list position is remembered, in scroll_ and account_, so saveListPosition has to run
 * before restoreListPosition.
 */
#include "accounting/chart/trial_balance_screen.h"

#include "accounting/chart/postes_gl_form.h"
#include "accounting/postes_gl_form_texts.h"
#include "core/data/row_reader.h"
#include "core/values/session_state.h"
#include "shared_windows/reports/savoir_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

namespace quorvane::accounting
{

PostesGLStatementsScreen::~PostesGLStatementsScreen()
{
    // Leaving RunFinancialStatements by return or by exception ends here, so the pointer is put
    // back on either path.
    setBusy(false);
}

QList<StatementAccount> PostesGLStatementsScreen::listedAccounts(bool english) const
{
    const core::RecordsetModel& list = form_.logic().model();
    QList<StatementAccount> out;
    out.reserve(list.rowCount());
    for (int r = 0; r < list.rowCount(); ++r)
        out.append(StatementAccountOf(list.row(r), english));
    return out;
}

QString PostesGLStatementsScreen::startText() const
{
    return form_.txtDateDebut->text();
}

QString PostesGLStatementsScreen::endText() const
{
    return form_.txtDateFin->text();
}

BranchListState PostesGLStatementsScreen::branchList() const
{
    BranchListState s;
    const QComboBox* box = form_.ComboSuccursale;
    for (int i = 0; i < box->count(); ++i)
        s.entries << box->itemText(i);
    // With no branch selected this is -1, which is no position in entries.
    s.chosen = box->currentIndex();
    // The first entry is compared with the caption in the session's language, so it matches only
    // if the list was filled in that language. The emptiness test must stay first: first() needs
    // an entry.
    s.firstIsConsolidated =
        !s.entries.isEmpty() &&
        s.entries.first() == texts::kConsolidated.in(core::Session().UiLanguage);
    return s;
}

void PostesGLStatementsScreen::setBusy(bool busy)
{
    busyPointer_.set(busy);
}

void PostesGLStatementsScreen::saveListPosition()
{
    scroll_ = form_.gridPosteGL->verticalScrollBar()->value();
    // The account is kept by number rather than by row, since its row can differ once the list has
    // been read again.
    account_ = form_.txtPosteGL->text();
}

void PostesGLStatementsScreen::restoreListPosition()
{
    QTableView* grid = form_.gridPosteGL;
    const core::RecordsetModel& list = form_.logic().model();
    if (list.rowCount() == 0)
        return;
    grid->verticalScrollBar()->setValue(scroll_);
    const QModelIndex current = grid->currentIndex();
    if (current.isValid() && list.row(current.row()).text(QStringLiteral("PosteGL")) == account_)
        return;
    // An account no longer listed leaves the current row alone; only the scroll position has then
    // been restored.
    for (int r = 0; r < list.rowCount(); ++r) {
        if (list.row(r).text(QStringLiteral("PosteGL")) == account_) {
            grid->selectionModel()->setCurrentIndex(
                list.index(r, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            // Making a row current can scroll the grid to show it, which would undo the earlier
            // setValue.
            grid->verticalScrollBar()->setValue(scroll_);
            return;
        }
    }
}

void PostesGLStatementsScreen::showReport(const QString& path, const QString& caption)
{
    shared_windows::ShowHtmlReport(form_.host(), path, caption);
}

void PostesGLStatementsScreen::letEventsRun()
{
    // Repaints and timers get their turn, while clicks and keys stay queued, so the user can't
    // start another command in the middle of this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RunFinancialStatements(PostesGLForm& form)
{
    PostesGLStatementsScreen screen(form);
    TrialBalanceCommand(core::Session(), screen).CmdTrialBalance_Click();
}

} // namespace quorvane::accounting
