// This computer's own data file: laid out on a new installation, opened as it is afterwards.
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/frame/local_engine_setup.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

class LocalEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        former = ProgramFolder();
        SetProgramFolder(folder.path());
        session.DatabaseName = QStringLiteral("QuorvaneDB");
        session.ConnectionMode = QStringLiteral("LAN");
        session.scrambleTable = ScrambleTable::generate();
        session.RequestPrefix = ScrambleToHex(QStringLiteral("Server=MYPC;Database=QuorvaneDB"),
                                              session.scrambleTable) +
                                QStringLiteral(";;");
        SqlDataServer::Options o;
        o.table = session.scrambleTable;
        o.localServerName = QStringLiteral("MYPC");
        session.dataServer = std::make_shared<SqlDataServer>(o);
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetMessageHandler({});
        SqlDataServer::closeThreadConnections();
        SetProgramFolder(former);
    }

    QStringList run(LocalSetupResult expected)
    {
        QStringList statuses;
        EXPECT_EQ(
            SetUpLocalEngine(session, [&](const QString& s) { statuses.append(s.trimmed()); }),
            expected);
        return statuses;
    }

    QTemporaryDir folder;
    QString former;
    SessionState session;
    QStringList messages;
};

const QString kMoment = QStringLiteral("\r\n\r\nOne moment please ...");

} // namespace

TEST_F(LocalEngine, NewInstallationIsLaidOutThenOpenedAsItIs)
{
    EXPECT_EQ(run(LocalSetupResult::Ready),
              (QStringList{QStringLiteral("Quorvane is checking your configuration.") + kMoment,
                           QStringLiteral("Quorvane is attaching its database.") + kMoment,
                           QStringLiteral("Quorvane is configuring security.") + kMoment}));
    EXPECT_TRUE(
        QFileInfo::exists(folder.path() + QStringLiteral("/MSDE2000/Data/QuorvaneDB_Data.MDF")));
    EXPECT_TRUE(messages.isEmpty());

    EXPECT_EQ(run(LocalSetupResult::Ready),
              QStringList{QStringLiteral("Quorvane is checking your configuration.") + kMoment});
}

TEST_F(LocalEngine, AFolderThatCannotHoldTheFileIsReportedAsNotFound)
{
    // A file where the data folder should be.
    QFile blocker(folder.path() + QStringLiteral("/MSDE2000"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    run(LocalSetupResult::Failed);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "The Quorvane database was not found. Quorvane login cannot continue.")});
}
