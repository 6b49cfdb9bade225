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
// Runs the tool in this process on string streams. The output is what went to out followed by what
// went to err, so a test can look for a message without knowing which stream carried it.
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
    // On Postgres the middle must really log in, because the end of the test connects with it;
    // elsewhere it is only sample text to carry through the round trip.
    const QString middle = db.engine() == TestEngine::Postgres
                               ? db.pgMiddle()
                               : QStringLiteral("User ID=someone;Password=s3cr3t;Database=");
    // Two folders stand for two computers, each with its own Deployment.ini.
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_EQ(runTool({"--folder", first.path(), "set-middle"}, middle + "\n"), 0);
    ASSERT_EQ(runTool({"--folder", first.path(), "set", "HostedServers", "Q.EXAMPLE.ORG"}, ""), 0);
    // DemoPassword is a known key, so this refusal comes from the secret test on its name and not
    // from the list of keys.
    EXPECT_NE(runTool({"--folder", first.path(), "set", "DemoPassword", "x"}, ""), 0);

    // The file holds the scrambled form only.
    QFile ini(first.filePath("Deployment.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(ini.readAll()).contains(middle));

    QString shown;
    ASSERT_EQ(runTool({"--folder", first.path(), "show"}, "", &shown), 0);
    EXPECT_TRUE(shown.contains("ConnectionStringMiddle: set"));
    EXPECT_TRUE(shown.contains("HostedServers = Q.EXAMPLE.ORG"));
    // The settings object is shared by the whole process and still holds the first folder's values
    // after the last run. The table is copied now, since the import below moves that object to the
    // second folder.
    const QString table = DeploymentSettings::instance().value("ScrambleTable");
    EXPECT_FALSE(shown.contains(table));
    EXPECT_FALSE(shown.contains(DeploymentSettings::instance().value("CredentialKey")));

    const QString exported = first.filePath("shared.ini");
    ASSERT_EQ(runTool({"--folder", first.path(), "export", exported}, ""), 0);
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(exported).constData(), &st), 0);
    // The mask drops the file-type bits of st_mode, leaving the permissions: 0400 to read plus
    // 0200 to write, for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_NE(runTool({"--folder", first.path(), "export", exported}, ""), 0) << "no overwrite";

    ASSERT_EQ(runTool({"--folder", second.path(), "import", exported}, ""), 0);
    // Reads the second folder's file again, so the checks below see what was written to disk and
    // not what the import left in memory.
    DeploymentSettings::instance().loadFrom(second.filePath("Deployment.ini"));
    EXPECT_EQ(DeploymentSettings::instance().value("ScrambleTable"), table);
    const auto secondTable =
        ScrambleTable::fromHex(DeploymentSettings::instance().value("ScrambleTable"));
    ASSERT_TRUE(secondTable);
    const QString decoded =
        UnscrambleHex(DeploymentSettings::instance().value("ConnectionStringMiddle"), *secondTable);
    EXPECT_EQ(decoded, middle);
    EXPECT_EQ(::stat(QFile::encodeName(second.filePath("Deployment.ini")).constData(), &st), 0);
    // Any permission bit for group or others would make this non-zero; it covers the settings
    // file, whose mode comes from the tool's umask and not from an explicit mode as with the
    // export.
    EXPECT_EQ(st.st_mode & 0077, 0u);

    if (db.engine() == TestEngine::Postgres) {
        // The connection the login builds from it on the second computer reaches the database.
        const QString cs =
            QStringLiteral("Server=DB.LAN;") + decoded + QStringLiteral("QuorvaneDB");
        SqlDataServer::Options o;
        // The server gets the imported table, the same one that scrambles the connection string in
        // the request below.
        o.table = *secondTable;
        SqlDataServer server(o);
        int elapsed = 0;
        // Starts as something other than "OK", so the check below passes only if the call itself
        // reported success.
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
    // Several faults at once: the key has 2 characters where 64 are needed, and "-1" is not hex.
    bad.write("[General]\nScrambleTable=00\nCredentialKey=AB\nConnectionStringMiddle=-1\n");
    // Closed before the import so that the buffered text is in the file when the tool opens it.
    bad.close();
    EXPECT_NE(runTool({"--folder", dir.path(), "import", bad.fileName()}, ""), 0);
}

