#pragma once

#include "core/data/recordset.h"
#include "purchasing/item_decimal.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// The chart of accounts as the purchasing windows read it: the four parallel account lists
// and the ten tax slots of the codes "TAX0" to "TAX9".
struct POChart {
    struct TaxSlot {
        QString name;
        QString account;
        QString rateText;
    };
    QStringList accounts;
    QStringList descriptions;
    QStringList types;
    QStringList codes;
    std::array<TaxSlot, 10> taxSlots{};
    // The rate texts divided by 100, exactly; 0 for a missing account or an empty rate.
    ItemDecimal rate1;
    ItemDecimal rate2;
};

// The team's active accounts in account-number order. A code is a tax code only as four
// characters beginning with "TAX" in capitals; the last account of a code wins.
POChart ReadPOChart(const core::Recordset& accounts);

// The team's chart read through the data road under that step's label; nullopt when the read
// failed (the call has told the user).
std::optional<POChart> ReadTeamChart(core::SessionState& session, const QString& step);

} // namespace quorvane::purchasing
