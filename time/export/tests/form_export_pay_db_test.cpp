// The export window through its real controls on a real database: a person opens it, clicks
// the first and the last day of a week, exports the payroll file, then the five desktop files,
// and answers No when asked to start the desktop database.
#include "activities/activity_tables.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "core/values/shell_services.h"
#include "followups/followup_tables.h"
#include "shared_windows/tests/test_window_host.h"
#include "time/export/form_export_pay.h"
#include "time/export/time_export.h"
#include "time/tests/time_database_fixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace quorvane::timesheets
{
namespace
{

// One message as the handler received it, with the window's state at that moment; the state has to
// be taken then, because the button and the cursor are back to normal once the export returns. The
// defaults describe an idle window and stand when no window is open.
struct Asked {
    core::MessageRequest request;
    bool exportEnabled = true;
    bool hourglass = false;
};

// Opens the real window in a test host and records messages and opened addresses instead of
// showing them, so that no test waits for a person.
class ExportWindow : public test_support::TimeDatabase
{
protected:
    void SetUp() override
    {
        // Both registrations come ahead of ensureSchema, since the export reads tables of these
        // modules too.
        activities::RegisterActivityTables(core::Schema::instance());
        followups::RegisterFollowUpTables(core::Schema::instance());
        test_support::TimeDatabase::SetUp();
        ASSERT_TRUE(db->probe().ensureSchema());
        // The export's folders are taken from the program folder, so the files land in the
        // temporary directory.
        core::SetProgramFolder(folder.path());
        core::Session().UiLanguage = QStringLiteral("FRENCH");
        core::Session().UserPermissions = core::PadPermissions(QStringLiteral("0000000000"));
        core::Session().TeamEmployerNumber = QStringLiteral("555");
        // ShowChildWindow finds the window by this name and builds it through the factory.
        core::Windows().add(QString::fromLatin1(FormExportPay::kWindowName),
                            [](core::WindowHost& h) -> QWidget* { return new FormExportPay(h); });
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // Answers No to a Yes/No question and Ok to anything else, so finishExport never goes on
        // to open the database.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            Asked a{r};
            if (window) {
                a.exportEnabled = window->cmdExportPay->isEnabled();
                a.hourglass = QGuiApplication::overrideCursor() != nullptr;
            }
            asked.append(a);
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::No : core::MsgAnswer::Ok;
        });
        core::SetUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    // The order matters: window is cleared first so that the message handler cannot follow a
    // pointer to a destroyed window, and only then does the host go.
    void TearDown() override
    {
        window = nullptr;
        host.reset();
        // No event loop is running here, so objects waiting in deleteLater have to be deleted
        // explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty factory and an empty opener replace the ones set above; the opener captured
        // this fixture, which ends with the test.
        core::Windows().add(QString::fromLatin1(FormExportPay::kWindowName), {});
        core::SetUrlOpener({});
        test_support::TimeDatabase::TearDown();
    }

    // A failed statement marks the test as failed, but ASSERT_TRUE returns from this helper alone
    // and the calling test goes on.
    void exec(const char* sql, const QList<core::FieldValue>& params = {})
    {
        ASSERT_TRUE(db->probe().exec(QString::fromUtf8(sql), params))
            << db->probe().lastError().toStdString();
    }

    // Clicks the day on the calendar's grid, in the month that the calendar shows.
    static void clickDay(QCalendarWidget* calendar, const QDate& day)
    {
        // Turns to the month of the day first, because the search below looks at the shown page
        // alone.
        calendar->setCurrentPage(day.year(), day.month());
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_TRUE(view);
        QAbstractItemModel* model = view->model();
        // The headers (week days, week numbers) take the first row and column of the grid.
        const int firstRow =
            calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
        // Week numbers are numbers too: with their column included, week 1 would be taken for the
        // first of the month.
        const int firstColumn =
            calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        // The grid also shows days of the months before and after, so each cell reading 1 flips
        // this flag. For 7 January 2024, the 31 of December comes while it is false, the 1 turns
        // it on and the next 7 matches; February's 1 would turn it off again.
        bool inMonth = false;
        for (int row = firstRow; row < model->rowCount(); ++row) {
            for (int column = firstColumn; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                bool number = false;
                const int shown = model->data(index).toInt(&number);
                if (!number)
                    continue;
                if (shown == 1)
                    inMonth = !inMonth;
                if (inMonth && shown == day.day()) {
                    // visualRect is in viewport coordinates, so the click goes to the viewport. A
                    // real click is needed because the window listens to clicked, which a date set
                    // by code does not emit.
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(index).center());
                    return;
                }
            }
        }
        // Reached when no cell matched; the failure is recorded and the test continues.
        ADD_FAILURE() << "no cell for " << day.toString().toStdString();
    }

    // The marker keeps a file that cannot be opened apart from an empty one.
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    // Null until a test opens the window; the handler checks it before reading the button.
    FormExportPay* window = nullptr;
    QList<Asked> asked;
    QList<QUrl> opened;
};

