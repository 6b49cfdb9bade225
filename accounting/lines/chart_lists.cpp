#include "accounting/lines/chart_lists.h"

#include "core/data/utf8_text.h"
#include "core/values/value_routines.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::accounting
{

namespace
{

// A text cell read straight from its stored bytes, without a FieldValue between.
QString Text(const core::Recordset& rs, int row, int column)
{
    const char* bytes = nullptr;
    size_t size = 0;
    if (rs.textBytesAt(row, column, bytes, size))
        return core::Utf8Text::decode(bytes, size);
    return core::NullToEmpty(rs.value(row, column)).toText();
}

// A column of few distinct words (account types and codes): each word is decoded once and
// shared by every account that carries it.
class Words
{
public:
    QString at(const core::Recordset& rs, int row, int column)
    {
        const char* bytes = nullptr;
        size_t size = 0;
        if (!rs.textBytesAt(row, column, bytes, size))
            return Text(rs, row, column);
        const std::string_view key(bytes, size);
        for (const auto& [seen, word] : seen_)
            if (seen == key)
                return word;
        QString word = core::Utf8Text::decode(bytes, size);
        if (seen_.size() < kMost)
            seen_.emplace_back(std::string(key), word);
        return word;
    }

private:
    static constexpr size_t kMost = 32;
    std::vector<std::pair<std::string, QString>> seen_;
};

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
    Words types, codes;
    const int rows = rs.rowCount();
    out.accounts.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        ChartAccount a{Text(rs, r, number), Text(rs, r, name), types.at(rs, r, type),
                       codes.at(rs, r, code)};
        // A tax account fills its slot even when its number is blank.
        if (a.code == QLatin1String("TAX1")) {
            out.taxes.rate1Percent = LineDecimal::fromText(Text(rs, r, rate));
            out.taxes.account1 = a.number;
            out.tax1Name = a.name;
        } else if (a.code == QLatin1String("TAX2")) {
            out.taxes.rate2Percent = LineDecimal::fromText(Text(rs, r, rate));
            out.taxes.account2 = a.number;
            out.tax2Name = a.name;
        }
        if (!a.number.trimmed().isEmpty())
            out.accounts.append(std::move(a));
    }
    return out;
}

bool OffersAccount(DocumentWindow window, const ChartAccount& a, const QString& search)
{
    if (!a.number.toUpper().contains(search.toUpper()))
        return false;
    const bool invoice = window == DocumentWindow::Invoice;
    // An empty type occurs within any text.
    if (!(invoice ? QStringLiteral("Asset Actif Revenue")
                  : QStringLiteral("Asset Actif Dépense Expense"))
             .contains(a.type))
        return false;
    return a.code.isEmpty() ||
           !(invoice ? QStringLiteral("TAX CAP CAR Bank Banque") : QStringLiteral("TAX CAP CAR"))
                .contains(a.code.left(3));
}

QString ShownAccountType(DocumentWindow window, const QString& type, bool english)
{
    if (window != DocumentWindow::Cheque || !english)
        return type;
    // One after the other, each on the result of the one before; an empty type occurs within
    // the first text and becomes "Asset".
    const std::pair<const char*, const char*> steps[] = {{"Actif Asset", "Asset"},
                                                         {"Passif Liability", "Liability"},
                                                         {"Revenu Revenue", "Revenue"},
                                                         {"Dépense Expense", "Expense"}};
    QString shown = type;
    for (const auto& [within, word] : steps)
        if (QString::fromUtf8(within).contains(shown))
            shown = QString::fromUtf8(word);
    return shown;
}

} // namespace quorvane::accounting
