#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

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
    core::SqlStatement summary(const SummaryChoice& choice) const;
    // The 52 answer fields in their order.
    static const QStringList& answerFields();
    // The LIKE pattern (escape "!") that finds `word` between blanks of a padded list.
    static QString wordPattern(const QString& word);

private:
    QString team_;
    QString role_;
};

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

} // namespace quorvane::timesheets
