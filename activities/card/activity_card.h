#pragma once

#include "activities/activity_fields.h"

#include <QSet>
#include <QString>
#include <array>

namespace quorvane::activities
{

// What the activity card holds, as its boxes show it.
struct ActivityCard {
    QString number;
    QString type;
    QString name;
    QString leader; // the text of the chosen leader entry
    QString comment;
    QString code; // keywords, as shown (trimmed)
    QString clientName;
    QString clientNumber;      // the client chosen now
    QString savedClientNumber; // the client last loaded or saved
    QString startDate;
    QString endDate;
    QString montant;
    QString pourCent;
    bool obsolete = false;
    bool fixedPrice = false; // TimeAccounting
    bool billable = false;
    std::array<QString, 3> rates;    // PriceBuy, PriceInternal, PriceSell
    std::array<QString, 4> accounts; // GLaccountBuy, GLaccountInternal, GLaccountSell, expense
    std::array<QString, 3> budgets;  // BudgetBuy, BudgetInternal, BudgetSell
    qint64 colour = kDefaultActivityColour;
};

// The Groups columns whose card fields are red (changed since the last load or save).
using ChangedColumns = QSet<QString>;

} // namespace quorvane::activities
