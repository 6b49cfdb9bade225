// The chart's find by number, typed as a person types a long text: the search takes its first
// fifty characters, the message quotes the whole trimmed text.
#include "accounting/accounting_module.h"
#include "accounting/postes_gl_form.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;

namespace
{

// Opens the real chart window over a test database holding one account, and reads what the person
// is told from the messages the base fixture collects. SetUp registers the modules, logs in, then
// creates the window host and the account.
class ChartFind : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        ASSERT_TRUE(b.team("ACME").user("BOSS").logIn()) << b.error().toStdString();
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, "
                           "Obsolete) VALUES ('ACME', '5000', 'Loyer', 'Dépense', 0)")));
    }
    // The host goes first, then the widgets left to deleteLater, so that no window outlives the
    // session and database released after them.
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

TEST_F(ChartFind, TheMessageQuotesTheWholeTrimmedTextTyped)
{
    auto* w = qobject_cast<accounting::PostesGLForm*>(host->ShowChildWindow("PostesGLForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    // Sixty characters, ten more than the search takes, so a message built from the shortened text
    // would fail the comparison. The leading 9 matches nothing, as the account inserted is 5000.
    const QString typed = QStringLiteral("9") + QString(59, QLatin1Char('x'));
    w->txtFindGL->setFocus();
    // The spaces around the text are typed too, and must be absent from the quoted text.
    type(w->txtFindGL, QStringLiteral("  ") + typed + QStringLiteral(" "));
    QTest::keyClick(w->txtFindGL, Qt::Key_Return);
    processEvents();
    // Stops the test here if nothing was told, since back() on an empty list is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "No GL Account starts with '" + typed + "'.");
}

} // namespace
