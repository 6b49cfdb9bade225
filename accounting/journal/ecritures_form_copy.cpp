/*
 * Brings a posted entry back into the journal window and turns what is shown into a report or a
 * printed image. A number typed in txtCopyOf or txtReference is read through store_, and
 * DisplayData loads its rows into lines_, from which the variance and the grid are refreshed.
 * cmdShowCopy_Click also keeps the entry's two dates in savedDate_ and savedReversalDate_;
 * CmdRapport_Click prints those fields, not the text of the date boxes.
 */
#include "accounting/journal/ecritures_form.h"

#include "accounting/journal/ecritures_form_texts.h"
#include "admin/branch_list.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/grid_footer.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"

#include "accounting/journal/ecritures_form_helpers.h"
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>

namespace quorvane::accounting
{

namespace T = ecritures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

using namespace ecritures_helpers;

// ---- Showing a posted entry ----

void EcrituresForm::DisplayData(const core::Recordset& rs)
{
    QList<JournalLine> lines = JournalStore::shownLines(rs);
    for (JournalLine& l : lines) {
        const int index = accountOfNumber(l.accountNumber);
        // A number the chart list does not hold gives a negative index; the line then keeps the
        // name and type that came with the stored rows.
        if (index >= 0) {
            l.accountName = accounts_[index].name;
            l.accountType = JournalShownType(accounts_[index].type, english());
        }
    }
    // assign() renumbers the lines and sums the totals, so it has to come before the variance and
    // the grid are brought up to date.
    lines_.assign(lines);
    setVariance();
    refreshGrid();
}

// A blank number or a failed read returns with the window untouched, while a read that finds no
// rows empties the lines and the description before the message appears.
void EcrituresForm::cmdShowCopy_Click()
{
    const QString number = txtCopyOf->text();
    if (number.trimmed().isEmpty())
        return;
    // Declared outside the block so that the rows outlive the busy cursor, which is gone before a
    // message can open.
    std::optional<core::Recordset> rs;
    {
        BusyCursor busy;
        rs = store_.readEntry(number);
    }
    if (!rs)
        return;
    if (rs->rowCount() == 0) {
        lines_.clear();
        refreshGrid();
        setVariance();
        txtCommentaires->clear();
        CmdCancel_Click();
        tell(T::kNoSuchEntry, MsgIcon::None);
        return;
    }
    DisplayData(*rs);
    CmdRapport->setEnabled(true);
    const core::RowReader first(*rs, 0);
    // The first ten characters are kept, which cuts off whatever follows the date part. An empty
    // result stands for no date in the tooltips below and in the report's subtitle.
    savedDate_ = first.dateText(QStringLiteral("EffectiveDate")).left(10);
    savedReversalDate_ = first.dateText(QStringLiteral("ReversedDate")).left(10);
    txtDate->setProperty(kSavedValue, savedDate_);
    txtReversalDate->setProperty(kSavedValue, savedReversalDate_);
    const auto tip = [&](const QString& date) {
        return T::kDateTip.text() + number + T::kDateTipIs.text() + date + QLatin1Char(' ');
    };
    txtDate->setToolTip(savedDate_.isEmpty() ? QString() : tip(savedDate_));
    txtReversalDate->setToolTip(savedReversalDate_.isEmpty()
                                    ? T::kNoReversalTip.text() + number + QLatin1Char(' ')
                                    : tip(savedReversalDate_));
    txtCommentaires->setText(first.text(QStringLiteral("Description1")));
    txtCommentaires->setFocus();
}

// Focus moves on after the early returns of cmdShowCopy_Click too; once an entry is found, the
// step starts from txtCommentaires, which that method has just focused.
void EcrituresForm::txtCopyOf_Enter()
{
    cmdShowCopy_Click();
    focusNextChild();
}

void EcrituresForm::txtReference_Enter()
{
    // Takes one step, and a second when txtCopyOf is already filled in.
    const auto moveOn = [this] {
        focusNextChild();
        if (!txtCopyOf->text().trimmed().isEmpty())
            focusNextChild();
    };
    const QString number = txtReference->text();
    if (number.trimmed().isEmpty()) {
        moveOn();
        return;
    }
    const std::optional<core::Recordset> rs = store_.readEntry(number);
    if (!rs || rs->rowCount() == 0) {
        moveOn();
        return;
    }
    if (tell(T::kAlreadyUsed, MsgIcon::Warning, MsgButtons::YesNo) == MsgAnswer::Yes) {
        txtCopyOf->setText(number);
        txtCommentaires->setText(core::RowReader(*rs, 0).text(QStringLiteral("Description1")));
        DisplayData(*rs);
    }
    // Cleared after Yes and No alike, so a number already in use does not stay as the new entry's
    // reference; after Yes it lives on in txtCopyOf.
    txtReference->clear();
}

// ---- Report and print ----

void EcrituresForm::CmdRapport_Click()
{
    const core::SessionState& s = Session();
    QString path;
    QString title;
    {
        BusyCursor busy;
        // For entry G234567 the English title starts "GL entry no 'G234567'"; the last quote
        // appended closes the one opened before the team.
        title = T::kReportTitle.text() + txtCopyOf->text() + T::kReportTitleTeam.text() +
                s.CurrentTeam + QLatin1Char('\'');
        QString subTitle = T::kReportDate.text() + savedDate_;
        subTitle += savedReversalDate_.isEmpty()
                        ? T::kReportNoReversal.text()
                        : T::kReportReverse.text() + savedReversalDate_ + QStringLiteral("' ");
        path = shared_windows::ReportFilePath(
            shared_windows::UserOutputFolder(shared_windows::report_folders::kGlEntries), title,
            QStringLiteral(" - ") + subTitle);
        // Leaving here still restores the cursor, through the destructor of busy.
        if (!shared_windows::OpenHtmlReport(path, title, subTitle))
            return;
        shared_windows::WriteGridHtml(shared_windows::ReportGridOf(*gridImputations, footer_));
        shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
        shared_windows::CloseHtmlReport();
    }
    // Runs after the block, so the report is closed and the normal cursor is back before it is
    // shown.
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host(), path, title);
}

void EcrituresForm::cmdPrintScreen_Click()
{
    shared_windows::PrintWindowImage(*this, shared_windows::report_folders::kGlEntries);
}

} // namespace quorvane::accounting
