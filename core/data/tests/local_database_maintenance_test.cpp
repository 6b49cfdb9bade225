// Backup and shrink of this computer's own SQLite data file.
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

} // namespace
