#pragma once

#include "core/data/recordset.h"
#include "purchasing/item_decimal.h"
#include "purchasing/purchase_chart.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace quorvane::purchasing
{

// A line as the editor shows it: the base taken to the cent, the first tax on the base and the
// second on the base with the first tax, each to the cent.
struct POLineAmounts {
    ItemDecimal base;
    ItemDecimal tax1;
    ItemDecimal tax2;
    ItemDecimal total;
};
POLineAmounts LineAmounts(const ItemDecimal& quantity, const ItemDecimal& price,
                          const POChart& chart, bool tax1, bool tax2);

// Whether an order line typed with these texts can be held: its quantity and unit price within
// what a line keeps, and its amounts within what an amount holds.
bool POLineHeld(const QString& quantity, const QString& price, const POChart& chart, bool tax1,
                bool tax2);
// Whether an amount of the order (a line's or a total) is within what an amount holds.
bool POAmountHeld(const ItemDecimal& amount);

// The order's current lines added up: exact products, each tax taken to the cent line by line.
struct POTotals {
    ItemDecimal noTax; // exact; shown and stored to the cent
    ItemDecimal tax1;
    ItemDecimal tax2;
    int highestLine = 0;
    // Every line invoiced as ordered and as received (true for an order without lines).
    bool allComplete = true;
    // The three totals as shown, added.
    ItemDecimal withTax() const { return noTax.rounded(2) + tax1 + tax2; }
};
POTotals OrderTotals(const core::Recordset& lines, const POChart& chart);

// "#0.00 ", the amount labels' form.
QString AmountLabel(const ItemDecimal& amount);

// A date typed into an order: four digits are MMDD of this year, six MMDDYY, whose two-digit
// year means 20yy up to twenty years beyond this year and 19yy beyond that; any other text is
// kept as typed.
QString ExpandOrderDate(const QString& typed, const QDate& today);

enum class LineDateCheck { Blank, Invalid, Past, Saturday, Sunday, Accepted };
struct CheckedDate {
    LineDateCheck check = LineDateCheck::Blank;
    QString text; // the expanded text
};
// The rules of a line's date fields when they are left: blank passes, then a date, not past,
// not a weekend day.
CheckedDate CheckLineDate(const QString& typed, const QDate& today);

} // namespace quorvane::purchasing