// What the tool cannot mean is refused, and the installation's values stay as they were.
TEST(SettingsTool, RefusesWhatItCannotMean)
{
    QTemporaryDir dir;
    // A fresh folder: the middle part is stored with the installation's own table and key.
    ASSERT_EQ(runTool({"--folder", dir.path(), "set-middle"}, "Password=x;Database=\n"), 0);
    const QSettings written(dir.filePath("Deployment.ini"), QSettings::IniFormat);
    // 512 hex digits are 256 bytes, and the 64 of the key are 32 bytes, the exact length import
    // insists on.
    EXPECT_EQ(written.value("ScrambleTable").toString().size(), 512);
    EXPECT_EQ(written.value("CredentialKey").toString().size(), 64);
    const QString middleBefore = written.value("ConnectionStringMiddle").toString();

    QFile empty(dir.filePath("empty.ini"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.write("[General]\nScrambleTable=\nCredentialKey=\nConnectionStringMiddle=\n");
    empty.close();
    QFile noMiddle(dir.filePath("nomiddle.ini"));
    ASSERT_TRUE(noMiddle.open(QIODevice::WriteOnly));
    // Table and key are this installation's real ones, so the absent middle is the only reason
    // left to refuse the file.
    noMiddle.write(("[General]\nScrambleTable=" + written.value("ScrambleTable").toString() +
                    "\nCredentialKey=" + written.value("CredentialKey").toString() + "\n")
                       .toUtf8());
    noMiddle.close();
    QFile notPem(dir.filePath("cert.txt"));
    ASSERT_TRUE(notPem.open(QIODevice::WriteOnly));
    notPem.write("not a certificate\n");
    notPem.close();

    // The field said holds just a part of the expected message, enough to show that the intended
    // check refused the command and not an earlier one.
    struct Case {
        const char* name;
        QStringList args;
        QString input;
        const char* said;
    };
    const Case cases[] = {
        {"UnknownKey", {"set", "HostedServer", "x"}, "", "unknown key HostedServer"},
        {"KeyInOtherCase", {"set", "hostedservers", "x"}, "", "unknown key"},
        {"EmptyKey", {"set", "", "x"}, "", "may not be empty"},
        {"EmptyValue", {"set", "HostedServers", ""}, "", "may not be empty"},
        {"EmptyImport", {"import", empty.fileName()}, "", "does not hold valid shared values"},
        {"ImportWithoutMiddle", {"import", noMiddle.fileName()}, "", "does not hold valid"},
        {"OverlongMiddle", {"set-middle"}, QString(5000, 'x') + "\n", "longer than"},
        {"CertificateMissing",
         {"set", "DataServiceCertificate", dir.filePath("none.pem")},
         "",
         "does not exist"},
        {"CertificateNotPem",
         {"set", "DataServiceCertificate", notPem.fileName()},
         "",
         "is not a PEM certificate"},
    };
    // The cases share one folder on purpose: a value stored by any of them would still be there
    // for the checks after the loop.
    for (const Case& c : cases) {
        QString said;
        EXPECT_NE(runTool(QStringList{"--folder", dir.path()} + c.args, c.input, &said), 0)
            << c.name;
        EXPECT_TRUE(said.contains(QLatin1String(c.said))) << c.name << ": " << said.toStdString();
    }
    const QSettings after(dir.filePath("Deployment.ini"), QSettings::IniFormat);
    // Covers the overlong line and both refused imports, each of which could have replaced the
    // middle.
    EXPECT_EQ(after.value("ConnectionStringMiddle").toString(), middleBefore);
    EXPECT_FALSE(after.contains("HostedServer"));
    EXPECT_FALSE(after.contains("DataServiceCertificate"));
}