// Goes through both formats in one window, so it also shows that the button works again after the
// first export.
TEST_F(ExportWindow, APersonExportsTheWeeksPayrollThenTheDesktopFilesAndDeclinesTheDatabase)
{
    exec("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
         "EmployeeNumber, Actif) VALUES ('ACME', 'ANN', ?, 'Zoé', 'O''Neil', '042', 1)",
         {person("ANN")});
    // The quotes test the doubling of quotes in the CSV, and the Polish letters its one-byte
    // encoding.
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupType, GroupName, IsGrouping) "
         "VALUES ('ACME', 'P100', 'Projet', 'Café \"Łódź\"', 0)");
    // One entry on each side of both borders of the period. All four carry the same PeriodStart,
    // so the days outside can be left out by their own date alone.
    for (const char* day : {"2024-01-06", "2024-01-07", "2024-01-13", "2024-01-14"})
        exec("INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
             "ActivityDateTime, ActivityNumber, ActivityName, ActivityDuration, ActivityMinutes, "
             "Overtime, OvertimeRate, ScheduledTime, AgendaItem, Deleted) "
             "VALUES ('ACME', ?, '2024-01-07', ?, ?, 'P100', 'Café \"Łódź\"', 7.5, 450, 0, 1, "
             "0, 0, 0)",
             {person("ANN"), QString::fromLatin1(day), QString::fromLatin1(day) + " 09:00:00"});
    // An empty file is enough, since finishExport checks just that it exists. The folder is made
    // first because QFile creates none.
    QDir().mkpath(TimeExport::AccessFolder());
    QFile database(TimeExport::AccessFolder() + QStringLiteral("QuorvaneTimeData.mdb"));
    ASSERT_TRUE(database.open(QIODevice::WriteOnly));
    database.close();

    window = qobject_cast<FormExportPay*>(
        host->ShowChildWindow(QString::fromLatin1(FormExportPay::kWindowName)));
    ASSERT_TRUE(window);
    // Lets pending window events run before the texts and the proposed period are checked.
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Exporter les données de Temps"));
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("ExportPay"));
    EXPECT_EQ(window->ComboExportFormat->currentIndex(), 0);
    EXPECT_EQ(window->ComboExportFormat->itemText(1), QStringLiteral("Paye Ceridian Insync"));
    const ExportPeriod proposed = DefaultExportPeriod(QDate::currentDate());
    EXPECT_EQ(window->txtStartDate->text(), proposed.start.toString(Qt::ISODate));
    EXPECT_EQ(window->txtEndDate->text(), proposed.end.toString(Qt::ISODate));

    clickDay(window->CalendarStart, QDate(2024, 1, 7));
    EXPECT_EQ(window->txtStartDate->text(), QStringLiteral("2024-01-07"));
    // The end still shows the proposed day: a click on one calendar leaves the other side alone.
    EXPECT_EQ(window->txtEndDate->text(), proposed.end.toString(Qt::ISODate));
    clickDay(window->CalendarEnd, QDate(2024, 1, 13));
    EXPECT_EQ(window->txtEndDate->text(), QStringLiteral("2024-01-13"));
    EXPECT_EQ(window->txtStartDate->text(), QStringLiteral("2024-01-07"));

    window->ComboExportFormat->setCurrentIndex(1);
    // The click runs the whole export before it returns, so the file can be read straight away.
    QTest::mouseClick(window->cmdExportPay, Qt::LeftButton);
    // Serves to find the payroll folder and writes nothing, so an empty period will do.
    TimeExport paths(core::Session(), {});
    // Two entries on the period's first and last days; those of the days around it stay out.
    EXPECT_EQ(fileBytes(paths.PayrollFolder() + "InsyncPayImport.imp"),
              QByteArray("\"555\",\"COSTING\",\"042\",\"REG\",\"R\",15.00\r\n"));
    // The payroll format ends without a question when its file was written. The text after << is
    // evaluated on failure alone, so first() is never called on an empty list.
    EXPECT_TRUE(asked.isEmpty()) << asked.first().request.text.toStdString();
    // The payroll format must not run the desktop writers.
    EXPECT_FALSE(QFileInfo::exists(TimeExport::AccessFolder() + "Tasks.csv"));

    window->ComboExportFormat->setCurrentIndex(0);
    QTest::mouseClick(window->cmdExportPay, Qt::LeftButton);
    for (const char* name :
         {"Tasks.csv", "TimeWorked.csv", "TimeSheets.csv", "QuorMembers.csv", "FollowUps.csv"})
        EXPECT_TRUE(QFileInfo::exists(TimeExport::AccessFolder() + QString::fromLatin1(name)))
            << name;
    const QList<QByteArray> worked =
        fileBytes(TimeExport::AccessFolder() + "TimeWorked.csv").split('\n');
    ASSERT_EQ(worked.size(), 4); // header, two entries, the empty rest after the last CR LF
    // é and ó have a place in the one-byte encoding, while Ł and ź become question marks. The
    // literal is split after \xF3 because the d that follows is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_TRUE(worked[1].contains("\"Caf\xE9 \"\"?\xF3"
                                   "d?\"\"\""));
    EXPECT_TRUE(
        fileBytes(TimeExport::AccessFolder() + "Tasks.csv").contains("\"P100\",\"Projet\""));

    // With no failed file there is no warning, so the offer to start the database is the only
    // message of both exports.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].request.text,
              QStringLiteral(
                  "Voulez-vous démarrer votre base de données Access pour la Gestion du Temps?"));
    EXPECT_EQ(asked[0].request.icon, core::MsgIcon::Information);
    EXPECT_EQ(asked[0].request.buttons, core::MsgButtons::YesNo);
    // Asked under the normal pointer, while a second export cannot start yet.
    EXPECT_FALSE(asked[0].hourglass);
    EXPECT_FALSE(asked[0].exportEnabled);
    // The answer was No, so nothing may have reached the opener.
    EXPECT_TRUE(opened.isEmpty());
    // Both guards of cmdExportPay_Click have ended by now: the button is enabled and no override
    // cursor is left.
    EXPECT_TRUE(window->cmdExportPay->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Two of the five files cannot be written, the second and the last, so a writer that stopped at
// the first failure would leave later files missing.
TEST_F(ExportWindow, AnUnwritableFileIsNamedOnceAndTheOtherWritersStillRun)
{
    exec("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber) VALUES ('ACME', 'ANN', ?)",
         {person("ANN")});
    // A folder where the file should be: the file cannot replace it.
    ASSERT_TRUE(QDir().mkpath(TimeExport::AccessFolder() + "TimeWorked.csv"));
    ASSERT_TRUE(QDir().mkpath(TimeExport::AccessFolder() + "FollowUps.csv"));
    window = qobject_cast<FormExportPay*>(
        host->ShowChildWindow(QString::fromLatin1(FormExportPay::kWindowName)));
    ASSERT_TRUE(window);
    // The format is still the first entry and the period the default one, as the window opened.
    QTest::mouseClick(window->cmdExportPay, Qt::LeftButton);
    // isFile rather than exists, because a folder of that name would satisfy exists.
    for (const char* name : {"Tasks.csv", "TimeSheets.csv", "QuorMembers.csv"})
        EXPECT_TRUE(QFileInfo(TimeExport::AccessFolder() + QString::fromLatin1(name)).isFile())
            << name;
    // One warning for both files. No database file was made in this test, so no question follows.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].request.icon, core::MsgIcon::Warning);
    // The paths stand one to a line, in the order in which the writers ran.
    EXPECT_EQ(asked[0].request.text,
              QStringLiteral("Ces fichiers n'ont pas été écrits; leur version précédente est "
                             "gardée :\n") +
                  TimeExport::AccessFolder() + "TimeWorked.csv\n" + TimeExport::AccessFolder() +
                  "FollowUps.csv");
}

} // namespace
} // namespace quorvane::timesheets
