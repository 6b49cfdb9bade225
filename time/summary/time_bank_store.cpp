/*
 * Reads and writes a person's time banks in TimeSheets, where each bank is a pair of columns. The
 * bank is first turned into its two column names, and both the read and the insert take their
 * columns from that one mapping. Storing an adjustment builds an insert that works out its own
 * number, runs it through the session, and goes round again when the number was already taken.
 */
#include "time/summary/time_bank_store.h"

#include "core/data/insert.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <stdexcept>

namespace quorvane::timesheets
{

using core::FieldValue;
using core::SqlStatement;

TimeBankColumns ColumnsOf(TimeBank bank)
{
    switch (bank) {
    case TimeBank::Vacation:
        return {QStringLiteral("Vacation_Credit"), QStringLiteral("Minutes_Vacation")};
    case TimeBank::SickTime:
        return {QStringLiteral("SickTime_Credit"), QStringLiteral("Minutes_SickTime")};
    case TimeBank::Training:
        return {QStringLiteral("Training_Planned"), QStringLiteral("Minutes_Training")};
    case TimeBank::OverTime:
        break;
    }
    // Overtime leaves the switch to end here, so a value outside the enum also gets this pair. Its
    // roles are turned round: the credit column holds time taken back and the other the time
    // worked.
    return {QStringLiteral("OverTime_Repris"), QStringLiteral("Minutes_OverTime")};
}

// Overtime subtracts the other way because its columns swap roles: 600 minutes worked and 480 in
// the credit column leave 120. For vacation, 2400 credited and 480 taken leave 1920. The result is
// negative when a bank is overdrawn.
qint64 BankBalance(TimeBank bank, qint64 creditMinutes, qint64 takenMinutes)
{
    return bank == TimeBank::OverTime ? takenMinutes - creditMinutes : creditMinutes - takenMinutes;
}

SqlStatement TimeBankStore::statement(const QString& contactNumber, TimeBank bank) const
{
    // A null counts as zero, so a row is listed when either column holds something, including a
    // negative adjustment.
    const TimeBankColumns c = ColumnsOf(bank);
    // Both bank columns come from the whitelist of ColumnsOf, never from input.
    const QString sql =
        QStringLiteral(
            "SELECT PeriodStart, ReviewedBy, Date_Reviewed, NoOrganisme, AuthorizedBy, "
            "Date_Authorized, ContactNumber, Adjustment, MachineID, Minutes_Vacation, "
            "Vacation_Credit, Minutes_SickTime, SickTime_Credit, Minutes_Training, "
            "Training_Planned, Minutes_OverTime, OverTime_Repris, Rejected, Approved, Refused, "
            "Authorized, LastUpdatedDate, RecordID FROM TimeSheets WHERE NoOrganisme = ? AND "
            "ContactNumber = ? AND (COALESCE(%1, 0) <> 0 OR COALESCE(%2, 0) <> 0) ORDER BY "
            "PeriodStart ASC, Adjustment ASC")
            .arg(c.taken, c.credit);
    return SqlStatement(sql, {FieldValue(session_.CurrentTeam), FieldValue(contactNumber)});
}

SqlStatement TimeBankStore::adjustment(const QString& contactNumber, const QString& date,
                                       TimeBank bank, qint64 minutes) const
{
    const core::SessionState& s = session_;
    const QString now = core::FormatDateTimeSql(FieldValue(core::ServerNow(s)));
    const SqlStatement insert =
        core::Insert(QStringLiteral("TimeSheets"), s.CurrentTeam)
            .value(QStringLiteral("MachineID"), FieldValue(s.SessionMachineID))
            .value(QStringLiteral("ReviewedBy"), FieldValue(s.UserFullName))
            .value(QStringLiteral("LastUpdatedDate"), FieldValue(now))
            .value(QStringLiteral("ContactNumber"), FieldValue(contactNumber))
            .value(QStringLiteral("PeriodStart"), FieldValue(date))
            .value(QStringLiteral("Date_Reviewed"), FieldValue(now))
            .value(ColumnsOf(bank).credit, FieldValue(minutes));
    // The number is read where the row is written: the insert takes it from the rows there.
    const qsizetype columnsEnd = insert.text.indexOf(QLatin1String(") VALUES ("));
    // The text is cut at these two marks to turn VALUES (?, ?) into SELECT ?, ?, so another shape
    // of insert must stop here. MAX without GROUP BY yields one row even when none matches, so a
    // first adjustment is still inserted.
    if (columnsEnd < 0 || !insert.text.endsWith(QLatin1Char(')')))
        throw std::logic_error("An adjustment needs an INSERT ... VALUES (...) statement.");
    const qsizetype marksStart = columnsEnd + qsizetype(sizeof(") VALUES (") - 1);
    const QString marks = insert.text.mid(marksStart, insert.text.size() - marksStart - 1);
    SqlStatement st(insert.text.left(columnsEnd) + QStringLiteral(", Adjustment) SELECT ") + marks +
                        QStringLiteral(", COALESCE(MAX(Adjustment), 0) + 1 FROM TimeSheets WHERE "
                                       "NoOrganisme = ? AND ContactNumber = ? AND PeriodStart = ?"),
                    insert.params);
    // These values go last because the WHERE marks follow the insert's own marks in the text.
    st.params << FieldValue(s.CurrentTeam) << FieldValue(contactNumber) << FieldValue(date);
    return st;
}

WriteResult TimeBankStore::addAdjustment(const QString& contactNumber, const QString& date,
                                         TimeBank bank, qint64 minutes)
{
    for (int attempt = 0; attempt < kNumberAttempts; ++attempt) {
        core::ServerCallRetry call(session_, QStringLiteral("CmdSaveAdjust"));
        call.endTriesOn(core::IsUniqueKeyViolation);
        const int rows = call.ExecuteSQL(adjustment(contactNumber, date, bank, minutes));
        if (call.ok())
            return rows > 0 ? WriteResult::Stored : WriteResult::Failed;
        // Another attempt is made for a taken number alone, as running the insert again reads the
        // highest number afresh. Other errors return at once.
        if (!core::IsUniqueKeyViolation(call.status().debugInfo))
            return WriteResult::Failed;
    }
    return WriteResult::Failed;
}

} // namespace quorvane::timesheets
