#pragma once

#include "core/data/recordset.h"
#include "core/values/money.h"
#include "time/sheets/time_sheet_store.h"
#include "time/summary/refund_chart.h"
#include "time/summary/time_sheet_summary_query.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// What the summary logic asks of its window.
class SummaryScreen
{
public:
    virtual ~SummaryScreen() = default;
    // The progress box of the batch action; empty text hides it. The window repaints.
    virtual void showProgress(const QString& text) = 0;
};

// How a batch action ended.
struct ApprovalOutcome {
    bool asked = false;
    bool confirmed = false;
    // Sheets whose status changed, and the cheques written.
    int sheetsDone = 0;
    QStringList chequeNumbers;
    // Sheets left as they were because their cheque could not be made soundly.
    QStringList notWritten;
    bool failed = false;
};

// The rules of FormTimeSheetSummary: the lists, their footers and the batch approval or
// authorisation with its refund cheques.
class FormTimeSheetSummaryLogic
{
public:
    FormTimeSheetSummaryLogic(core::SessionState& session, SummaryScreen& screen);

    // The window's loading: the offered weeks and Sundays, today's default start.
    void load(const QDate& today);
    // The entry command: the employee entries after the five fixed ones, then the list.
    bool start();
    // The list of the current choices with its footers. A long period list brings its first
    // kFirstRows rows only, its footers counted over the whole list; see readRemainingRows().
    bool showTimeSummary();
    static constexpr int kFirstRows = 200;
    // True while rows of the list shown are still to be read.
    bool hasMoreRows() const { return more_; }
    // Reads the rest of the list shown, after the rows held, and appends it; returns the rows
    // added (none when the list was whole), or nullopt when the call failed.
    std::optional<core::Recordset> readRemainingRows();

    QString windowCaption() const;
    QStringList listTypeEntries() const;
    const QStringList& startDates() const { return startDates_; }
    // -1 when the default start lies beyond the dates offered.
    int defaultStartIndex() const { return defaultStart_; }

    SummaryChoice& choice() { return choice_; }
    const SummaryChoice& choice() const { return choice_; }
    // Picks a list entry by its index in listTypeEntries().
    void chooseList(int index);
    int listType() const
    {
        return choice_.listType >= FirstEmployeeEntry ? FirstEmployeeEntry : choice_.listType;
    }
    bool isPeriodList() const { return choice_.listType >= HaveSigned; }

    QString approveCaption(bool multipleSelection) const;
    // The question of the batch action over the given rows of the answer.
    QString question(const QList<int>& rows, bool multipleSelection) const;
    // The batch action over the given rows (every row when empty and not in multiple mode).
    ApprovalOutcome approve(QList<int> rows, bool multipleSelection);

    const core::Recordset& rows() const { return rows_; }
    const SummaryTotals& totals() const { return totals_; }
    // The text under a grid column; empty where nothing is written.
    QString footer(int column) const;

    // The refund a row would get now: none for a sheet that records a cheque already.
    core::Money refundOf(int row) const;
    // The Sheet's key, owner and week, read from an answer row.
    qint64 recordID(int row) const;

private:
    bool readOnly() const;
    bool roleStands();
    bool readChart();
    // The cheque of one row, or the reason none can be made.
    bool planCheque(int row, ChequeOrder& order);
    QString ownerName(int row) const;
    QString progressText(int row, core::Money refund) const;

    core::SessionState& session_;
    SummaryScreen& screen_;
    QString role_;
    QStringList startDates_;
    int defaultStart_ = -1;
    QStringList employeeIDs_;
    QStringList employeeEntries_;
    SummaryChoice choice_;
    // The choices the rows held were read with.
    SummaryChoice shownChoice_;
    core::Recordset rows_;
    bool more_ = false;
    SummaryTotals totals_;
    std::optional<RefundChart> chart_;
};

} // namespace quorvane::timesheets
