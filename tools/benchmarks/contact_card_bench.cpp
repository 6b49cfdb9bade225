// Opening a contact on the card and saving one changed field, among 100,000 contacts of the
// team, through the whole data road. Without QUORVANE_TEST_ENGINE it runs on both engines and
// prints their ratio. Each operation should be one request; the bench counts them.
#include "contacts/card/contact_store.h"
#include "contacts/card/contacts_form_logic.h"
#include "contacts/contact_tables.h"
#include "core/data/data_server.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include "tools/benchmarks/benchmark_figures.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace quorvane;
using namespace quorvane::contacts;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kContacts = 100000;

// Counts the requests that reach the data access.
class CountingServer : public core::DataServer
{
public:
    explicit CountingServer(std::shared_ptr<core::DataServer> inner) : inner_(std::move(inner)) {}
    int ExecuteSQL(const QString& s, int& e, const QString& c, QString& d) override
    {
        ++calls;
        return inner_->ExecuteSQL(s, e, c, d);
    }
    QString GetNextTransactionNumber(const QString& s, int& e, const QString& c,
                                     QString& d) override
    {
        ++calls;
        return inner_->GetNextTransactionNumber(s, e, c, d);
    }
    std::optional<core::Recordset> ReturnRs(const QString& s, int& e, const QString& c,
                                            QString& d) override
    {
        ++calls;
        return inner_->ReturnRs(s, e, c, d);
    }
    std::optional<core::Recordset> ExecSQLReturnRs(const QString& a, const QString& b, int& e,
                                                   const QString& c, QString& d) override
    {
        ++calls;
        return inner_->ExecSQLReturnRs(a, b, e, c, d);
    }
    // Not counted, as it asks about the last command and sends none.
    bool LastCommandCommitted() const override { return inner_->LastCommandCommitted(); }
    QDateTime ReturnTwoRs(const QString& a, const QString& b, std::optional<core::Recordset>& r1,
                          std::optional<core::Recordset>& r2, int& e, const QString& c,
                          QString& d) override
    {
        // Counted once although it fills two recordsets: the figure is calls, not statements.
        ++calls;
        return inner_->ReturnTwoRs(a, b, r1, r2, e, c, d);
    }
    // Never reset; the benchmarks take the difference between two readings, which keeps the
    // requests of the set-up out.
    long calls = 0;

private:
    std::shared_ptr<core::DataServer> inner_;
};

// Takes the place of the window, so that the times cover the logic and the data without any
// drawing. A question for a new number gets an empty answer at once.
class QuietScreen : public ContactsScreen
{
public:
    void showText(const QString&, const QString&) override {}
    void showColour(const QString&, FieldColour) override {}
    void showChecked(const QString&, bool) override {}
    void showSex(int, Sex) override {}
    void showSexColours(int, bool) override {}
    void showPersonLayout(int, bool) override {}
    void setListItems(const QString&, const QStringList&) override {}
    void setControlVisible(const QString&, bool) override {}
    void setControlEnabled(const QString&, bool) override {}
    void setControlLocked(const QString&, bool) override {}
    void setControlCaption(const QString&, const QString&) override {}
    void setWindowCaption(const QString&) override {}
    void setTypeList(const QStringList&) override {}
    void selectType(int) override {}
    void showCardFrame() override {}
    void showContactList() override {}
    void focusControl(const QString&) override {}
    void letEventsRun() override {}
    void setBusy(bool) override {}
    QString askNewNumber(const NewNumberRequest&) override { return {}; }
    void closeWindow() override {}
};

// Shared through globals because a benchmark function receives nothing but its state. The two
// plain pointers own nothing: main keeps the database and the counter alive while the benchmarks
// run. The logic is built on the store and the screen, so it has to go before them.
TestDatabase* database = nullptr;
CountingServer* counter = nullptr;
std::unique_ptr<ContactStore> store;
std::unique_ptr<QuietScreen> screen;
std::unique_ptr<ContactsFormLogic> logic;

