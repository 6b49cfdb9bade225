// The local database's panel without a window: its frames, its messages, the first password
// where the deployment sets none, and a password changed behind the panel's back.
#include "admin/users/local_db_admin.h"
#include "core/data/database_probe.h"
#include "core/data/local_database_maintenance.h"
#include "core/values/deployment_settings.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::admin;
using namespace quorvane::core;

namespace
{

struct Shown {
    QString text;
    MsgIcon icon;
    QString title;
};

// Stands in for the window: it remembers the last frame shown and collects the messages in order,
// so tests clear the list before the step they want to look at.
class FakeScreen : public LocalDbAdminScreen
{
public:
    void showDbAdminFrame(DbAdminFrame f) override { frame = f; }
    void dbAdminMessage(const QString& text, MsgIcon icon, const QString& title) override
    {
        messages.push_back({text, icon, title});
    }
    DbAdminFrame frame = DbAdminFrame::None;
    std::vector<Shown> messages;
};

// Gives each test its own SQLite file in a temporary folder, so the password file derived from the
// data path is also new and starts out missing.
class LocalDbAdminPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("QuorvaneDB_Data.MDF"));
        DatabaseProbe db(QStringLiteral("Driver=QSQLITE;File=") + data);
        ASSERT_TRUE(db.isOpen());
        // Creating a table makes SQLite write a real database file rather than leave it empty.
        db.rows(QStringLiteral("CREATE TABLE Notes (Body TEXT)"));
    }
    // The deployment settings are one shared instance; a default password left in it would change
    // the first login of the next test.
    void TearDown() override { DeploymentSettings::instance().clear(); }

    QTemporaryDir dir;
    QString data;
    FakeScreen screen;
};

TEST_F(LocalDbAdminPanel, WithoutASettingTheFirstPasswordTypedIsKeptAndSaidSo)
{
    LocalDbAdmin panel(screen, data, dir.filePath(QStringLiteral("QuorvaneDBbackUp")));
    panel.load(true);
    EXPECT_EQ(screen.frame, DbAdminFrame::Password);
    // An empty password sets nothing.
    EXPECT_FALSE(panel.login(QStringLiteral("   ")));
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].title, QStringLiteral("Login Failed"));
    // The blanks were trimmed to nothing, and the refused login left no password file behind.
    EXPECT_FALSE(QFileInfo::exists(LocalAdminPasswordFile(data)));

    screen.messages.clear();
    // Typed with blanks around it here and without them after the logout: both succeed because
    // login() trims.
    EXPECT_TRUE(panel.login(QStringLiteral(" Premier ")));
    ASSERT_EQ(screen.messages.size(), 1u);
    EXPECT_EQ(screen.messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(screen.messages[0].text.startsWith(QStringLiteral("This password is now")));
    EXPECT_EQ(screen.frame, DbAdminFrame::Administration);

    // Closed and opened again: logged out, and the typed password is the one now.
    panel.logOut();
    EXPECT_EQ(screen.frame, DbAdminFrame::Password);
    screen.messages.clear();
    EXPECT_TRUE(panel.login(QStringLiteral("Premier")));
    // No message this time: the password file exists, so the check no longer reports a first
    // password.
    EXPECT_TRUE(screen.messages.empty());

    // Not on this computer: no frame, and nothing answers.
    LocalDbAdmin absent(screen, data, dir.filePath(QStringLiteral("b")));
    absent.load(false);
    // Both panels share one screen, which last showed Administration, so None proves that
    // load(false) told the screen.
    EXPECT_EQ(screen.frame, DbAdminFrame::None);
    // The password is the right one; the frame alone refuses it.
    EXPECT_FALSE(absent.login(QStringLiteral("Premier")));
}

