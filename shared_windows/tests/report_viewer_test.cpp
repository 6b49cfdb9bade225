/*
 * Runs the report viewer from end to end and its logic alone. The window tests write a page to
 * disk, show it through ShowHtmlReport, query the loaded document and press toolbar buttons, with
 * the spreadsheet opener replaced by a recorder and the printer dialog answered by a timer. Pages
 * load and PDF files are written asynchronously, so these tests wait for a result before comparing
 * it. The logic tests use FakeViewerScreen and need no browser.
 */
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/savoir_form_logic.h"
#include "shared_windows/tests/test_window_host.h"
#include "shared_windows/user_output_folder.h"

#include "core/testing/web_page_probe.h"
#include "core/values/shell_services.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::EvaluateUntil;
using quorvane::testing::SharedWindowsFixture;

namespace
{

class ReportViewer : public SharedWindowsFixture
{
protected:
    void TearDown() override
    {
        // The opener set by a test captures that test's local list by reference, so it must be
        // gone before another test runs.
        core::SetUrlOpener({});
        SharedWindowsFixture::TearDown();
    }
    QToolButton* button(SavoirForm* v, int k)
    {
        // The buttons are named by number: the enum value passed as k completes CmdToolbar.
        return v->findChild<QToolButton*>(QStringLiteral("CmdToolbar%1").arg(k));
    }
};

TEST_F(ReportViewer, APersonOpensAReportAndSendsItToTheSpreadsheet)
{
    // Team and user become folders of the output path, and the team also starts the file name.
    core::Session().CurrentTeam = QStringLiteral("ACME");
    core::Session().CurrentUserID = QStringLiteral("JDOE");
    ReportGrid grid;
    grid.width = 100;
    grid.columns = {{QStringLiteral("Name"), true, 1, 60, 0, {}, 0},
                    {QStringLiteral("City"), true, 2, 40, 0, {}, 0}};
    // The markup and the accents show whether text is escaped and encoded on its way into the
    // page.
    grid.rows = {{QStringLiteral("Émile <script>"), QStringLiteral("Québec")}};

    QString path = ReportFilePath(UserOutputFolder(report_folders::kContactsLists),
                                  QStringLiteral("Contact list"), QStringLiteral(" - all"));
    // The writers take no file argument: they add to the report opened here, so opening, writing
    // and closing must keep this order.
    ASSERT_TRUE(OpenHtmlReport(path, QStringLiteral("Contact list"), QStringLiteral("All")));
    WriteGridHtml(grid);
    WriteHtml(QStringLiteral("</tr></table>"));
    CloseHtmlReport();
    EXPECT_TRUE(
        path.contains(QStringLiteral("/ACME/JDOE/Contacts - Lists/ACME - Contact list - all.htm")));

    ShowHtmlReport(*host, path, QStringLiteral("Contact list"));
    auto* viewer = qobject_cast<SavoirForm*>(host->FindChildWindow(QStringLiteral("SavoirForm")));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Contact list"));
    // isVisibleTo asks whether the button would show if the viewer did, so the result does not
    // depend on the host being on screen.
    EXPECT_TRUE(button(viewer, SavoirFormLogic::Print)->isVisibleTo(viewer));
    EXPECT_TRUE(button(viewer, SavoirFormLogic::Excel)->isVisibleTo(viewer));
    EXPECT_EQ(button(viewer, SavoirFormLogic::Back)->toolTip(), QStringLiteral(" Previous "));

    // The page's title element holds the file's path; the cell shows the text, not a script.
    EXPECT_EQ(EvaluateUntil(viewer->browser(), QStringLiteral("document.title"), path), path);
    const QString cell = QStringLiteral("Émile <script>");
    // Index 4 counts td cells over the entire page, so a cell added ahead of the grid's Name value
    // would shift it.
    EXPECT_EQ(EvaluateUntil(viewer->browser(),
                            QStringLiteral("document.querySelectorAll('td')[4].innerText"), cell),
              cell);
    EXPECT_EQ(EvaluateUntil(viewer->browser(), QStringLiteral("document.scripts.length.toString()"),
                            QStringLiteral("0")),
              QStringLiteral("0"));

    QList<QUrl> opened;
    // Records the address instead of starting a program, and answers true as for a successful
    // opening.
    core::SetUrlOpener([&](const QUrl& url) {
        opened.append(url);
        return true;
    });
    button(viewer, SavoirFormLogic::Excel)->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().toLocalFile(), path);
    EXPECT_TRUE(texts().isEmpty());

    // A help page afterwards: the same window, without the report buttons.
    ShowWebPage(*host, QStringLiteral("Knowledge Base for Team ACME"),
                QStringLiteral("about:blank"));
    EXPECT_EQ(host->FindChildWindow(QStringLiteral("SavoirForm")), viewer);
    EXPECT_FALSE(button(viewer, SavoirFormLogic::Print)->isVisibleTo(viewer));
    EXPECT_FALSE(button(viewer, SavoirFormLogic::Excel)->isVisibleTo(viewer));
    // Back with nothing to go back to, or next without forward history, changes nothing.
    button(viewer, SavoirFormLogic::Next)->click();
    EXPECT_TRUE(texts().isEmpty());
}

