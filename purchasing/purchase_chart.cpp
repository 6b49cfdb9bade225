/*
 * Turns the team's account rows into a POChart. ReadTeamChart fetches them with the store's chart
 * statement and hands them to ReadPOChart, which fills the account lists and tax slots in one pass
 * and then derives both rates.
 */
#include "purchasing/purchase_chart.h"

#include "core/values/value_routines.h"
#include "purchasing/po_store.h"
#include "purchasing/store_calls.h"

namespace quorvane::purchasing
{

namespace
{

ItemDecimal rateOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    return ItemDecimal::parse(text)
        .dividedBy(ItemDecimal::parse("100"), 18)
        .value_or(ItemDecimal());
}

QString textOf(const core::Recordset& rs, int row, const char* column)
{
    const int c = rs.columnIndex(QString::fromLatin1(column));
    return c < 0 ? QString() : core::NullToEmpty(rs.value(row, c)).toText();
}

} // namespace

POChart ReadPOChart(const core::Recordset& rs)
{
    POChart chart;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString number = textOf(rs, r, "PosteGL");
        const QString name = textOf(rs, r, "Description");
        const QString code = textOf(rs, r, "Code");
        // A row without an account number stays out of all four lists, so one index means the same
        // account in each; its tax code is still read below.
        if (!number.trimmed().isEmpty()) {
            chart.accounts.append(number);
            chart.descriptions.append(name);
            chart.types.append(textOf(rs, r, "Type"));
            chart.codes.append(code);
        }
        if (code.size() == 4 && code.startsWith(QLatin1String("TAX"))) {
            const QChar d = code.at(3);
            // "TAX5" goes to slot 5; a fourth character outside 0 to 9 gives slot 0, so the index
            // stays within the array.
            const int slot = d.unicode() >= '0' && d.unicode() <= '9' ? d.unicode() - '0' : 0;
            chart.taxSlots[size_t(slot)] = {name, number, textOf(rs, r, "GL_CAP")};
        }
    }
    // Computed after the loop, because a later row may replace a slot.
    chart.rate1 = rateOf(chart.taxSlots[1].rateText);
    chart.rate2 = rateOf(chart.taxSlots[2].rateText);
    return chart;
}

std::optional<POChart> ReadTeamChart(core::SessionState& session, const QString& step)
{
    const auto rs = ReadRows(session, step, POStore(session).chartStatement());
    if (!rs)
        return std::nullopt;
    return ReadPOChart(*rs);
}

} // namespace quorvane::purchasing
