#pragma once

#include "purchasing/item_decimal.h"
#include "purchasing/purchase_chart.h"

#include <QDate>
#include <QString>
#include <vector>

namespace quorvane::core
{
class RowReader;
}

namespace quorvane::purchasing
{

// The supplier's two sales-tax rates: those of the chart's first and second tax accounts, as
// the order charges them, each only when the supplier has the matching tax number.
struct PaymentTaxRates {
    ItemDecimal tps;
    ItemDecimal tvp;

    static PaymentTaxRates forSupplier(const QString& tpsNumber, const QString& tvpNumber,
                                       const POChart& chart);
};

// TPS on an amount, and TVP on the amount plus its TPS, each to the cent.
ItemDecimal PaymentTps(const ItemDecimal& amount, const PaymentTaxRates& rates);
ItemDecimal PaymentTvp(const ItemDecimal& amount, const ItemDecimal& tps,
                       const PaymentTaxRates& rates);
// "#0.00 ": two decimals and a trailing blank.
QString PaymentAmountText(const ItemDecimal& amount);

// One row of the payment-line table.
struct PaymentLine {
    int RowNumber = 0;
    qint64 Line_Number = 0;
    ItemDecimal Qty_Ordered;
    ItemDecimal Qty_Received;
    ItemDecimal Qty_Invoiced;
    ItemDecimal UnitPrice;
    ItemDecimal QtyReceivedUnpaid;
    ItemDecimal PlannedAmount; // exact, not rounded
    ItemDecimal PlannedTPS;
    ItemDecimal PlannedTVP;
    ItemDecimal AmountToPay;
    ItemDecimal TPSToPay;
    ItemDecimal TVPToPay;
    QString Measure;
    QString DebitGLAccount;
    QString Item_Number;
    QString Description1;
    QString LineOrigin; // "NotADD" for an order line, "Add" for a line of the user's
    ItemDecimal QtyToPay;

    // A current order line, proposing to pay what was received and not invoiced.
    static PaymentLine fromOrderLine(const core::RowReader& line, int rowNumber,
                                     const PaymentTaxRates& rates);
};

// The eight totals: each row summed without intermediate rounding.
struct PaymentTotals {
    ItemDecimal plannedAmount, plannedTps, plannedTvp, plannedGrand;
    ItemDecimal amountToPay, tpsToPay, tvpToPay, grandToPay;
};
PaymentTotals ComputePaymentTotals(const std::vector<PaymentLine>& lines);

// The line editor's fields as typed.
struct PaymentLineEdit {
    QString quantity;
    QString amount;
    QString tps;
    QString tvp;
    QString glAccount;
    QString item;
    QString description;
};

enum class PaymentLineRefusal {
    None,
    ZeroAmount,   // the amount to pay is 0 or empty
    ZeroQuantity, // an added line without a quantity: it would have no unit price
    AboveUnpaid,  // an update above the quantity received and not paid
};

// Adds a row of the user's (add mode) or writes the editor into row `row` (update mode, the
// row's index in the table); a refused line leaves the table as it was.
PaymentLineRefusal AddPaymentLine(std::vector<PaymentLine>& lines, const PaymentLineEdit& edit);
PaymentLineRefusal UpdatePaymentLine(std::vector<PaymentLine>& lines, size_t row,
                                     const PaymentLineEdit& edit);

// The supplier's invoice date as left by the user.
struct InvoiceDateCheck {
    enum class Outcome { Accepted, NotADate, Future, Weekend };
    Outcome outcome = Outcome::Accepted;
    QString text;    // what the field shows when accepted
    QString dayName; // "samedi" or "dimanche" for a weekend
};
// Four digits are MMDD of the current year, six MMDDYY (the two-digit year read as the typed
// dates' rule reads it); another text must itself be a date. Blank is accepted as it stands.
InvoiceDateCheck CheckInvoiceDate(const QString& typed, const QDate& today);

} // namespace quorvane::purchasing