// Without a printer the page shown prints to a PDF file beside it, under its name (an
// invoice's in the folder of invoices), and the message that offers the file names it; the
// viewer closed while the file is written is no crash.
TEST_F(ReportViewer, WithoutAPrinterThePagePrintsToAPdfFileBesideIt)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    core::Session().CurrentTeam = QStringLiteral("ACME");
    core::Session().CurrentUserID = QStringLiteral("JDOE");
    const QString page = UserOutputFolder(report_folders::kInvoices) +
                         QStringLiteral("ACME - Invoice F-1 - Page 1 of 1.htm");
    {
        // Leaving this block destroys the QFile, which flushes and closes the page before the
        // viewer reads it.
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><head><title>F-1</title></head><body><p>Invoice F-1</p></body></html>");
    }
    ShowHtmlReport(*host, page, QStringLiteral("Invoice F-1"));
    auto* viewer = qobject_cast<SavoirForm*>(host->FindChildWindow(QStringLiteral("SavoirForm")));
    ASSERT_TRUE(viewer);
    // Printing waits for the whole page, so that the PDF is not made from a half-loaded one.
    ASSERT_EQ(EvaluateUntil(viewer->browser(), QStringLiteral("document.readyState"),
                            QStringLiteral("complete")),
              QStringLiteral("complete"));
    // Queued before the click on Print, so that the answer is waiting when the dialog runs its
    // event loop.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("PrinterDialogForm") && w->isVisible())
                w->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    button(viewer, SavoirFormLogic::Print)->click();
    QString pdf = page;
    pdf.replace(QStringLiteral(".htm"), QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("/ACME/JDOE/Invoices/"))) << pdf.toStdString();
    EXPECT_EQ(ProgramPrinter::printer().outputFileName(), pdf);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("No printer is installed on this computer.\n"
                                                  "You can print to this PDF file:\n") +
                                   pdf});
    // Closed at once, while the engine writes the file: the file is written all the same and
    // the program goes on.
    ASSERT_TRUE(host->CloseChildWindow(viewer));
    // Deferred deletes wait for the event loop; sending them here destroys the viewer at once,
    // while the file may still be in the making.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(host->FindChildWindow(QStringLiteral("SavoirForm")));
    quorvane::testing::WaitForWrittenFile(pdf);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A PDF file begins with this mark, so an empty or foreign file fails the check.
    EXPECT_TRUE(written.readAll().startsWith("%PDF"));
}

// percent starts at -1, which no bounded value can equal, so a later 0 or 25 proves that
// showProgress was called.
class FakeViewerScreen : public SavoirScreen
{
public:
    void goBack() override {}
    void goForward() override {}
    void stopLoading() override { ++stops; }
    void reloadPage() override {}
    void printPage() override {}
    QUrl currentUrl() const override { return {}; }
    void showProgress(bool v, int p) override
    {
        visible = v;
        percent = p;
    }
    void playActionSound() override { ++sounds; }
    bool visible = true;
    int percent = -1;
    int stops = 0;
    int sounds = 0;
};

TEST(ReportViewerLogic, ProgressIsBoundedAndHiddenWithoutAMaximum)
{
    FakeViewerScreen screen;
    SavoirFormLogic logic(screen);
    // 50 of 200 is 25 percent; 300 of 200 would be 150 and is held at 100; a maximum of 0 hides
    // the bar and gives 0 instead of dividing.
    logic.ProgressChange(50, 200);
    EXPECT_TRUE(screen.visible);
    EXPECT_EQ(screen.percent, 25);
    logic.ProgressChange(300, 200);
    EXPECT_EQ(screen.percent, 100);
    logic.ProgressChange(10, 0);
    EXPECT_FALSE(screen.visible);
    EXPECT_EQ(screen.percent, 0);

    logic.CmdToolbar_Click(SavoirFormLogic::Stop);
    EXPECT_EQ(screen.stops, 1);
    EXPECT_EQ(screen.sounds, 0) << "no sound before the first activation";
    // Activation turns the sound on; the same Stop click then plays the first one.
    logic.Form_Activate();
    logic.CmdToolbar_Click(SavoirFormLogic::Stop);
    EXPECT_EQ(screen.sounds, 1);
}

TEST(ReportViewerLogic, SpreadsheetPathKeepsBlanksAndAccents)
{
    // A local file becomes a plain path with its blanks and accents unescaped; a web address
    // passes through as it is.
    EXPECT_EQ(SavoirFormLogic::SpreadsheetPath(
                  QUrl::fromLocalFile(QStringLiteral("/home/a/ACME - Liste de été.htm"))),
              QStringLiteral("/home/a/ACME - Liste de été.htm"));
    EXPECT_EQ(SavoirFormLogic::SpreadsheetPath(QUrl(QStringLiteral("https://x.example/r.htm"))),
              QStringLiteral("https://x.example/r.htm"));
}

} // namespace
