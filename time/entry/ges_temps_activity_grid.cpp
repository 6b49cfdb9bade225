/*
 * Holds the rules of the activity picker's grid as static functions without shared state. Widths
 * travel as arrays whose index follows kColumns: readLayout parses them from the saved text,
 * columns puts them in the specs and layoutText writes them back. A change to the column order
 * must therefore be made in kColumns, in the specs and in the saved layouts' meaning together.
 */
#include "time/entry/ges_temps_activity_grid.h"

#include "core/values/field_value.h"
#include "core/values/value_routines.h"
#include "time/standard_activity_names.h"

namespace quorvane::timesheets
{

using core::ColumnSpec;

QList<ColumnSpec> GesTempsActivityGrid::columns(const std::array<int, 4>& widths, bool english)
{
    QList<ColumnSpec> specs{
        {.column = QStringLiteral("GroupNumber"),
         .caption = {QStringLiteral("#"), QStringLiteral("#")},
         .widthTwips = widths[0],
         .alignment = Qt::AlignCenter},
        {.column = QStringLiteral("GroupType"),
         .caption = {QString::fromUtf8("Type d'Activité"), QStringLiteral("Activity Type")},
         .widthTwips = widths[1],
         .alignment = Qt::AlignCenter},
        {.column = QStringLiteral("GroupName"),
         .caption = {QString::fromUtf8("Nom de l'Activité"), QStringLiteral("Activity Name")},
         .widthTwips = widths[2]},
        {.column = QStringLiteral("ContactName"),
         .caption = {QStringLiteral("Client"), QStringLiteral("Client")},
         .widthTwips = widths[3],
         .cellText =
             [](const core::RowReader& row) {
                 // FirstName is not a column of this list, so the rows must carry it besides the
                 // listed ones.
                 return clientText(row.text(QStringLiteral("ContactName")),
                                   row.text(QStringLiteral("FirstName")));
             }},
        {.column = QStringLiteral("RecordID"), .visible = false},
    };
    if (english) {
        // Index 2 is GroupName and must follow the list above. An activity number without a
        // standard English name falls back to the stored name.
        specs[2].cellText = [](const core::RowReader& row) {
            const QString name = StandardActivityNameEn(row.trimmed(QStringLiteral("GroupNumber")));
            return name.isEmpty() ? row.text(QStringLiteral("GroupName")) : name;
        };
    }
    return specs;
}

std::array<int, 4> GesTempsActivityGrid::readLayout(const QString& layoutText,
                                                    std::array<int, 4> present)
{
    if (!layoutText.contains(QLatin1String(";;")))
        return present;
    QString rest = layoutText;
    for (int& width : present) {
        // "720 750 0 150 ;;" gives the four widths and leaves ";;" unread. "900 ;;" gives 900,
        // then finds no blank after ";;" and leaves the other three as they were.
        const qsizetype blank = rest.indexOf(QLatin1Char(' '));
        if (blank < 0)
            break;
        // A piece that does not start with a number reads 0.
        width = int(core::ParseNumber(core::FieldValue(rest.left(blank))));
        rest = rest.mid(blank + 1, 99);
    }
    return present;
}

QString GesTempsActivityGrid::layoutText(const std::array<int, 4>& widths,
                                         const std::array<bool, 4>& shown)
{
    QString text;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Widths {720, 750, 40, 150}, all shown, give "720 750 0 150 ;;". The former width of a
        // hidden column is not kept: readLayout gives 0 for it.
        const int width = shown[i] && widths[i] >= 50 ? widths[i] : 0;
        text += QString::number(width) + QLatin1Char(' ');
    }
    return text + QStringLiteral(";;");
}

QString GesTempsActivityGrid::orderColumn(const QString& listColumn)
{
    // Must come before the loop: kColumns holds ContactName too, and the loop would place it in
    // Groups instead of Contacts.
    if (listColumn.compare(QLatin1String("ContactName"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Contacts.ContactName");
    // The result is built from the spelling in kColumns, not from the caller's text, whatever its
    // case.
    for (const char* c : kColumns)
        if (listColumn.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Groups.") + QLatin1String(c);
    return QString();
}

QString GesTempsActivityGrid::clientText(const QString& name, const QString& firstName)
{
    const QString first = firstName.trimmed();
    return first.isEmpty() ? name : name + QStringLiteral(", ") + first;
}

} // namespace quorvane::timesheets
