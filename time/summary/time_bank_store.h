#pragma once

#include "core/data/sql_statement.h"
#include "time/sheets/time_entry_store.h"

#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// The four time banks of a person: each read from a credit column, which adjustments write,
// and a taken column, which signed weeks fill.
enum class TimeBank { Vacation, SickTime, Training, OverTime };

struct TimeBankColumns {
    QString credit;
    QString taken;
};
TimeBankColumns ColumnsOf(TimeBank bank);

// What remains in a bank, in minutes: credit less taken, and for overtime the overtime worked
// less the overtime taken back.
qint64 BankBalance(TimeBank bank, qint64 creditMinutes, qint64 takenMinutes);

// The statements of the time-bank statement on TimeSheets: a person's rows for one bank, and
// the dated adjustments, each on the session's team.
class TimeBankStore
{
public:
    explicit TimeBankStore(core::SessionState& session) : session_(session) {}

    // The person's weeks and adjustments that carry a value for the bank, by date.
    core::SqlStatement statement(const QString& contactNumber, TimeBank bank) const;
    // One adjustment row numbered inside its own insert: one above the person's highest number
    // on that date, 1 for the first. The unique key on team, person, date and number refuses a
    // number taken by another user at the same moment.
    core::SqlStatement adjustment(const QString& contactNumber, const QString& date, TimeBank bank,
                                  qint64 minutes) const;
    // Stores the adjustment; a number taken meanwhile is computed again, a bounded number of
    // times.
    WriteResult addAdjustment(const QString& contactNumber, const QString& date, TimeBank bank,
                              qint64 minutes);

    static constexpr int kNumberAttempts = 3;

private:
    core::SessionState& session_;
};

} // namespace quorvane::timesheets
