#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QHash>
#include <QList>
#include <QString>

namespace quorvane::timesheets
{

// A sales tax rate kept as the decimal fraction it was written as (7.5 % is 75 / 1000), so
// that a tax taken out of an amount is rounded from its exact value, never from a binary
// floating-point approximation.
struct TaxRate {
    qint64 numerator = 0;
    qint64 denominator = 1;

    // A percentage as the chart of accounts stores it ("7.5" or "7,5"); unreadable as 0.
    static TaxRate fromPercentText(const QString& percent);
    bool isZero() const { return numerator == 0; }
    double toDouble() const { return double(numerator) / double(denominator); }
};

// The tax included in an amount: amount × rate ÷ (1 + rate), rounded to the cent with halves
// away from zero.
core::Money IncludedTax(core::Money gross, const TaxRate& rate);

// One cheque line made of one expense entry.
struct ChequeLine {
    core::Money gross;
    core::Money tax1;
    core::Money tax2;
    core::Money debit;
    bool tax1Applies = false;
    bool tax2Applies = false;
    QString tax1Account;
    QString tax2Account;
    QString expenseAccount;
    QString accountName;
    QString client;
    QString activityNumber;
    QString activityName;
    QString description;
    QString periodStart;
};

// The cheque of a week: one line per entry with an amount above zero, schedule rows left
// out (they are plans, not expenses), so that the cheque pays what the question names.
struct ChequePlan {
    QList<ChequeLine> lines;
    core::Money total;
    QString periodStart;

    bool isEmpty() const { return lines.isEmpty() || total.cents() <= 0; }
};

// Whether entries below zero (expenses given back) make lines of their own.
enum class NegativeLines { Skip, Keep };

// accountNames: PosteGL to Description of the team's active accounts.
ChequePlan PlanCheque(const core::Recordset& weekRows, const TaxRate& tax1, const TaxRate& tax2,
                      const QHash<QString, QString>& accountNames,
                      NegativeLines negative = NegativeLines::Skip);

// The payee snapshot, from the owner's row of the employee list.
struct Payee {
    QString contactNumber;
    QString firstName;
    QString familyName;
    QString branch;
    QString addressA, addressB, addressC, state, postalCode, country, phone, langue, transit, folio;

    static Payee fromRow(const core::Recordset& rows, int row);
    // First name, one blank and family name; the family name alone without a first name.
    QString displayName() const;
};

// "Dépenses - Semaine du " or "Expenses - Week of " and the week: in the payee's language
// when the card names one, else in the user's.
QString ChequeReason(const QString& langue, bool userFrench, const QString& periodStart);

} // namespace quorvane::timesheets
