// Not a timing: the memory the contact window takes to show a whole list of 100,000 contacts.
// The window opens offscreen in a bare frame, lists the type, and a person holds Ctrl+End in
// the grid until the last row shows; the process's anonymous memory and resident size are read
// before the list and after it. The same list read into a bare grid model in a process of its
// own gives what the rows alone cost. Without QUORVANE_TEST_ENGINE it runs on both engines. The
// other teams' contacts of the search benchmark are left out: the grid never holds them.
#include "contacts/contacts_module.h"
#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/search/contact_search.h"
#include "contacts/search/contact_search_texts.h"
#include "contacts/window/contacts_form.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/recordset_model.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/tests/test_window_host.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/process_memory.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kContacts = 100000;

struct Memory {
    double anonymous = bench::AnonymousMb();
    double resident = bench::ResidentMb();
};

// The most resident memory a command of the list side took beyond what the window held before.
void CommandPeak(QWidget* form, const char* button, const char* what)
{
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(button));
    if (!b || !b->isVisible())
        qFatal("no %s button", button);
    QApplication::processEvents();
    const Memory before;
    bench::ResetPeakResident();
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    const double peak = bench::PeakResidentMb();
    const Memory after;
    std::printf("%s of the whole list: %.1f MB more resident at its peak (%.1f MB before); %.1f MB "
                "more anonymous memory once it ended\n",
                what, peak - before.resident, before.resident, after.anonymous - before.anonymous);
    std::fflush(stdout);
}

// The team's contacts: by default the rows of the contact search benchmark's team (the list its
// grid model is measured on), with --full-rows every text column of the grid filled as well.
void LayOut(TestDatabase& db)
{
    const bool full = QCoreApplication::arguments().contains(QStringLiteral("--full-rows"));
    const QString series = bench::NumberSeries(CurrentEngine() == TestEngine::Postgres);
    const QString insert =
        full ? QStringLiteral(
                   "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, Sexe, "
                   "FirstName, ContactName, AddressA, AddressB, AddressC, State, Postal_Code, "
                   "Country, Phone, Fax, ContactPerson, ContactReferenceNo, Email, Groupe, "
                   "Langue, WebSite, Date1, YesNo1, Dollar1, Inactive, Obsolete) SELECT 'ACME', "
                   "'Client', 'CL' || CAST(n AS TEXT), 'ACME Client CL' || CAST(n AS TEXT), 'M', "
                   "'First ' || CAST(n % 811 AS TEXT), 'Name ' || CAST(n % 5003 AS TEXT), "
                   "CAST(n AS TEXT) || ' Main Street', 'Suite ' || CAST(n % 300 AS TEXT), "
                   "'Montreal', 'QC', 'H2X 1Y4', 'Canada', '514-555-0000', '514-555-0001', "
                   "'Office', 'REF' || CAST(n AS TEXT), 'contact' || CAST(n AS TEXT) || "
                   "'@example.org', ' CLIENT VIP ', 'F', 'www.example.org', '2024-05-01', 1, "
                   "12.5, 0, 0 FROM (%1) AS g")
                   .arg(series)
             : QStringLiteral(
                   "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                   "ContactName, FirstName, AddressA, Postal_Code, Phone, Email, Groupe, "
                   "Inactive, Obsolete, Dollar1) SELECT 'ACME', 'Client', 'CL' || CAST(n * 10 AS "
                   "TEXT), 'C' || CAST(n * 10 AS TEXT), 'Name ' || CAST(n * 10 % 5003 AS TEXT), "
                   "'First', CAST(n * 10 AS TEXT) || ' Main Street', 'H2X 1Y4', '514-555-0000', "
                   "'x@example.org', CASE WHEN n % 20 = 0 THEN ' GOLF VIP ' ELSE ' TENNIS ' END, "
                   "0, 0, 12.5 FROM (%1) AS g")
                   .arg(series);
    constexpr int kSlice = 50000;
    for (int first = 1; first <= kContacts; first += kSlice) {
        if (!db.probe().exec(insert, {first, first + kSlice - 1}))
            qFatal("rows not laid out: %s", qPrintable(db.probe().lastError()));
    }
}

bool LogIn(TestDatabase& db)
{
    QString rights = WithRightsChar(NewTeamAdministratorRights(), 10, 127);
    return SessionBuilder(db)
        .team(QStringLiteral("ACME"))
        .user(QStringLiteral("JDOE"))
        .rights(rights)
        .logIn();
}

struct QuietScreen : contacts::ContactSearchScreen {
    void setWindowCaption(const QString&) override {}
    void showNumber(const QString&) override {}
    void leaveKeywordMode() override {}
    void layOutGrid() override {}
};

