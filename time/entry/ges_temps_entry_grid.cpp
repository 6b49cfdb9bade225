/*
 * Turns a TimeByDay row into what the entry grid shows: the cell texts, the row colours and the
 * list of columns. columns() builds the specs from the layout and binds each computed column to
 * one of the text functions, so a cell is worked out from its row when it is asked for.
 * resizableSlot() goes the other way, from a column name back to its place in the layout's widths,
 * and has to agree with columns() on which activity column is in use. No state is kept between
 * calls.
 */
#include "time/entry/ges_temps_entry_grid.h"
#include "time/standard_activity_names.h"

#include "core/values/value_routines.h"
#include "time/time_rules.h"

#include <QRegularExpression>

namespace quorvane::timesheets
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::RowReader;

namespace
{

// Longest piece kept of a comment line after the first; commentText() leaves the first line whole.
constexpr int kCommentKept = 9999;

// The English names of the eight standard activities; the grid writes the eighth with blanks
// around its dash, where the activity picker and the exports write none.
QString standardActivityName(const QString& number)
{
    // The number is trimmed for this test, so padding does not hide the match. Other numbers go to
    // the shared table, and an empty answer makes activityNameText() keep the row's own name.
    if (number.trimmed() == QLatin1String("A0008"))
        return QStringLiteral("Absent - OverTime Reclaimed");
    return StandardActivityNameEn(number);
}

// Weekdays run from 1 for Sunday to 7 for Saturday, so 4 reads index 3, "Mercredi" or "Wednesday".
// The value is not range-checked here: the caller must pass 1 to 7.
QString weekdayName(int weekday, bool french)
{
    static const char* const kFr[] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                      "Jeudi",    "Vendredi", "Samedi"};
    static const char* const kEn[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
    return QString::fromLatin1(french ? kFr[weekday - 1] : kEn[weekday - 1]);
}

} // namespace

bool GesTempsEntryGrid::isSchedule(const RowReader& row)
{
    return row.flag(QStringLiteral("ScheduledTime"));
}

bool GesTempsEntryGrid::isOvertime(const RowReader& row)
{
    return row.flag(QStringLiteral("Overtime"));
}

core::CellStyle GesTempsEntryGrid::rowStyle(const RowReader& row)
{
    core::CellStyle style;
    // The two marks are independent: a schedule row flagged as overtime gets both the blue text
    // and the cyan background.
    style.foreground = isOvertime(row) ? kDarkBlue : QColor(Qt::black);
    if (isSchedule(row))
        style.background = kScheduleBack;
    return style;
}

QString GesTempsEntryGrid::hoursText(const RowReader& row)
{
    return core::MinutesToHours(row.value(QStringLiteral("ActivityMinutes")));
}

QString GesTempsEntryGrid::overtimeText(const RowReader& row, bool french)
{
    // The rate is read only for flagged rows, so a rate stored on an ordinary row is not
    // displayed. A rate of 1.5 gives "1.5" and 2 gives "2.0", with a point in both languages
    // because QString::number ignores the locale.
    if (!isOvertime(row))
        return french ? QStringLiteral("Non") : QStringLiteral("No");
    return QString::number(core::ParseNumber(row.value(QStringLiteral("OvertimeRate"))), 'f', 1);
}

QString GesTempsEntryGrid::amountText(const RowReader& row, bool french)
{
    // The schedule test comes first, so a schedule row shows its label even if it carries an
    // amount. On other rows a zero or negative amount leaves the cell blank.
    if (isSchedule(row))
        return french ? QStringLiteral("Cédule   ") : QStringLiteral("Schedule ");
    const core::FieldValue amount = row.value(QStringLiteral("Amount"));
    return core::ParseNumber(amount) > 0 ? core::FormatFieldAmount(amount) : QString();
}

QString GesTempsEntryGrid::weeklyDateText(const RowReader& row, bool french)
{
    const QDate d = row.date(QStringLiteral("ActivityDate"));
    // A value that is no date is shown as stored; going on would hand Weekday() an invalid date
    // and index the name tables with its result.
    if (!d.isValid())
        return row.text(QStringLiteral("ActivityDate"));
    return row.dateText(QStringLiteral("ActivityDate")) + QStringLiteral(" - ") +
           weekdayName(Weekday(d), french);
}

QString GesTempsEntryGrid::activityNameText(const RowReader& row, bool french)
{
    const QString name = row.text(QStringLiteral("ActivityName"));
    // French keeps the stored name. English looks the number up and falls back on the stored name
    // for an activity outside the standard ones.
    if (french)
        return name;
    const QString english = standardActivityName(row.trimmed(QStringLiteral("ActivityNumber")));
    return english.isEmpty() ? name : english;
}

