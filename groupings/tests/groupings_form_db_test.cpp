// The groupings window offscreen: it opens on the grouping just before the first current one
// and lists its members with their total.
#include "activities/tests/activity_support.h"
#include "core/data/sql_data_server.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "groupings/groupings_form.h"
#include "groupings/groupings_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace quorvane;
using core::Session;

namespace
{

class GroupingsWindow : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        activities::testing::RegisterTables();
        db = std::make_unique<quorvane::testing::TestDatabase>();
        ASSERT_TRUE(activities::testing::SignIn(*db));
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        groupings::RegisterModule(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    void addGrouping(const QString& number, const QString& end)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, "
                           "IsGrouping, Montant) VALUES ('ACME', ?, ?, ?, 1, 2.5)"),
            {number, QStringLiteral("Name ") + number, end}));
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(GroupingsWindow, OpensOnTheRowBeforeTheFirstCurrentGrouping)
{
    addGrouping("PAST", "2000-01-01");
    addGrouping("NEXT", "2999-01-01");
    addGrouping("NONE", "2050-01-01");
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    EXPECT_TRUE(w->windowTitle().startsWith("Group Management for Team "));
    EXPECT_EQ(w->gridGroups->rowCount(), 3);
    // By end date: PAST, NONE ("2050-01-01", never current), NEXT; the row before NEXT.
    EXPECT_EQ(w->TxtGroupNumber->text(), "NONE");
    EXPECT_EQ(w->TxtMontant->text().replace(',', '.'), "2.50");
}

} // namespace
