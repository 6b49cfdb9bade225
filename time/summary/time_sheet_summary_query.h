#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/ui/paged_query.h"
#include "core/values/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::core
{
class RowReader;
}

namespace quorvane::timesheets
{

// The five fixed list types of the summary; indexes 5 and up are employee entries.
enum SummaryList {
    ToApprove = 0,
    ToAuthorize = 1,
    HaveSigned = 2,
    HaveApproved = 3,
    HaveAuthorized = 4,
    FirstEmployeeEntry = 5
};

// What the summary lists: a list type, and for the period lists the weeks from a Sunday.
struct SummaryChoice {
    int listType = ToApprove;
    // The chosen person's user ID (employee entries only).
    QString userID;
    QString startDate;
    int weeks = 1;
};

// The Sundays a period list may start from: from 2000-01-02 every seventh day up to twenty
// years beyond today.
QStringList SummaryStartDates(const QDate& today);
// The Sunday that begins the week before today's.
QDate DefaultSummaryStart(const QDate& today);

// The summary's statements. Viewer lists are matched as whole words, so that "$BOB" never
// stands for "$BOBBY" and an ID holding "%" or "_" means those characters.
class TimeSheetSummaryQuery
{
public:
    TimeSheetSummaryQuery(const QString& team, const QString& roleUserID);

    // The people the acting user may list: himself, those whose viewer list is null and those
    // whose list names him in any role; their three columns only.
    core::SqlStatement employees() const;
    // The whole list, by last name, then week, then the sheet's number.
    core::SqlStatement summary(const SummaryChoice& choice) const;
    // A period list of the acting user's people can be long: it is read a first screen at a
    // time, its footers counted by the engine. The other lists are read whole.
    bool isPaged(const SummaryChoice& choice) const;
    // A paged list's first rows, and every row after `last` (a row of either answer), in the
    // order of summary(); their answer carries the sort key NameKey after the 52 fields.
    core::SqlStatement firstRows(const SummaryChoice& choice, int rows) const;
    core::SqlStatement rowsAfter(const SummaryChoice& choice, const core::RowReader& last) const;
    // One row: the sheet count and the sums of the minute fields, in field order.
    core::SqlStatement totals(const SummaryChoice& choice) const;
    // The 52 answer fields in their order.
    static const QStringList& answerFields();
    // The LIKE pattern (escape "!") that finds `word` between blanks of a padded list.
    static QString wordPattern(const QString& word);

private:
    struct Shape {
        // FROM, joins and conditions, with their values.
        QString from;
        QList<core::FieldValue> params;
        bool byPeople = false;
        // A list led by the people: their FROM and conditions, and their sheets' conditions.
        QString people;
        QList<core::FieldValue> peopleParams;
        QString sheets;
        QList<core::FieldValue> sheetParams;
    };
    Shape shape(const SummaryChoice& choice) const;
    core::PagedQuery narrowRows(const Shape& s) const;

    QString team_;
    QString role_;
};

// The fields whose totals, in minutes, stand under their columns.
constexpr int kFirstMinuteField = 16;
constexpr int kLastMinuteField = 39;

// What the summary writes under its grid and the refunds the list offers.
struct SummaryTotals {
    int rows = 0;
    // Slots 16 to 39: the minute columns of the same field number.
    std::array<qint64, 41> columns{};
    core::Money expenseTotal;
};

// The owner's refund bits: position 8 of Permissions, 4 at approval and 8 at authorisation.
int RefundBits(const core::FieldValue& permissions);
// A row's refund for the list type: Total_Amount when the owner's bit for that step is set.
core::Money RefundOf(const core::Recordset& rows, int row, int listType);
SummaryTotals CountSummary(const core::Recordset& rows, int listType);
// The footers of a paged list from the answer of TimeSheetSummaryQuery::totals (no refunds:
// a period list offers none).
SummaryTotals TotalsOf(const core::Recordset& sums);

} // namespace quorvane::timesheets
