/*
 * Walks the account rows once to collect names, a bank account and two tax rates; the rates are
 * converted after the loop, when the last row has had its say.
 */
#include "time/summary/refund_chart.h"

#include "core/data/row_reader.h"

namespace quorvane::timesheets
{

RefundChart RefundChart::fromRows(const core::Recordset& accounts)
{
    RefundChart chart;
    // Indexed by the code's last digit: "TAX2" fills slot 2. A non-digit ending goes to slot 0,
    // which is not read.
    QString rateText[10];
    for (int i = 0; i < accounts.rowCount(); ++i) {
        const core::RowReader r(accounts, i);
        const QString number = r.trimmed(QStringLiteral("PosteGL"));
        if (number.isEmpty())
            continue;
        const QString code = r.trimmed(QStringLiteral("Code")).toUpper();
        chart.accountNames.insert(number, r.text(QStringLiteral("Description")));
        // The isEmpty() test keeps the first match, so row order decides.
        if (chart.bankAccount.isEmpty() && code.startsWith(QLatin1String("BAN")))
            chart.bankAccount = number;
        // "TAX" and one character; the last account of a code gives its rate.
        if (code.size() == 4 && code.startsWith(QLatin1String("TAX")))
            rateText[code.back().isDigit() ? code.back().digitValue() : 0] =
                r.text(QStringLiteral("GL_CAP"));
    }
    chart.tax1 = TaxRate::fromPercentText(rateText[1]);
    chart.tax2 = TaxRate::fromPercentText(rateText[2]);
    return chart;
}

} // namespace quorvane::timesheets
