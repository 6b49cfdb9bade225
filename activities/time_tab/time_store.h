#pragma once

#include "activities/time_tab/time_filter.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::activities
{

// What the billing command writes besides the billed mark: the invoice number and the
// reference, each only when its box is ticked.
struct BillingMark {
    bool writeInvoice = false;
    QString invoiceNumber;
    bool writeReference = false;
    QString reference;
};

// The time tab's statements on the team's time entries.
class TimeStore
{
public:
    // Keys bound in one statement of a marking, so that the entries a person picks change in
    // one statement: below the smallest limit on bound values of the engines (32,766 on an
    // SQLite built with the default since 3.32, 65,535 on PostgreSQL).
    static constexpr int kKeysPerStatement = 30000;

    explicit TimeStore(core::SessionState& session) : session_(session) {}

    // The listing in one request; nullopt when every try failed.
    std::optional<core::Recordset> list(const TimeFilter& filter);

    // The entries marked billed, all in one transaction; false when every try failed (nothing
    // is then marked).
    bool markBilled(const QList<qint64>& recordIds, const BillingMark& mark);
    // The statements of that marking, as many as the keys need, stamped at `now`.
    static core::SqlBatch markBatch(const QList<qint64>& recordIds, const BillingMark& mark,
                                    const QString& team, const QString& userId,
                                    const QString& machineId, const QDateTime& now);

private:
    core::SessionState& session_;
};

} // namespace quorvane::activities
