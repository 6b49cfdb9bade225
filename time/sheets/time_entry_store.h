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
class PendingSave;
} // namespace quorvane::core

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
// Unknown: sent, and no answer said what became of it; the save is pending (the person was told).
enum class WriteResult { Stored, Refused, Failed, Unknown };

// A new entry whose save is pending: whose it is, its day and its stamp, by which its row is
// found once the save is known to be stored.
struct PendingEntry {
    QString contactNumber;
    QDate day;
    QString stamp;
};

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
    // The same through the editor's pending save, which keeps a sending whose answer was lost
    // (Unknown) to be settled before the next write; `added` then tells the new entry's row.
    WriteResult save(std::optional<qint64> recordID, const PersonValues& person,
                     const ActivityValues& activity, const EntryValues& entry,
                     const QString& tax1Account, const QString& tax2Account,
                     const std::optional<QString>& layout, core::PendingSave& pending,
                     PendingEntry& added);
    // The row a pending new entry wrote, once its save is known stored: 0 when none carries its
    // stamp (erased since), nullopt when the read failed.
    std::optional<qint64> storedEntry(const PendingEntry& added);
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
    QString stamp() const;

    // The stamp of the save being built; empty: the server's time now.
    QString stamp_;
    core::SessionState& session_;
};

} // namespace quorvane::timesheets
