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

namespace
{

// The data file laid out by an earlier start, then gone.
class MissingDataFile : public LocalEngine
{
protected:
    void SetUp() override
    {
        LocalEngine::SetUp();
        run(LocalSetupResult::Ready);
        SqlDataServer::closeThreadConnections();
        ASSERT_TRUE(QFile::rename(dataFile, moved.filePath(QStringLiteral("Moved.MDF"))));
        SetDataFileChooser([this](const QString& title, const QString& filter) {
            titles.append(title);
            filters.append(filter);
            return chosen;
        });
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == MsgButtons::YesNo ? offerAnswer : MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetDataFileChooser({});
        LocalEngine::TearDown();
    }

    QTemporaryDir moved;
    QString dataFile = folder.path() + QStringLiteral("/MSDE2000/Data/QuorvaneDB_Data.MDF");
    QString chosen;
    MsgAnswer offerAnswer = MsgAnswer::No;
    QStringList titles;
    QStringList filters;
};

const QString kNotFound =
    QStringLiteral("The Quorvane database was not found. Quorvane login cannot continue.");
const QString kOffer = QStringLiteral(
    "The file 'QuorvaneDB_Data.MDF' was not found. Do you want Quorvane to create a new empty "
    "database in its place? It will hold no team.");

} // namespace

TEST_F(MissingDataFile, TheFileFoundWithTheDialogIsPutBackInItsPlace)
{
    chosen = moved.filePath(QStringLiteral("Moved.MDF"));
    const QByteArray before = [&] {
        QFile f(chosen);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    run(LocalSetupResult::Ready);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Find database file 'QuorvaneDB_Data.MDF'.")});
    EXPECT_EQ(filters, QStringList{QStringLiteral("Quorvane Database (QuorvaneDB_Data.MDF) "
                                                  "(QuorvaneDB_Data.MDF)")});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    QFile back(dataFile);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.read(before.size()).left(16), before.left(16));
    // Readable by its owner only, like the file laid out.
    EXPECT_EQ(QFileInfo(dataFile).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The user's own copy stays where it was.
    EXPECT_TRUE(QFileInfo::exists(chosen));
}

TEST_F(MissingDataFile, CancellingTheDialogOffersANewEmptyFileOrEndsTheAttempt)
{
    struct Case {
        const char* name;
        MsgAnswer answer;
        LocalSetupResult result;
        QStringList messages;
        bool fileAfter;
    };
    const Case cases[] = {
        {"declined", MsgAnswer::No, LocalSetupResult::Failed, {kOffer, kNotFound}, false},
        {"accepted", MsgAnswer::Yes, LocalSetupResult::Ready, {kOffer}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        offerAnswer = c.answer;
        run(c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(QFileInfo::exists(dataFile), c.fileAfter);
    }
}

TEST_F(MissingDataFile, AChosenFileThatIsNoDatabaseDoesNotStayInThePlace)
{
    chosen = moved.filePath(QStringLiteral("notes.txt"));
    QFile notes(chosen);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray("these are not the data you are looking for\n").repeated(200));
    notes.close();
    run(LocalSetupResult::Failed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(
        " The Quorvane database could not be attached. Quorvane login cannot continue.")))
        << messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dataFile));
}

TEST_F(MissingDataFile, TheDialogIsTitledInTheSessionsLanguage)
{
    session.UiLanguage = QStringLiteral("FRENCH");
    run(LocalSetupResult::Failed);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Trouver le fichier 'QuorvaneDB_Data.MDF'.")});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Le fichier 'QuorvaneDB_Data.MDF' n'a pas")));
    EXPECT_EQ(messages[1], kNotFound);
}
