#pragma once

#include "shared_windows/reports/report_grid.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class QFile;

namespace quorvane::shared_windows
{

// Writes one HTML report file: its head and title block, tables of list grids, the caller's own
// lines and its footer. Every line ends with a carriage return and a line feed; the file is
// UTF-8 and says so in its head. Texts that come from data are escaped; the writer's own
// markup is written as it stands.
class HtmlReportWriter
{
public:
    using Clock = std::function<QDateTime()>;
    using Sleeper = std::function<void(int milliseconds)>;

    // How many fallback files are tried, a second apart, before the report is given up.
    static constexpr int kFallbackAttempts = 3;

    HtmlReportWriter();
    ~HtmlReportWriter();
    HtmlReportWriter(const HtmlReportWriter&) = delete;
    HtmlReportWriter& operator=(const HtmlReportWriter&) = delete;

    // Tests set the time and the wait between fallback attempts.
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

    // Opens the file at path (accent-free) and writes the head and the title block. When it
    // cannot be created, the page goes to a fallback file "File<yyyymmdd-hhnnss>.htm" of the
    // program folder. path receives the file actually written, or the empty text when no file
    // could be created (the user is told). A report left open by an earlier caller is closed
    // as it stands first.
    bool open(QString& path, const QString& title, const QString& subTitle);
    bool isOpen() const;
    // One line of the caller's own markup, written as given.
    void writeLine(const QString& line);
    // One table: header row, a row per grid row (and a detail row each in multiple-lines mode),
    // the footer row when the grid shows footers. The last row and the table are left open.
    void writeGrid(const ReportGrid& grid);
    // The same table in parts, for a list too long to hold whole: its header row, then each
    // batch of rows as it is read (the grid's rows, under the columns given to beginGrid), then
    // its footer row.
    void beginGrid(const ReportGrid& grid);
    void writeGridRows(const ReportGrid& grid);
    void endGrid(const ReportGrid& grid);
    // The footer line and the closing tags; closes the file.
    void close();

    // "&", "<" and ">" as character references.
    static QString Escape(const QString& text);

private:
    bool tryOpen(const QString& path);

    std::unique_ptr<QFile> file_;
    // The columns of the table begun, in their written order, and the detail column (-1: none).
    QVector<int> gridColumns_;
    int gridDetail_ = -1;
    Clock clock_;
    Sleeper sleeper_;
};

// The program's one report channel: one report is written at a time.
HtmlReportWriter& ReportChannel();

// The report routines every list window uses, on the report channel.
bool OpenHtmlReport(QString& path, const QString& title, const QString& subTitle);
void WriteGridHtml(const ReportGrid& grid);
void WriteHtml(const QString& line);
void CloseHtmlReport();

} // namespace quorvane::shared_windows
