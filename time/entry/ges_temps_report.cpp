/*
 * Produces the HTML pieces of the time-sheet report as strings for the caller to write out.
 * headingOf() splits a caption in two, hoursByDay() returns a complete table for one month, and
 * totalsRow() returns a row that fits into a table already begun. Times come into hoursByDay() in
 * minutes and become decimal figures only when a cell is written.
 */
#include "time/entry/ges_temps_report.h"

#include "shared_windows/reports/html_report_writer.h"

namespace quorvane::timesheets
{

using shared_windows::HtmlReportWriter;

namespace
{

// Opened in each cell; whoever writes it must also write the closing font tag, as cell() and
// totalsRow() do.
const char* const kFont = "<font face=\"MS Sans Serif\" color=\"#000000\" size=\"-1\">";

// Only `text` is escaped; align, background and width go into the tag as they are, so pass fixed
// values. A null background or width leaves its attribute out.
QString cell(const QString& text, const char* align, const char* background = nullptr,
             const char* width = nullptr)
{
    QString c = QStringLiteral("<td valign=\"top\" align=\"%1\"").arg(QLatin1String(align));
    if (background)
        c += QStringLiteral(" bgcolor=\"%1\"").arg(QLatin1String(background));
    if (width)
        c += QStringLiteral(" width=\"%1\"").arg(QLatin1String(width));
    return c + QLatin1Char('>') + QLatin1String(kFont) + HtmlReportWriter::Escape(text) +
           QStringLiteral("</font></td>");
}

QString greyRow(const QString& left, const QString& right)
{
    return QStringLiteral("<tr height=\"25\">") + cell(left, "center", "#C0C0C0") +
           cell(right, "center", "#C0C0C0") + QStringLiteral("</tr>");
}

QString hours(double minutes, double per, QChar mark)
{
    // QString::number writes a point whatever the locale, so the replacement finds it: 495 minutes
    // per 60 gives 8.25, shown as 8,25 with a comma as mark.
    QString t = QString::number(minutes / per, 'f', 2);
    t.replace(QLatin1Char('.'), mark);
    return t;
}

} // namespace

GesTempsReport::Heading GesTempsReport::headingOf(const QString& caption)
{
    const int dash = int(caption.indexOf(QLatin1Char('-')));
    if (dash < 0)
        return {caption.trimmed(), QString()};
    // Only the first dash splits: "A - B-C" gives "A" and "B-C". The second part is cut to 99
    // characters before it is trimmed.
    return {caption.left(dash).trimmed(), caption.mid(dash + 1, 99).trimmed()};
}

// Only the year and month of `selected` count. monthDay is indexed by day of the month, so slots 0
// and 32 are not read.
QStringList GesTempsReport::hoursByDay(const QDate& selected,
                                       const std::array<double, 33>& monthDay, bool french,
                                       QChar decimalMark)
{
    static const char* const kFr[] = {"Dimanche", "Lundi",    "Mardi", "Mercredi",
                                      "Jeudi",    "Vendredi", "Samedi"};
    static const char* const kEn[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};
    QStringList lines;
    lines << QStringLiteral("<table border=\"1\" width=\"99%\" cellspacing=\"0\">");
    lines << QStringLiteral("<tr height=\"25\">") +
                 cell(QStringLiteral("DATE"), "center", "#C0C0C0", "60%") +
                 cell(french ? QStringLiteral("HEURES") : QStringLiteral("HOURS"), "center",
                      "#C0C0C0", "40%") +
                 QStringLiteral("</tr>");
    double total = 0;
    for (int d = 1; d <= 31; ++d) {
        const QDate day(selected.year(), selected.month(), d);
        // Drops the days a shorter month lacks, such as 31 April; whatever their slots hold stays
        // out of the total as well.
        if (!day.isValid())
            continue;
        total += monthDay[size_t(d)];
        // Qt numbers Monday 1 to Sunday 7; the remainder moves only Sunday, to the front where the
        // name tables have it.
        const int w = day.dayOfWeek() % 7; // 0 for Sunday
        const QString name = QString::fromLatin1(french ? kFr[w] : kEn[w]);
        lines << (w == 0 ? QStringLiteral("<tr bgcolor=\"#E0E0E0\">") : QStringLiteral("<tr>")) +
                     cell(day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" - ") + name,
                          "left") +
                     cell(hours(monthDay[size_t(d)], 60, decimalMark), "center") +
                     QStringLiteral("</tr>");
    }
    lines << greyRow(french ? QStringLiteral("TOTAL HEURES") : QStringLiteral("TOTAL HOURS"),
                     hours(total, 60, decimalMark));
    // 450 is 7.5 hours in minutes: a total of 2250 shows as 37.50 hours and 5.00 days.
    lines << greyRow(french ? QStringLiteral("JOURS de 7.5hr")
                            : QStringLiteral("Number of 7.5hr DAYS"),
                     hours(total, 450, decimalMark));
    lines << QStringLiteral("</table>");
    return lines;
}

QString GesTempsReport::totalsRow(const QVector<shared_windows::ReportColumn>& columns,
                                  const QString& totalTime, const QString& amount,
                                  const QString& status)
{
    // Closes the row before it and leaves its own open, so the caller has to supply the last
    // closing tag.
    QString row = QStringLiteral("</tr><tr>");
    for (int position = 1; position <= 6; ++position) {
        // A position gets a cell only if a visible column stands there, which keeps the cells in
        // line with the columns shown; two columns at one position still give one cell.
        bool held = false;
        for (const shared_windows::ReportColumn& c : columns)
            held = held || (c.visible && c.displayPosition == position);
        if (!held)
            continue;
        // Positions 3 and 5 keep this dot. The text follows the display position, not the column
        // that happens to stand there.
        QString text = QStringLiteral(".");
        const char* align = "left";
        switch (position) {
        case 1:
            text = QStringLiteral("Total");
            align = "center";
            break;
        case 2:
            text = totalTime;
            align = "center";
            break;
        case 4:
            text = amount;
            align = "right";
            break;
        case 6:
            // An empty status falls back to the dot, whereas an empty time or amount leaves its
            // cell empty.
            text = status.isEmpty() ? QStringLiteral(".") : status;
            align = "center";
            break;
        default:
            break;
        }
        row += QStringLiteral("<td valign=\"top\" bgcolor=\"#C0C0C0\" nowrap align=\"%1\">")
                   .arg(QLatin1String(align)) +
               QLatin1String(kFont) + HtmlReportWriter::Escape(text) +
               QStringLiteral("</font></td>");
    }
    return row;
}

} // namespace quorvane::timesheets