QString GesTempsEntryGrid::commentText(const RowReader& row)
{
    // The two-character break is tried first, so "a\r\nb" becomes "a < b"; with "\r" ahead of it,
    // an empty piece would appear between the two.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = row.text(QStringLiteral("Description")).split(kBreak);
    QStringList kept;
    kept.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        kept << (i == 0 ? lines[i] : lines[i].left(kCommentKept));
    return kept.join(QStringLiteral(" < "));
}

int GesTempsEntryGrid::resizableSlot(const QString& column, bool activityNumber)
{
    using L = EntryGridLayout;
    if (column == QLatin1String("ActivityMinutes"))
        return L::Hours;
    if (column == QLatin1String("Overtime"))
        return L::Overtime;
    if (column == QLatin1String("Amount"))
        return L::Expenses;
    // One slot serves both activity columns, so the flag must be the one the grid was laid out
    // with. With the other flag, the shown activity column gets -1 and its width is not kept.
    if (column ==
        (activityNumber ? QLatin1String("ActivityNumber") : QLatin1String("ActivityType")))
        return L::Activity;
    if (column == QLatin1String("ActivityName"))
        return L::ActivityName;
    return -1;
}

QList<ColumnSpec> GesTempsEntryGrid::columns(const EntryGridLayout& layout)
{
    using L = EntryGridLayout;
    const bool fr = layout.french;
    QList<ColumnSpec> specs;
    ColumnSpec date{.column = QStringLiteral("ActivityDate"),
                    .caption = {QStringLiteral("Date"), QStringLiteral("Date")},
                    .widthTwips = layout.dayView ? 945 : 1750,
                    .format = ColumnFormat::Date,
                    .alignment =
                        layout.dayView ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter};
    // Outside the day view the cell adds the weekday to the date. The lambda copies the language
    // flag because the spec outlives the layout reference.
    if (!layout.dayView)
        date.cellText = [fr](const RowReader& r) { return weeklyDateText(r, fr); };
    specs << date;
    const auto resizable = [&](int slot, ColumnSpec spec) {
        // The limit is inclusive: a width of 150 drops the column and 151 keeps it.
        if (layout.widths[size_t(slot)] <= L::kHiddenAtOrBelow)
            return;
        spec.widthTwips = layout.widths[size_t(slot)];
        specs << spec;
    };
    // The hours sort by minutes and the overtime by its flag: the columns are those values.
    resizable(L::Hours, {.column = QStringLiteral("ActivityMinutes"),
                         .caption = {QStringLiteral("Heures"), QStringLiteral("Hours")},
                         .alignment = Qt::AlignCenter,
                         .cellText = [](const RowReader& r) { return hoursText(r); }});
    resizable(L::Overtime, {.column = QStringLiteral("Overtime"),
                            .caption = {QStringLiteral("SurTemps"), QStringLiteral("OverTime")},
                            .alignment = Qt::AlignCenter,
                            .cellText = [fr](const RowReader& r) { return overtimeText(r, fr); }});
    resizable(L::Expenses, {.column = QStringLiteral("Amount"),
                            .caption = {QStringLiteral("Frais $"), QStringLiteral("Expenses")},
                            .alignment = Qt::AlignRight | Qt::AlignVCenter,
                            .cellText = [fr](const RowReader& r) { return amountText(r, fr); }});
    if (layout.activityNumber)
        resizable(L::Activity,
                  {.column = QStringLiteral("ActivityNumber"),
                   .caption = {QStringLiteral("No d'Activité"), QStringLiteral("Activity #")},
                   .format = ColumnFormat::Trimmed,
                   .alignment = Qt::AlignCenter});
    else
        resizable(L::Activity,
                  {.column = QStringLiteral("ActivityType"),
                   .caption = {QStringLiteral("Type d'Activité"), QStringLiteral("Activity Type")},
                   .format = ColumnFormat::Trimmed,
                   .alignment = Qt::AlignCenter});
    resizable(L::ActivityName,
              {.column = QStringLiteral("ActivityName"),
               .caption = {QStringLiteral("Nom de l'Activité"), QStringLiteral("Activity Name")},
               .cellText = [fr](const RowReader& r) { return activityNameText(r, fr); }});
    if (layout.comments)
        specs << ColumnSpec{.column = QStringLiteral("Description"),
                            .caption = {QStringLiteral("Commentaire"), QStringLiteral("Comment")},
                            .widthTwips = 6000,
                            .cellText = [](const RowReader& r) { return commentText(r); },
                            .cellStyle =
                                [](const RowReader&) {
                                    core::CellStyle s;
                                    s.background = kCommentBack;
                                    return s;
                                }};
    // Added whatever the layout, so the sort and the row lookups can count on the record number
    // being present.
    specs << ColumnSpec{.column = QStringLiteral("RecordID"),
                        .caption = {QStringLiteral("RecordID"), QStringLiteral("RecordID")},
                        .format = ColumnFormat::Integer,
                        .visible = false};
    return specs;
}

} // namespace quorvane::timesheets