// The rows alone: the grid's model, with the window's columns, reading the same whole list.
int ModelAlone()
{
    TestDatabase db;
    if (!LogIn(db))
        qFatal("no session");
    LayOut(db);
    SessionState& s = Session();
    s.CurrentWindowName = QStringLiteral("Contacts");
    QuietScreen screen;
    contacts::ContactGridLayout layout(s);
    RecordsetModel model(s);
    contacts::ContactSearch search(s, layout, model, screen);
    search.prepareModel();
    const Memory before;
    contacts::ContactSearchBar bar;
    bar.typeText = s.ContactTypeNames[10];
    bar.typeEntries = {QLatin1Char(' ') + s.ContactTypeNames[10]};
    search.ChercherContacts(bar);
    while (model.canFetchMore())
        model.fetchMore();
    const Memory after;
    const Recordset& rows = model.row(0).recordset();
    std::printf("grid model alone holding all %d listed rows: %.1f MB more anonymous memory, "
                "resident %.1f MB -> %.1f MB; the rows' store %.1f MB (%.1f MB of text, %zu "
                "eight-byte values, %zu others)\n",
                model.rowCount(), after.anonymous - before.anonymous, before.resident,
                after.resident, rows.valueBytes() / 1048576.0, rows.textBytes() / 1048576.0,
                rows.packed().wideCount, rows.packed().others ? rows.packed().others->size() : 0);
    std::fflush(stdout);
    return model.rowCount() == kContacts ? 0 : 1;
}

int Window()
{
    TestDatabase db;
    if (!LogIn(db))
        qFatal("no session");
    LayOut(db);
    quorvane::testing::TestWindowHost host;
    auto* form = qobject_cast<contacts::ContactsForm*>(host.ShowChildWindow("ContactsForm"));
    if (!form)
        qFatal("no contact window");
    form->activate();
    QApplication::processEvents();
    const Memory before;
    auto* types = form->findChild<QComboBox*>(QStringLiteral("ComboContactType"));
    const int type = types->findText(QLatin1Char(' ') + Session().ContactTypeNames[10]);
    if (type < 0)
        qFatal("no type to list");
    form->ComboContactType_Click(type);
    auto* grid = form->findChild<QTableView*>(QStringLiteral("gridContacts"));
    auto* model = grid->model();
    grid->setFocus();
    // Ctrl+End held: each press reads the next page, until the last contact shows.
    int presses = 0;
    while (model->canFetchMore(QModelIndex()) && presses < kContacts) {
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
        ++presses;
    }
    grid->viewport()->repaint();
    QApplication::processEvents();
    const Memory after;
    std::printf("contact window showing all %d listed rows (%d presses of Ctrl+End): %.1f MB more "
                "anonymous memory (%.1f MB before, %.1f MB after), resident %.1f MB -> %.1f MB\n",
                model->rowCount(), presses, after.anonymous - before.anonymous, before.anonymous,
                after.anonymous, before.resident, after.resident);
    std::fflush(stdout);
    // The whole-list commands read every row again, past the grid. The printed list is written
    // and not shown: the web engine's viewer is no part of what is measured.
    form->findChild<contacts::ContactListPanel*>()->host = nullptr;
    CommandPeak(form, "cmdPrintContactList", "the printed list");
    CommandPeak(form, "cmdExport", "the export");
    return model->rowCount() == kContacts ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    ResetSession();
    ModuleRegistry registry{Schema::instance(), Windows()};
    shared_windows::RegisterModule(registry);
    contacts::RegisterModule(registry);
    // Yes to the export of the whole list, no to its follow-ups (that module is not here).
    SetMessageHandler([](const MessageRequest& r) {
        if (r.text == contacts::ContactSearchTextIn(contacts::SearchText::ExportFollowUpsToo))
            return MsgAnswer::No;
        if (r.buttons == MsgButtons::YesNo)
            return MsgAnswer::Yes;
        std::printf("message: %s\n", qPrintable(r.text));
        return MsgAnswer::Ok;
    });
    if (app.arguments().contains(QStringLiteral("--model-alone")))
        return ModelAlone();
    // The model alone in a process of its own, so that neither measure finds the other's heap.
    QProcess alone;
    alone.setProcessChannelMode(QProcess::ForwardedChannels);
    alone.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)
                                                             << QStringLiteral("--model-alone"));
    alone.waitForFinished(-1);
    const int window = Window();
    return alone.exitCode() != 0 ? alone.exitCode() : window;
}