void fill()
{
    core::DatabaseProbe& probe = database->probe();
    // The ContactNumber built here, such as 'ACME Fournisseur FS7', must match the text openNext
    // puts together, or no contact is found. No phone is filled in, which leaves that field free
    // for the save benchmark.
    const QString select = QStringLiteral(
        "SELECT 'ACME', 'Fournisseur', 'FS' || CAST(n AS TEXT), "
        "'ACME Fournisseur FS' || CAST(n AS TEXT), 'Fournisseur numéro ' || CAST(n AS TEXT), "
        "CAST(n AS TEXT) || ' rue Principale', 'Montréal', 'QC', 'H2X 1K4', 'N/A', 'Français', "
        "'CAD', 'Net 30', 'UPS', 0, 1");
    const QString insert = QStringLiteral(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
        "AddressA, AddressB, State, Postal_Code, Sexe, Langue, Currency, PaymentTerms, ShippedVia, "
        "Inactive, AdressesIdentiques) ");
    QString sql;
    // Both forms yield n from 1 to kContacts. The recursive one stands in front of the INSERT, and
    // its last step is taken from n = 99999, giving 100000.
    if (database->engine() == TestEngine::Postgres)
        sql = insert + select + QStringLiteral(" FROM generate_series(1, %1) AS n").arg(kContacts);
    else
        sql = QStringLiteral(
                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) ")
                  .arg(kContacts) +
              insert + select + QStringLiteral(" FROM s");
    if (!probe.exec(sql))
        qFatal("cannot fill the contacts: %s", qPrintable(probe.lastError()));
    probe.exec(QStringLiteral("ANALYZE"));
}

// Kept outside the benchmarks, which the library may call several times with growing iteration
// counts, so that each call goes on from the last contact opened.
int number = 0;

void openNext()
{
    // Runs from 1 to 100000 and round again: 0 gives 1, 99999 gives 100000, and 100000 gives 1. A
    // contact therefore comes back only after all the others have been opened.
    number = number % kContacts + 1;
    // The click takes no argument; the contact to open is handed over in this field, which has to
    // be set first.
    logic->TxtContactNumber = QStringLiteral("ACME Fournisseur FS%1").arg(number);
    logic->CmdShowDetails_Click();
}

void BM_OpenContact(benchmark::State& state)
{
    long calls = 0;
    for (auto _ : state) {
        const long before = counter->calls;
        openNext();
        calls += counter->calls - before;
        // A row ID of 0 is taken as no contact on the card; the run is then reported as an error
        // instead of a fast time.
        if (logic->ContactRowID == 0)
            state.SkipWithError("the contact was not found");
    }
    // An average per iteration: 500 opens with 500 requests show as 1, and anything above 1 means
    // extra round trips.
    state.counters["requests"] = double(calls) / double(state.iterations());
}

void BM_SaveOneField(benchmark::State& state)
{
    long calls = 0;
    int n = 0;
    for (auto _ : state) {
        // A save needs a freshly opened card, but the opening is no part of its cost: the clock
        // stands still meanwhile, and the count is read only afterwards.
        state.PauseTiming();
        openNext();
        state.ResumeTiming();
        const long before = counter->calls;
        // The growing suffix gives each iteration of a run its own text, '514-555-1' and then
        // '514-555-2', so there is a changed field to save.
        logic->fieldChanged(QStringLiteral("txtPhone(0)"), QStringLiteral("514-555-%1").arg(++n));
        if (logic->cmdSave_Click() != SaveOutcome::Saved)
            state.SkipWithError("the save failed");
        calls += counter->calls - before;
    }
    state.counters["requests"] = double(calls) / double(state.iterations());
}

// Registered before main starts, but run only by RunSpecifiedBenchmarks, when the globals they use
// have been set.
BENCHMARK(BM_OpenContact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveOneField)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    core::ResetSession();
    RegisterContactTables(core::Schema::instance());
    TestDatabase db;
    database = &db;
    core::SessionState& s = core::Session();
    if (!quorvane::testing::SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BENCH"))
             .rights(core::WithRightsChar(core::NewTeamAdministratorRights(), 11, 127))
             .logIn())
        qFatal("cannot log in");
    fill();
    // Done after the fill and before the store is built on this session, so that the card's
    // requests pass through the counter.
    auto counting = std::make_shared<CountingServer>(s.dataServer);
    counter = counting.get();
    s.dataServer = counting;
    store = std::make_unique<ContactStore>(s);
    screen = std::make_unique<QuietScreen>();
    logic = std::make_unique<ContactsFormLogic>(s, *store, *screen);
    // The form is loaded and activated before the first open, outside the timing, as a user's
    // window would be.
    logic->Form_Load({}, true);
    logic->Form_Activate();
    // The first open of a commercial type fills its three pick lists once per window.
    openNext();
    std::printf("engine: %s, contacts of the team: %d\n", quorvane::testing::EngineName(),
                kContacts);
    quorvane::bench::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Taken down in reverse order of use: the logic, the store it works on, then the session's
    // share of the server. The session outlives this function while the database is local to it,
    // so nothing here may be left for the globals' own destruction. The last share of the counter
    // goes with the local pointer, which is destroyed before the database because it was declared
    // later.
    logic.reset();
    store.reset();
    s.dataServer.reset();
    return 0;
}
