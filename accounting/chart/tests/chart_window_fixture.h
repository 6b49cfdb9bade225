// The chart of accounts window offscreen over a fresh team, with the clicks, typing and reads
// of a person using it.
#pragma once

#include "accounting/accounting_module.h"
#include "accounting/chart/postes_gl_form.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QDirIterator>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

// Puts the chart of accounts window over a fresh database and lends tests the actions of its user.
// SetUp logs BOSS in to this team and makes the window host; a test then adds accounts, calls
// open() and works on the form it returns. Accounts go in before open(), so that the window's
// first read finds them. The click helpers let pending events run before they return, so a check
// made next sees the window's reaction. Stored rows are read through the database probe rather
// than through the form.
inline constexpr char kChartTeam[] = "ACME";

class ChartWindow : public WindowFixture
{
protected:
    // The modules are registered before the database and the login, and the host comes last. A
    // failed login returns from here with no host, and GoogleTest then skips the test body but
    // still runs TearDown.
    void SetUp() override
    {
        WindowFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<TestDatabase>();
        SessionBuilder b(*db);
        ASSERT_TRUE(b.team(kChartTeam).user("BOSS").logIn()) << b.error().toStdString();
        host = std::make_unique<TestWindowHost>();
    }
    void TearDown() override
    {
        // The windows go first, while the session and the database they use still exist. Qt
        // deletes some objects later, so the pending deletions are forced through before the
        // connections are closed and the database is dropped.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // The defaults describe a current expense account, so a test names just the fields that matter
    // to it. Types and codes are given in their stored French form, and cap holds the rate when
    // the code is a tax one.
    struct Account {
        const char* number;
        const char* name;
        const char* type = "Dépense";
        const char* code = "";
        const char* cap = "";
        const char* car = "";
        int obsolete = 0;
        const char* team = kChartTeam;
    };
    void add(const Account& a)
    {
        // The row is written directly, past the rules of Add. A failure ends this helper but not
        // the test that called it.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, "
                           "GL_CAP, GL_CAR, Obsolete) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(a.team), QString::fromUtf8(a.number), QString::fromUtf8(a.name),
             QString::fromUtf8(a.type), QString::fromUtf8(a.code), QString::fromUtf8(a.cap),
             QString::fromUtf8(a.car), qint64(a.obsolete)}))
            << db->probe().lastError().toStdString();
    }
    // The usual chart: a payable control account, an expense and a bank.
    void addChart()
    {
        // The numbers go in out of order, so a list reading 1000, 2100, 5000 shows that the window
        // sorted them.
        add({.number = "2100", .name = "Fournisseurs", .type = "Passif", .code = "CAP"});
        add({.number = "5000", .name = "Loyer", .cap = "2100"});
        add({.number = "1000", .name = "Banque Nationale", .type = "Actif", .code = "Banque"});
    }
    QString stored(const QString& number, const char* column, const char* team = kChartTeam)
    {
        // A column name cannot be a bound parameter, so it is put into the text, while the team
        // and the number are bound. Numbers come back as text: an Obsolete of 0 reads "0".
        return db->probe()
            .value(QStringLiteral("SELECT %1 FROM PostesGL WHERE NoOrganisme = ? AND PosteGL = ?")
                       .arg(QLatin1String(column)),
                   {QString::fromUtf8(team), number})
            .toText();
    }
    // Counts the rows of every team, not just those of kChartTeam.
    qint64 accounts() { return db->probe().count("PostesGL"); }

    accounting::PostesGLForm* open()
    {
        auto* w = qobject_cast<accounting::PostesGLForm*>(host->ShowChildWindow("PostesGLForm"));
        // A fatal assertion cannot be used in a function that returns a value, so a missing window
        // gives null and the caller asserts on it.
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    // The list's numbers in the order shown.
    static QStringList listed(accounting::PostesGLForm* w)
    {
        QStringList out;
        auto* m = w->gridPosteGL->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }
    static void clickRow(accounting::PostesGLForm* w, const QString& number)
    {
        // A number that is not listed gives -1 and stops here, before any click is sent.
        const int row = int(listed(w).indexOf(number));
        ASSERT_GE(row, 0) << number.toStdString();
        QTableView* g = w->gridPosteGL;
        const QRect cell = g->visualRect(g->model()->index(row, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        processEvents();
    }
    // The last report file found under the program folder; empty when none was written.
    QString lastReport() const
    {
        QString found;
        QDirIterator it(programFolder(), {QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        // The iterator's order does not follow time, so the result is certain just while a single
        // report exists.
        while (it.hasNext())
            found = it.next();
        return found;
    }
    static void clickHeading(accounting::PostesGLForm* w, int column)
    {
        QHeaderView* h = w->gridPosteGL->horizontalHeader();
        // The middle of the section keeps the click off the edges, where a press would resize the
        // column. A section at 200 that is 80 wide is clicked at 240.
        const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
        processEvents();
    }
    static void press(QPushButton* b)
    {
        // Fails for a button hidden by the Add and Save switch or lying on a tab that is not
        // current, which a person could not press.
        ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        processEvents();
    }
    static void retype(QLineEdit* e, const QString& text)
    {
        // Real keys are sent because setText does not raise Qt's textEdited signal. The focus
        // stays in the box, so whatever runs on leaving it has not run yet.
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // A widget that was never marked has no such property, which reads as false.
    static bool red(QWidget* w) { return w->property("ChangedMark").toBool(); }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TestWindowHost> host;
};

} // namespace quorvane::testing
