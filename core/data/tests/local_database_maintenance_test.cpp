// Backup and shrink of this computer's own SQLite data file, and its administrator password.
#include "core/data/database_probe.h"
#include "core/data/local_database_maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

class LocalMaintenance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data = dir.filePath(QStringLiteral("QuorvaneDB_Data.MDF"));
        backup = dir.filePath(QStringLiteral("QuorvaneDBbackUp"));
        run(data, {QStringLiteral("CREATE TABLE Notes (Body TEXT)")});
        for (int i = 0; i < 200; ++i)
            run(data, {QStringLiteral("INSERT INTO Notes VALUES ('%1')")
                           .arg(QString(500, QLatin1Char('x')))});
    }
    // Statements on a file through a connection of its own, closed afterwards.
    QVariant run(const QString& file, const QStringList& statements)
    {
        QVariant last;
        DatabaseProbe db(QStringLiteral("Driver=QSQLITE;File=") + file);
        EXPECT_TRUE(db.isOpen()) << db.lastError().toStdString();
        for (const QString& s : statements) {
            const Recordset rs = db.rows(s);
            EXPECT_TRUE(db.lastError().isEmpty()) << s.toStdString();
            if (!rs.isEmpty())
                last = rs.value(0, 0).toVariant();
        }
        return last;
    }

    QTemporaryDir dir;
    QString data;
    QString backup;
};

TEST_F(LocalMaintenance, TheBackupHoldsTheRowsAndOnlyItsOwnerCanReadIt)
{
    ASSERT_EQ(BackupSqliteDatabase(data, backup), QString());
    EXPECT_EQ(run(backup, {QStringLiteral("SELECT COUNT(*) FROM Notes")}).toInt(), 200);
    EXPECT_EQ(QFileInfo(backup).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // A second backup replaces the first.
    run(data, {QStringLiteral("DELETE FROM Notes WHERE rowid > 50")});
    ASSERT_EQ(BackupSqliteDatabase(data, backup), QString());
    EXPECT_EQ(run(backup, {QStringLiteral("SELECT COUNT(*) FROM Notes")}).toInt(), 50);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);
}

TEST_F(LocalMaintenance, AFailedBackupSaysSoAndKeepsTheFormerOne)
{
    ASSERT_EQ(BackupSqliteDatabase(data, backup), QString());
    EXPECT_FALSE(
        BackupSqliteDatabase(dir.filePath(QStringLiteral("missing.MDF")), backup).isEmpty());
    EXPECT_FALSE(
        BackupSqliteDatabase(data, dir.filePath(QStringLiteral("no/such/folder/b"))).isEmpty());
    EXPECT_EQ(run(backup, {QStringLiteral("SELECT COUNT(*) FROM Notes")}).toInt(), 200);
}

TEST_F(LocalMaintenance, ShrinkGivesFreedPagesBack)
{
    run(data, {QStringLiteral("DELETE FROM Notes")});
    const qint64 before = QFileInfo(data).size();
    ASSERT_EQ(ShrinkSqliteDatabase(data), QString());
    EXPECT_LT(QFileInfo(data).size(), before);
    EXPECT_FALSE(ShrinkSqliteDatabase(dir.filePath(QStringLiteral("missing.MDF"))).isEmpty());
}

// The administrator password: laid down once, from the deployment's setting or the first one
// typed, kept only as a salted hash that only its owner can read, and compared whole.
TEST_F(LocalMaintenance, TheAdministratorPasswordIsCheckedAgainstItsSaltedHashOnly)
{
    const QString file = LocalAdminPasswordFile(data);
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(data).absolutePath());
    EXPECT_NE(file, data);
    const QString withNul = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    const QString longest(10000, QLatin1Char('k'));
    using R = LocalAdminCheck::Result;
    const struct {
        const char* name;
        QString initial; // the deployment's setting
        QString first;   // the first password typed
        R firstResult;
        QString right; // the password then in force
        QStringList wrong;
    } cases[] = {
        {"from the setting",
         "Sesame-1",
         "Sesame-1",
         R::Accepted,
         "Sesame-1",
         {"sesame-1", "Sesame-1 ", "Sesame", ""}},
        {"setting, a wrong first try",
         "Sesame-1",
         "Sesame-2",
         R::Refused,
         "Sesame-1",
         {"Sesame-2", "Sesame-2", "Sesame-2", "Sesame-2", "Sesame-2"}},
        {"first use without a setting",
         "",
         "Typed first",
         R::Accepted,
         "Typed first",
         {"typed first", "Other"}},
        {"an empty first try sets nothing", "", "", R::Refused, "Then this", {"", "x"}},
        {"with a NUL",
         "",
         withNul,
         R::Accepted,
         withNul,
         {"ab", "abcd", "ab" + QString(QChar(0)), withNul + QChar(0)}},
        {"ten thousand characters",
         longest,
         longest,
         R::Accepted,
         longest,
         {longest.left(9999), longest + QLatin1Char('k')}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        EXPECT_EQ(CheckLocalAdminPassword(file, c.first, c.initial).result, c.firstResult);
        if (c.first.isEmpty() && c.initial.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(file));
            EXPECT_EQ(CheckLocalAdminPassword(file, c.right, QString()).result, R::Accepted);
        }
        // Five wrong tries and more change nothing: the right one still opens.
        for (const QString& w : c.wrong)
            EXPECT_EQ(CheckLocalAdminPassword(file, w, QString()).result, R::Refused);
        const LocalAdminCheck right = CheckLocalAdminPassword(file, c.right, QStringLiteral("x"));
        EXPECT_EQ(right.result, R::Accepted);
        EXPECT_FALSE(right.firstSet);

        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray stored = f.readAll();
        EXPECT_TRUE(stored.startsWith("pbkdf2-sha256:")) << stored.toStdString();
        EXPECT_FALSE(stored.contains(c.right.left(8).toUtf8()));
        EXPECT_EQ(QFileInfo(file).permissions() &
                      (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
    }

    // A change replaces it; an empty one is refused and changes nothing.
    ASSERT_EQ(SetLocalAdminPassword(file, QStringLiteral("New one")), QString());
    EXPECT_FALSE(SetLocalAdminPassword(file, QString()).isEmpty());
    EXPECT_EQ(CheckLocalAdminPassword(file, QStringLiteral("New one"), QString()).result,
              R::Accepted);
    EXPECT_EQ(CheckLocalAdminPassword(file, longest, QString()).result, R::Refused);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files).size(), 0);
    // Two salts: the same password never gives the same stored form twice.
    QFile before(file);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray first = before.readAll();
    before.close();
    ASSERT_EQ(SetLocalAdminPassword(file, QStringLiteral("New one")), QString());
    QFile after(file);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_NE(after.readAll(), first);

    // A damaged file is told as such, never taken as a new start.
    for (const QByteArray& damaged :
         {QByteArray("pbkdf2-sha256:10:00:00"), QByteArray("garbage"), QByteArray()}) {
        QFile w(file);
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(damaged);
        w.close();
        const LocalAdminCheck check =
            CheckLocalAdminPassword(file, QStringLiteral("New one"), QStringLiteral("New one"));
        EXPECT_EQ(check.result, R::Failed) << damaged.toStdString();
        EXPECT_EQ(check.error, QStringLiteral("The administrator password file is damaged."));
    }
}

} // namespace
