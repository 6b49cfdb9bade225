/*
 * Turns the chart's rows into the account list and the two tax slots, and decides which accounts a
 * document window offers for a typed search. ReadChartLists makes one pass over the recordset;
 * OffersAccount then judges a single ChartAccount from its arguments alone, so it can be called
 * again for each keystroke.
 */
#include "accounting/chart_lists.h"

#include "core/values/value_routines.h"

namespace quorvane::accounting
{

namespace
{

QString Text(const core::Recordset& rs, int row, int column)
{
    return core::NullToEmpty(rs.value(row, column)).toText();
}

} // namespace

ChartLists ReadChartLists(const core::Recordset& rs)
{
    ChartLists out;
    // Columns found once: the read runs over the whole chart.
    const int number = rs.columnIndex(QStringLiteral("PosteGL"));
    const int name = rs.columnIndex(QStringLiteral("Description"));
    const int type = rs.columnIndex(QStringLiteral("Type"));
    const int code = rs.columnIndex(QStringLiteral("Code"));
    const int rate = rs.columnIndex(QStringLiteral("GL_CAP"));
    out.accounts.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        const ChartAccount a{Text(rs, r, number), Text(rs, r, name), Text(rs, r, type),
                             Text(rs, r, code)};
        // A tax account fills its slot even when its number is blank.
        if (a.code == QLatin1String("TAX1")) {
            // Each matching row overwrites the slot, so with two TAX1 rows the later one gives the
            // rate, account and name.
            out.taxes.rate1Percent = LineDecimal::fromText(Text(rs, r, rate));
            out.taxes.account1 = a.number;
            out.tax1Name = a.name;
        } else if (a.code == QLatin1String("TAX2")) {
            out.taxes.rate2Percent = LineDecimal::fromText(Text(rs, r, rate));
            out.taxes.account2 = a.number;
            out.tax2Name = a.name;
        }
        // A number of spaces alone counts as blank and is left out of the list. Other numbers are
        // stored untrimmed.
        if (!a.number.trimmed().isEmpty())
            out.accounts.append(a);
    }
    return out;
}

bool OffersAccount(DocumentWindow window, const ChartAccount& a, const QString& search)
{
    // An empty search is contained in any number, so it filters nothing out.
    if (!a.number.toUpper().contains(search.toUpper()))
        return false;
    // The account's type is looked up inside the window's text, case included: "Revenue" passes
    // for an invoice only, "Expense" for the other windows only, "Asset" for both.
    const bool invoice = window == DocumentWindow::Invoice;
    // An empty type occurs within any text.
    if (!(invoice ? QStringLiteral("Asset Actif Revenue")
                  : QStringLiteral("Asset Actif Dépense Expense"))
             .contains(a.type))
        return false;
    // Only the first three characters of the code count. "TAX1" gives "TAX" and is refused
    // everywhere; "Bank" gives "Ban", found in the invoice text alone, so bank accounts are
    // refused for invoices and offered elsewhere.
    return a.code.isEmpty() ||
           !(invoice ? QStringLiteral("TAX CAP CAR Bank Banque") : QStringLiteral("TAX CAP CAR"))
                .contains(a.code.left(3));
}

} // namespace quorvane::accounting
