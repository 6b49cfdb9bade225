// The in-process data access opens SQLite files only inside the program folder's data folder,
// whatever a request's connection part names: tried the way a hostile envelope would.
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/testing/case_rows.h"
#include "core/values/deployment_settings.h"
#include "core/values/program_folder_layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// A connection part, with {data} for the data folder and {outside} for a folder beside the
// program folder; the file that must not appear when it is refused.
struct FolderRow {
    const char* name;
    const char* connection;
    bool opened;
    const char* mustNotExist;
    friend void PrintTo(const FolderRow& row, std::ostream* os) { *os << row.name; }
};

const FolderRow kFolderRows[] = {
    {"ThisComputersDatabase", "Server=MYPC;Database=QuorvaneDB", true, ""},
    {"FileInADataSubfolder", "Driver=QSQLITE;File={data}/Team/Team.db", true, ""},
    {"AbsoluteFileElsewhere", "Driver=QSQLITE;File={outside}/stolen.db", false,
     "{outside}/stolen.db"},
    {"AbsoluteDatabaseElsewhere", "Driver=QSQLITE;Database={outside}/stolen.db", false,
     "{outside}/stolen.db"},
    {"DatabaseNameClimbingOut", "Server=MYPC;Database=../../../outside/stolen", false,
     "{outside}/stolen_Data.MDF"},
    {"FileClimbingOut", "Driver=QSQLITE;File={data}/../../../outside/stolen.db", false,
     "{outside}/stolen.db"},
    {"ClimbingThroughAMissingFolder", "Driver=QSQLITE;File={data}/none/../../x.db", false, ""},
    {"FolderLinkLeadingOut", "Driver=QSQLITE;File={data}/away/stolen.db", false,
     "{outside}/stolen.db"},
    {"FileLinkLeadingOut", "Driver=QSQLITE;File={data}/Linked_Data.MDF", false, ""},
    {"DanglingFileLinkLeadingOut", "Driver=QSQLITE;File={data}/Dangling_Data.MDF", false,
     "{outside}/dangling.db"},
    {"LinkThenParentStaysOutside", "Driver=QSQLITE;File={data}/away/../stolen.db", false,
     "{root}/stolen.db"},
};

class SqliteDataFolder : public ::testing::TestWithParam<FolderRow>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        SetProgramFolder(root.filePath(QStringLiteral("program")));
        data = ProgramDataFolder();
        outside = root.filePath(QStringLiteral("outside"));
        ASSERT_TRUE(QDir().mkpath(data));
        ASSERT_TRUE(QDir().mkpath(outside));
        // A file outside, holding what a hostile request would like to reach or overwrite.
        QFile victim(outside + QStringLiteral("/victim.db"));
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("not a database of this program");
        victim.close();
        ASSERT_TRUE(QFile::link(outside, data + QStringLiteral("/away")));
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/victim.db"),
                                data + QStringLiteral("/Linked_Data.MDF")));
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/dangling.db"),
                                data + QStringLiteral("/Dangling_Data.MDF")));
    }
    void TearDown() override
    {
        SqlDataServer::closeThreadConnections();
        SetProgramFolder(QString());
    }

    QString expand(const char* text) const
    {
        return QString::fromUtf8(text)
            .replace(QStringLiteral("{data}"), data)
            .replace(QStringLiteral("{outside}"), outside)
            .replace(QStringLiteral("{root}"), root.path());
    }

    QTemporaryDir root;
    QString data;
    QString outside;
};

TEST_P(SqliteDataFolder, OpensOnlyFilesInsideTheDataFolder)
{
    const FolderRow& row = GetParam();
    const ScrambleTable table = ScrambleTable::generate();
    SqlDataServer::Options o;
    o.table = table;
    o.localServerName = QStringLiteral("MYPC");
    SqlDataServer server(o);
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    const auto rs =
        server.ReturnRs(ScrambleToHex(expand(row.connection), table) + QStringLiteral(";;") +
                            EncodeBody({SqlStatement(QStringLiteral("SELECT 1"))}),
                        elapsed, QString(), debug);
    if (row.opened) {
        EXPECT_EQ(debug, QStringLiteral("OK"));
        ASSERT_TRUE(rs.has_value());
        EXPECT_EQ(rs->value(0, 0).toInteger(), 1);
    } else {
        EXPECT_FALSE(rs.has_value());
        EXPECT_TRUE(debug.contains(QStringLiteral("is not inside the data folder")))
            << debug.toStdString();
        if (*row.mustNotExist) {
            EXPECT_FALSE(QFileInfo::exists(expand(row.mustNotExist)));
        }
    }
    // Whatever was tried, the file outside is as it was.
    QFile victim(outside + QStringLiteral("/victim.db"));
    ASSERT_TRUE(victim.open(QIODevice::ReadOnly));
    EXPECT_EQ(victim.readAll(), QByteArray("not a database of this program"));
    EXPECT_EQ(QDir(outside).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("victim.db")}));
}

QUORVANE_CASE_ROWS(SqliteDataFolder, kFolderRows);

} // namespace
