// The settings tool's round trip: set on one program folder, export, import into another,
// and the imported middle part names the database for a "LAN" connection there.
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "tools/config/settings_tool.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace quorvane::core;
using quorvane::config::SettingsTool;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{
int runTool(const QStringList& args, const QString& input, QString* output = nullptr)
{
    QString in = input;
    QString out;
    QString err;
    QTextStream i(&in);
    QTextStream o(&out);
    QTextStream e(&err);
    const int rc = SettingsTool::run(args, i, o, e);
    o.flush();
    if (output)
        *output = out + err;
    return rc;
}
} // namespace

TEST(SettingsTool, SetExportImportRoundTrip)
{
    TestDatabase db(QStringLiteral("QuorvaneDB"));
    const QString middle = db.engine() == TestEngine::Postgres
                               ? db.pgMiddle()
                               : QStringLiteral("User ID=someone;Password=s3cr3t;Database=");
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_EQ(runTool({"--folder", first.path(), "set-middle"}, middle + "\n"), 0);
    ASSERT_EQ(runTool({"--folder", first.path(), "set", "HostedServers", "Q.EXAMPLE.ORG"}, ""), 0);
    EXPECT_NE(runTool({"--folder", first.path(), "set", "DemoPassword", "x"}, ""), 0);

    // The file holds the scrambled form only.
    QFile ini(first.filePath("Deployment.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains(middle));

    QString shown;
    ASSERT_EQ(runTool({"--folder", first.path(), "show"}, "", &shown), 0);
    EXPECT_TRUE(shown.contains("ConnectionStringMiddle: set"));
    EXPECT_TRUE(shown.contains("HostedServers = Q.EXAMPLE.ORG"));
    const QString table = DeploymentSettings::instance().value("ScrambleTable");
    EXPECT_FALSE(shown.contains(table));
    EXPECT_FALSE(shown.contains(DeploymentSettings::instance().value("CredentialKey")));

    const QString exported = first.filePath("shared.ini");
    ASSERT_EQ(runTool({"--folder", first.path(), "export", exported}, ""), 0);
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(exported).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(runTool({"--folder", first.path(), "export", exported}, ""), 0) << "no overwrite";

    ASSERT_EQ(runTool({"--folder", second.path(), "import", exported}, ""), 0);
    DeploymentSettings::instance().loadFrom(second.filePath("Deployment.ini"));
    EXPECT_EQ(DeploymentSettings::instance().value("ScrambleTable"), table);
    const auto secondTable =
        ScrambleTable::fromHex(DeploymentSettings::instance().value("ScrambleTable"));
    ASSERT_TRUE(secondTable);
    const QString decoded =
        UnscrambleHex(DeploymentSettings::instance().value("ConnectionStringMiddle"), *secondTable);
    EXPECT_EQ(decoded, middle);
    EXPECT_EQ(::stat(QFile::encodeName(second.filePath("Deployment.ini")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    if (db.engine() == TestEngine::Postgres) {
        // The connection the login builds from it on the second computer reaches the database.
        const QString cs =
            QStringLiteral("Server=DB.LAN;") + decoded + QStringLiteral("QuorvaneDB");
        SqlDataServer::Options o;
        o.table = *secondTable;
        SqlDataServer server(o);
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = server.ReturnRs(ScrambleToHex(cs, *secondTable) + QStringLiteral(";;") +
                                            EncodeBody({SqlStatement(QStringLiteral("SELECT 1"))}),
                                        elapsed, QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK"));
        EXPECT_TRUE(rs.has_value());
    }
}

TEST(SettingsTool, RefusesAnImportThatIsNotSharedValues)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("bad.ini"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("[General]\nScrambleTable=00\nCredentialKey=AB\nConnectionStringMiddle=-1\n");
    bad.close();
    EXPECT_NE(runTool({"--folder", dir.path(), "import", bad.fileName()}, ""), 0);
}
