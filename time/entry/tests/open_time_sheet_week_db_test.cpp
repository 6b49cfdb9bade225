// The entry function other windows open a person's week with: the time-sheet window shown
// through the host on that person's week, its schedule lines on request, and the people the
// user may not see refused by the window itself.
#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "shared_windows/tests/test_window_host.h"
#include "time/entry/ges_temps_form.h"
#include "time/tests/week_scenario_database.h"
#include "time/time_module.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace quorvane;
using namespace quorvane::timesheets;

namespace
{

// Each test runs the entry function against a fresh host window, with the module registered anew
// and taken out again afterwards, so no registration carries over to the next test.
class OpenWeek : public test_support::WeekScenarioDatabase
{
protected:
    void SetUp() override
    {
        WeekScenarioDatabase::SetUp();
        // The registry is a local that ends with this method. What RegisterModule records must
        // outlive it in core::Windows() and core::Entries(), because the tests look there later.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        RegisterModule(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The host goes first, while the database and the registrations its windows may still use
        // are in place. The base class is torn down last.
        host.reset();
        // Objects released through deleteLater would otherwise wait for an event loop; this
        // deletes them now, before the base class is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::Windows().add(QString::fromLatin1(GesTempsForm::kWindowName), {});
        core::Entries().add(QStringLiteral("OpenTimeSheetWeek"), {});
        WeekScenarioDatabase::TearDown();
    }
    QVariant openWeek(const QString& person, const QString& date, bool schedule = false)
    {
        return core::Entries().call(QStringLiteral("OpenTimeSheetWeek"), *host,
                                    {{QStringLiteral("EmployeeID"), person},
                                     {QStringLiteral("Date"), date},
                                     {QStringLiteral("ShowSchedule"), schedule}});
    }
    // Null when the host holds no window of that name, which is how a test sees that nothing was
    // opened.
    GesTempsForm* sheet() const
    {
        return qobject_cast<GesTempsForm*>(
            host->FindChildWindow(QString::fromLatin1(GesTempsForm::kWindowName)));
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(OpenWeek, AReviewerLandsOnThePersonsWeekWithItsSchedule)
{
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    ASSERT_TRUE(core::Entries().has(QStringLiteral("OpenTimeSheetWeek")));
    EXPECT_EQ(openWeek(person("ANN"), "2026-06-17", true), QVariant(true));
    GesTempsForm* w = sheet();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->LblSelectedDate->text(), "2026-06-17");
    EXPECT_TRUE(w->ComboEmployeeName->currentText().contains(QStringLiteral("Ann")));
    EXPECT_TRUE(w->CheckMontrerCedule->isChecked());
}

TEST_F(OpenWeek, ADateThatIsNotADayOpensNothing)
{
    actAs("BOB", "Bob Lévesque", core::PadPermissions("11010"));
    // A day the calendar lacks, a text too short, another order of day and year, and no text at
    // all: each must give false rather than open some other week.
    for (const char* bad : {"2006-02-30", "0230", "31/12/2006", ""})
        EXPECT_EQ(openWeek(person("ANN"), QString::fromLatin1(bad)), QVariant(false)) << bad;
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(OpenWeek, APersonTheUserMayNotSeeIsRefusedByTheWindow)
{
    actAs("ANN", "Ann O'Neil", core::WithRightsChar(core::PadPermissions("11000"), 8, 4));
    messages.clear();
    EXPECT_EQ(openWeek(person("BOB"), "2026-06-17"), QVariant(false));
    // Either language passes, so the test does not depend on the one the messages come in.
    EXPECT_TRUE(
        messages.contains(QStringLiteral("You are not authorized to view this Time Sheet.")) ||
        messages.contains(
            QString::fromUtf8("Vous n'êtes pas autorisé à voir cette Feuille de Temps.")))
        << messages.join('\n').toStdString();
}

} // namespace
