/*
 * Describes the summary grid column by column: the recordset field behind it, its caption, width,
 * format and, for a few, its own text or colour. The column number ties it all together, being at
 * once the answer field's index, the position in the spec list and the number the width and
 * visibility rules switch on. Moving an answer field therefore means revising every number here.
 */
#include "time/summary/form_time_sheet_summary_grid.h"

#include "core/values/money.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "time/summary/form_time_sheet_summary_texts.h"
#include "time/summary/time_sheet_summary_query.h"

namespace quorvane::timesheets
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::RowReader;

// Takes the name the recordset will carry from the select expression: "X.Total AS Sum" gives "Sum"
// and "X.PeriodStart" gives "PeriodStart". Without a dot indexOf returns -1, so mid(0) keeps the
// whole name.
QString SummaryFieldName(int field)
{
    QString name = TimeSheetSummaryQuery::answerFields().at(field);
    const qsizetype as = name.indexOf(QLatin1String(" AS "));
    if (as >= 0)
        return name.mid(as + 4);
    return name.mid(name.indexOf(QLatin1Char('.')) + 1);
}

bool SummaryColumnShownAtFirst(int column)
{
    return column == 0 || column == 3 || (column >= 15 && column <= 24);
}

// Widths are in twips, 1440 to the inch, so the default of 810 is a little over half an inch. The
// 1020 group is the four date columns.
int SummaryDefaultWidth(int column)
{
    switch (column) {
    case 0:
    case 6:
    case 10:
    case 14:
        return 1020;
    case 2:
    case 3:
    case 9:
    case 13:
        return 1350;
    case 11:
        return 900;
    default:
        return 810;
    }
}

QString SummaryAmountText(const core::FieldValue& value)
{
    const core::Money m = core::Money::fromValue(value);
    if (m.cents() == 0)
        return QStringLiteral(" ");
    return m.toText() + QLatin1Char(' ');
}

QList<ColumnSpec> SummaryColumnSpecs(std::function<int()> listType)
{
    QList<ColumnSpec> specs;
    // Appends exactly one spec per answer field, hidden ones included, so that specs[n] below is
    // field n.
    for (int i = 0; i < kSummaryAnswerFields; ++i) {
        ColumnSpec s;
        s.column = SummaryFieldName(i);
        s.alignment = Qt::AlignCenter;
        if (i >= kSummaryListColumns) {
            s.visible = false;
            s.sortable = false;
            specs << s;
            continue;
        }
        s.caption = SummaryColumnCaption(i);
        s.widthTwips = SummaryDefaultWidth(i);
        s.visible = SummaryColumnShownAtFirst(i);
        if (i >= 16 && i <= 39)
            s.format = ColumnFormat::Hours;
        if (i >= 40 && i <= 43) {
            s.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // The column name is copied into the lambda because s ends with this pass of the loop.
            s.cellText = [c = s.column](const RowReader& r) {
                return SummaryAmountText(r.value(c));
            };
        }
        specs << s;
    }
    for (const int flag : {5, 7, 8, 11, 12})
        specs[flag].format = ColumnFormat::YesNo;
    for (const int date : {0, 6, 10, 14})
        specs[date].format = ColumnFormat::Date;
    specs[15].format = ColumnFormat::Money;
    specs[9].cellText = [](const RowReader& r) {
        return SignedOnlyText(r.text(QStringLiteral("ReviewedBy")));
    };
    specs[13].cellText = [](const RowReader& r) {
        return SignedOnlyText(r.text(QStringLiteral("AuthorizedBy")));
    };
    // The expenses that approving or authorising here repays: the owner's bits, not the user's.
    specs[15].cellStyle = [listType](const RowReader& r) {
        core::CellStyle style;
        const int bits = RefundBits(r.value(QStringLiteral("Permissions")));
        // Asks for the list when the cell is styled, not when the specs are built, so one set of
        // specs serves every list. An owner with only the pay-when-authorised bit is black in the
        // list to approve and red in the list to authorise.
        const int list = listType();
        const bool refunded = (list == ToApprove && (bits & core::kProfilePayWhenApproved)) ||
                              (list == ToAuthorize && (bits & core::kProfilePayWhenAuthorized));
        style.foreground = refunded ? QColor(255, 0, 0) : QColor(0, 0, 0);
        return style;
    };
    return specs;
}

} // namespace quorvane::timesheets
