#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/field_value.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// The activity's columns a saved entry copies, from one row of the activity list.
struct ActivityValues {
    QString type;
    QString number;
    QString name;
    QString client;
    QString glBuy;
    QString glInternal;
    QString glSell;
    QString glExpense;
    core::FieldValue timeAccounting;
    core::FieldValue billable;
    core::FieldValue priceBuy;
    core::FieldValue priceInternal;
    core::FieldValue priceSell;
    core::FieldValue budgetBuy;
    core::FieldValue budgetInternal;
    core::FieldValue budgetSell;

    static ActivityValues fromRow(const core::Recordset& rows, int row);
};

// The person whose time it is, with the card's rates and flags the entry copies.
struct PersonValues {
    QString contactNumber;
    std::array<core::FieldValue, 6> dollars;
    std::array<core::FieldValue, 3> yesNo;

    static PersonValues fromRow(const core::Recordset& rows, int row);
};

// What the editor holds when it is saved.
struct EntryValues {
    QDate day;
    // No start time: the entry starts at midnight.
    std::optional<QTime> start;
    double minutes = 0;
    bool overtime = false;
    double overtimeRate = 1.0;
    QString amount;
    QString description;
    // The tax boxes, each shown and ticked.
    bool tax1 = false;
    bool tax2 = false;
};

// How a write ended. Refused: the statement ran but changed nothing, because the week is
// signed (or the row is not the person's, or is gone); the screen keeps what was typed.
enum class WriteResult { Stored, Refused, Failed };

// The statements on TimeByDay rows of the time-sheet window. Every statement names the team
// and the person the row belongs to; a change or an erase re-checks inside its own statement
// that the week's sheet is not signed.
class TimeEntryStore
{
public:
    explicit TimeEntryStore(core::SessionState& session) : session_(session) {}

    // The add and the change of an entry (without the layout update).
    core::SqlStatement addStatement(const PersonValues& person, const ActivityValues& activity,
                                    const EntryValues& entry, const QString& tax1Account,
                                    const QString& tax2Account) const;
    core::SqlStatement changeStatement(qint64 recordID, const PersonValues& person,
                                       const ActivityValues& activity, const EntryValues& entry,
                                       const QString& tax1Account,
                                       const QString& tax2Account) const;
    // The person's activity-grid layout, stored beside the entry.
    core::SqlStatement layoutStatement(const QString& contactNumber, const QString& layout) const;

    // Saves an entry: an add when recordID is nullopt, else a change of that row. The layout
    // update, when given, goes in the same batch.
    WriteResult save(std::optional<qint64> recordID, const PersonValues& person,
                     const ActivityValues& activity, const EntryValues& entry,
                     const QString& tax1Account, const QString& tax2Account,
                     const std::optional<QString>& layout);
    WriteResult erase(const QString& contactNumber, qint64 recordID);
    WriteResult saveReference(const QString& contactNumber, qint64 recordID,
                              const QString& reference);

    // The queries of the views, with their orders.
    core::SqlStatement dayQuery(const QString& contactNumber, const QDate& day,
                                bool withSchedule) const;
    core::SqlStatement daySheetQuery(const QString& contactNumber, const QDate& day) const;
    core::SqlStatement weekQuery(const QString& contactNumber, const QDate& day,
                                 bool withSchedule) const;
    core::SqlStatement weekSheetQuery(const QString& contactNumber, const QDate& day) const;
    core::SqlStatement monthQuery(const QString& contactNumber, const QDate& day,
                                  bool withSchedule) const;

    // The condition that the week of PeriodStart (and the row's own week) is not signed.
    static QString notSignedCondition();

private:
    WriteResult run(const core::SqlBatch& batch, const QString& step);

    core::SessionState& session_;
};

} // namespace quorvane::timesheets