TEST_F(LocalDbAdminPanel, APasswordChangedElsewhereSendsThePanelBackToItsLogin)
{
    DeploymentSettings::instance().set(QStringLiteral("DefaultDbAdminPassword"),
                                       QStringLiteral("Setting-1"));
    const QString backup = dir.filePath(QStringLiteral("QuorvaneDBbackUp"));
    LocalDbAdmin panel(screen, data, backup);
    panel.load(true);
    ASSERT_TRUE(panel.login(QStringLiteral("Setting-1")));
    // Writes the password file directly, so the panel still holds "Setting-1" and does not know of
    // the change.
    ASSERT_EQ(SetLocalAdminPassword(LocalAdminPasswordFile(data), QStringLiteral("Other")),
              QString());
    for (const auto operation : {&LocalDbAdmin::backup, &LocalDbAdmin::shrink}) {
        screen.messages.clear();
        // In the first round the panel is still on Administration, where login() returns false, so
        // the second half of the condition holds. In the second round the panel is back on its
        // login and "Other" must be accepted.
        ASSERT_TRUE(panel.login(QStringLiteral("Other")) ||
                    screen.frame == DbAdminFrame::Administration);
        // Whichever password the panel holds, "Setting-1" or "Other", it is now out of date.
        ASSERT_EQ(SetLocalAdminPassword(LocalAdminPasswordFile(data), QStringLiteral("Third")),
                  QString());
        screen.messages.clear();
        (panel.*operation)();
        // Exactly one message: the refusal from connect(), with no result of the operation after
        // it.
        ASSERT_EQ(screen.messages.size(), 1u);
        EXPECT_EQ(screen.messages[0].text, QStringLiteral("Invalid Password, correct it and try "
                                                          "again. Passwords are case sensitive."));
        EXPECT_EQ(screen.frame, DbAdminFrame::Password);
        // Puts back the password that the next round, and the login after the loop, type in.
        ASSERT_EQ(SetLocalAdminPassword(LocalAdminPasswordFile(data), QStringLiteral("Other")),
                  QString());
    }
    EXPECT_FALSE(QFileInfo::exists(backup)) << "nothing was backed up";

    // A change connects first: refused the same way once the password moved on.
    ASSERT_TRUE(panel.login(QStringLiteral("Other")));
    panel.showChangePassword();
    ASSERT_EQ(screen.frame, DbAdminFrame::ChangePassword);
    ASSERT_EQ(SetLocalAdminPassword(LocalAdminPasswordFile(data), QStringLiteral("Third")),
              QString());
    screen.messages.clear();
    // The two texts are equal and not empty, so only connect() can refuse them.
    EXPECT_FALSE(panel.changePassword(QStringLiteral("Mine"), QStringLiteral("Mine")));
    EXPECT_EQ(screen.frame, DbAdminFrame::Password);
    // The file must still hold "Third": the refused change wrote nothing.
    EXPECT_EQ(
        CheckLocalAdminPassword(LocalAdminPasswordFile(data), QStringLiteral("Third"), QString())
            .result,
        LocalAdminCheck::Accepted);
}

} // namespace

// The password the panel holds is one buffer of its own: never the text it was handed (the
// window's box), reused for the next password, and overwritten when the window closes.
TEST_F(LocalDbAdminPanel, TheHeldPasswordIsOneBufferOverwrittenWhenTheWindowCloses)
{
    LocalDbAdmin panel(screen, data, dir.filePath(QStringLiteral("QuorvaneDBbackUp")));
    panel.load(true);
    // Tells whether the held text starts inside the other text's memory, which compares addresses
    // and not contents.
    const auto within = [](QStringView held, const QString& text) {
        return held.data() >= text.constData() && held.data() < text.constData() + text.size();
    };
    const QString typed = QString::fromUtf8("  First-Secret-1  ");
    ASSERT_TRUE(panel.login(typed));
    const QStringView first = panel.heldPasswordForTests();
    EXPECT_EQ(first, QStringLiteral("First-Secret-1"));
    // login() works on a trimmed view into this very string, so a password kept without copying
    // would point inside it.
    EXPECT_FALSE(within(first, typed));
    // The address and length, 14 characters, are kept to look at the same memory after the logout.
    const QChar* const buffer = first.data();
    const qsizetype length = first.size();

    panel.showChangePassword();
    const QString next = QString::fromUtf8("Second-Secret");
    // "Second-Secret" has 13 characters, one fewer than the first password, so it fits the same
    // buffer.
    ASSERT_TRUE(panel.changePassword(next, next));
    const QStringView second = panel.heldPasswordForTests();
    EXPECT_EQ(second, next);
    EXPECT_FALSE(within(second, next));
    EXPECT_EQ(second.data(), buffer) << "the same buffer holds the next password";

    panel.logOut();
    EXPECT_TRUE(panel.heldPasswordForTests().isEmpty());
    // Reads the old address on purpose, which needs wipe() to clear the buffer without releasing
    // it. All 14 characters must be zero, including the last one, which the shorter second
    // password did not need.
    EXPECT_EQ(QStringView(buffer, length).count(QChar(0)), length)
        << QStringView(buffer, length).toString().toStdString();
    EXPECT_EQ(screen.frame, DbAdminFrame::Password);
}
