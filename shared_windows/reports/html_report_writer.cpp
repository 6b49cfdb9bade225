/*
 * Writes list reports as HTML into one file at a time, through a shared writer that the free
 * functions at the end forward to. A report runs from open, through lines and grids, to close,
 * which adds the dated footer. A grid can be written whole or in parts: beginGrid works out the
 * column order and the detail column and keeps them, and writeGridRows and endGrid reuse them, so
 * it must run first. While no file is open, lines are dropped silently.
 */
#include "shared_windows/reports/html_report_writer.h"

#include "core/values/bilingual_text.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <cmath>

namespace quorvane::shared_windows
{

namespace
{

const core::BilingualText kReportNotWritten{
    QStringLiteral("Le rapport n'a pas pu être écrit dans le dossier du programme."),
    QStringLiteral("The report could not be written in the program's folder.")};

constexpr char kCellFont[] = R"(<font color="#000000" face="MS Sans Serif" size="-1" weight="1">)";

QString cellOpening(int alignment)
{
    if (alignment == kAlignRight)
        return QStringLiteral(R"(<td align="RIGHT" )");
    if (alignment == kAlignCenter)
        return QStringLiteral(R"(<td align="CENTER" )");
    return QStringLiteral(R"(<td align="LEFT" )");
}

// An empty or blank text shows as a non-breaking space; any other text as it stands.
QString cellText(const QString& text)
{
    return core::TrimBlanks(text).isEmpty() ? QStringLiteral("&nbsp;")
                                            : HtmlReportWriter::Escape(text);
}

QString rowText(const ReportGrid& grid, int row, int column)
{
    const QStringList& cells = grid.rows.at(row);
    // A row may hold fewer cells than there are columns; the lacking ones come out empty.
    return column < cells.size() ? cells.at(column) : QString();
}

} // namespace

// The clock and the sleeper are held as callables: the fallback file name, the pause between
// attempts and the closing time stamp all go through them.
HtmlReportWriter::HtmlReportWriter()
    : clock_([] { return QDateTime::currentDateTime(); }),
      sleeper_([](int ms) { QThread::msleep(ulong(ms)); })
{
}

HtmlReportWriter::~HtmlReportWriter() = default;

// Quotes are left alone, so the result fits text between tags, not attribute values.
QString HtmlReportWriter::Escape(const QString& text)
{
    QString out = text;
    // The ampersand goes first: done later, it would escape the ampersands that the other two
    // replacements add, and a less-than sign would show as the text of its entity.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

bool HtmlReportWriter::isOpen() const
{
    return file_ && file_->isOpen();
}

bool HtmlReportWriter::tryOpen(const QString& path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The member is set only once the file has opened, so a failed attempt leaves isOpen false.
    file_ = std::move(file);
    return true;
}

// The path is both input and result: it comes back without accents, replaced by a fallback name,
// or empty when no file could be opened. A file that already exists at the path is emptied.
// Callers should use the returned path, not the one they passed in.
bool HtmlReportWriter::open(QString& path, const QString& title, const QString& subTitle)
{
    // A caller that failed before closing its report must not block every later one.
    if (isOpen())
        file_->close();
    file_.reset();

    const QString folder = core::ProgramFolder();
    // The fallback files go into this folder, so it has to exist before the first attempt.
    QDir().mkpath(folder);
    path = core::RemoveAccents(core::FieldValue(path));
    // An empty path goes straight to the fallback names.
    bool opened = !path.isEmpty() && tryOpen(path);
    // The name carries the time to the second. Each attempt waits before it tries to open, so a
    // complete failure holds up the caller for about kFallbackAttempts seconds.
    for (int attempt = 0; !opened && attempt < kFallbackAttempts; ++attempt) {
        path = QDir(folder).filePath(QStringLiteral("File") +
                                     clock_().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                                     QStringLiteral(".htm"));
        // A second apart, so that the next fallback name differs.
        sleeper_(1000);
        opened = tryOpen(path);
    }
    if (!opened) {
        path.clear();
        core::ShowMessage(kReportNotWritten.text(), core::MsgIcon::Critical);
        return false;
    }

    writeLine(QStringLiteral("<head>"));
    writeLine(
        QStringLiteral(R"(<meta http-equiv="Content-Type" content="text/html; charset=utf-8">)"));
    // The page's title is the file's path; the report's own title goes into the heading.
    writeLine(QStringLiteral("<title>") + Escape(path) + QStringLiteral("</title>"));
    writeLine(QStringLiteral("</head>"));
    writeLine(QStringLiteral("<body>"));
    writeLine(QStringLiteral(
        R"(<table border="0" cellpadding="0" cellspacing="0" height="15" width="99%" >)"));
    writeLine(QStringLiteral("  <tr>"));
    writeLine(QStringLiteral(R"(    <td width="99%" height="40" valign="middle" align="center">)"));
    writeLine(QStringLiteral(
        R"(      <p align="center"><font face="Comic Sans MS" size="4" color="#800000">)"));
    writeLine(QStringLiteral("      <b>") + Escape(title) + QStringLiteral("</b></font></p>"));
    writeLine(QStringLiteral("    </td>"));
    writeLine(QStringLiteral("  </tr>"));
    if (!core::TrimBlanks(subTitle).isEmpty()) {
        writeLine(QStringLiteral("  <tr>"));
        writeLine(
            QStringLiteral(R"(    <td width="99%" height="31" valign="middle" align="center">)"));
        writeLine(QStringLiteral(
            R"(    <p align="center"><font face="Comic Sans MS" size="2" color="#800000">)"));
        writeLine(QStringLiteral("    <b>") + Escape(subTitle) + QStringLiteral("</b></font></p>"));
        writeLine(QStringLiteral("    </td>"));
        writeLine(QStringLiteral("  </tr>"));
    }
    writeLine(QStringLiteral("</table>"));
    return true;
}

void HtmlReportWriter::writeLine(const QString& line)
{
    if (!isOpen())
        return;
    // UTF-8 matches the charset declared in the head.
    file_->write(line.toUtf8());
    file_->write("\r\n", 2);
}

void HtmlReportWriter::writeGrid(const ReportGrid& grid)
{
    beginGrid(grid);
    writeGridRows(grid);
    endGrid(grid);
}

void HtmlReportWriter::beginGrid(const ReportGrid& grid)
{
    writeLine(QStringLiteral(R"(<table border width="99%" cellspacing="0" >)"));
    writeLine(QStringLiteral("<tr>"));

    const int width = grid.width;
    int visibleCount = 0;
    for (const ReportColumn& c : grid.columns)
        visibleCount += c.visible ? 1 : 0;
    // With multiple lines, the last visible column leaves the header and gets a row of its own
    // under each record: four visible columns give three header positions, and the fourth is the
    // detail. This counts on the visible columns holding positions 1 to visibleCount.
    const int positions = grid.multipleLines ? visibleCount - 1 : int(grid.columns.size());

    QVector<int> written;
    int sum = 0;
    // Goes by position rather than by index, so that the cells come out in screen order whatever
    // their order in grid.columns.
    for (int p = 1; p <= positions; ++p) {
        for (int i = 0; i < grid.columns.size(); ++i) {
            const ReportColumn& c = grid.columns.at(i);
            if (!c.visible || c.displayPosition != p)
                continue;
            written.append(i);
            int share = c.width;
            // The column at the last position takes what is left of the grid's width. For a width
            // of 400 and columns of 100, 120 and 150, the shares are 25% and 30%, then 400 - 220 =
            // 180, or 45%.
            if (p == positions)
                share = width - sum;
            else
                sum += c.width;
            // A grid of zero width gives 0 percent instead of a division by zero.
            const long percent = width > 0 ? std::lround(double(share) / width * 100.0) : 0;
            writeLine(
                QStringLiteral(
                    R"(<TD align="CENTER" valign="MIDDLE" bgcolor="#C0C0C0" height="35" width=")") +
                QString::number(percent) + QStringLiteral(R"(%">)") + QLatin1String(kCellFont) +
                Escape(c.caption) + QStringLiteral("</font></TD>"));
        }
    }

    // Stays -1 when no visible column has the detail position; the detail rows are then blank.
    int detail = -1;
    if (grid.multipleLines) {
        for (int i = 0; i < grid.columns.size(); ++i) {
            if (grid.columns.at(i).visible && grid.columns.at(i).displayPosition == positions + 1)
                detail = i;
        }
    }
    // Indexes into grid.columns in screen order, with hidden and detail columns left out.
    gridColumns_ = written;
    gridDetail_ = detail;
}

// Can be called again for further batches of rows. Each batch needs the same column layout as the
// grid given to beginGrid, since the stored indexes are applied to its columns.
void HtmlReportWriter::writeGridRows(const ReportGrid& grid)
{
    const int detail = gridDetail_;
    for (int r = 0; r < grid.rows.size(); ++r) {
        // Each row first closes the one before it; for the first record that is the header row,
        // which beginGrid leaves open.
        writeLine(QStringLiteral(R"(</tr><tr valign="TOP">)"));
        for (int i : std::as_const(gridColumns_)) {
            writeLine(cellOpening(grid.columns.at(i).alignment) +
                      QStringLiteral(R"( bgcolor="#FFFFFF" )") +
                      QStringLiteral(R"( valign="TOP">)") + QLatin1String(kCellFont) +
                      cellText(rowText(grid, r, i)) + QStringLiteral("</font></TD>"));
        }
        if (grid.multipleLines) {
            writeLine(QStringLiteral(R"(</tr><tr valign="TOP">)"));
            writeLine(QStringLiteral(R"(<td colspan="6" align="LEFT" )") +
                      QStringLiteral(R"(valign="TOP" bgcolor="#F0F0F0" width="99%">)") +
                      QLatin1String(kCellFont) +
                      cellText(detail >= 0 ? rowText(grid, r, detail) : QString()) +
                      QStringLiteral("</font></TD>"));
        }
    }
    // Each batch reaches the file before the next one is read.
    if (isOpen())
        file_->flush();
}

void HtmlReportWriter::endGrid(const ReportGrid& grid)
{
    if (grid.columnFooters) {
        writeLine(QStringLiteral(R"(</tr><tr valign="TOP">)"));
        // The footer follows the header's columns, so a detail column's footer text is not
        // written.
        for (int i : std::as_const(gridColumns_)) {
            const ReportColumn& c = grid.columns.at(i);
            writeLine(cellOpening(c.footerAlignment) +
                      QStringLiteral(R"(valign="TOP" bgcolor="#C0C0C0"  NOWRAP>)") +
                      QLatin1String(kCellFont) +
                      (c.footerText.isEmpty() ? QStringLiteral("&nbsp;") : Escape(c.footerText)) +
                      QStringLiteral("</font></TD>"));
        }
    }
}

void HtmlReportWriter::close()
{
    // A second call finds no file and returns, so the footer is written once.
    if (!isOpen())
        return;
    const core::SessionState& s = core::Session();
    const QDateTime now = clock_();
    writeLine(QStringLiteral(
        R"(<p align="center"><font face="Comic Sans MS" size="2" color="#800000">)"));
    if (s.isFrench())
        writeLine(QStringLiteral("<b>Fait avec Quorvane le ") +
                  now.toString(QStringLiteral("yyyy-MM-dd 'à' HH:mm")) +
                  QStringLiteral("</b></font></p>"));
    else
        writeLine(QStringLiteral("<b>Made with Quorvane on ") +
                  now.toString(QStringLiteral("yyyy-MM-dd 'at' HH:mm")) +
                  QStringLiteral("</b></font></p>"));
    writeLine(QStringLiteral("</body></html>"));
    file_->close();
    file_.reset();
}

HtmlReportWriter& ReportChannel()
{
    // One channel serves the whole program: opening a report while another is open closes the
    // earlier file without its footer.
    static HtmlReportWriter channel;
    return channel;
}

bool OpenHtmlReport(QString& path, const QString& title, const QString& subTitle)
{
    return ReportChannel().open(path, title, subTitle);
}

void WriteGridHtml(const ReportGrid& grid)
{
    ReportChannel().writeGrid(grid);
}

void WriteHtml(const QString& line)
{
    ReportChannel().writeLine(line);
}

void CloseHtmlReport()
{
    ReportChannel().close();
}

} // namespace quorvane::shared_windows
