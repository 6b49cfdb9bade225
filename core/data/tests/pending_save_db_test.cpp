// A save whose answer was lost is settled before anything else is sent for its document: sent
// again under its own identity, it is answered with what became of it, or stays unknown while
// the database is out of reach, and nothing is stored twice.
#include "core/data/pending_save.h"
#include "core/data/server_call.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using Settled = PendingSave::Settled;

namespace
{

class PendingSaveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.prepareSession(session);
        session.CurrentWindowName = QStringLiteral("Test");
        session.UiLanguage = QStringLiteral("ENGLISH");
        session.MaxRetries = 3;
        losing = std::make_shared<quorvane::core::testing::AnswerLosingServer>(session.dataServer);
        session.dataServer = losing;
        // The connection-lost dialog is answered and left out: what is told of the save stays.
        SetMessageHandler([this](const MessageRequest& m) {
            if (!m.text.contains(QLatin1String("onnection")))
                told.append(m.text);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override { SetMessageHandler({}); }

    static SqlStatement insert(const QString& number)
    {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number, Status) VALUES ('TEAM', ?, 'New')"),
                            {number});
    }
    qint64 rows(const QString& number)
    {
        return db.probe().count(QStringLiteral("Transactions"),
                                QStringLiteral("Transaction_Number LIKE ?"),
                                {number + QLatin1Char('%')});
    }
    // A first save of two rows whose every try lost its answer (or never got there).
    void sendLost(PendingSave& pending, const QString& number, bool reached = true)
    {
        (reached ? losing->lose : losing->down) = session.MaxRetries;
        ServerCallRetry call(session, QStringLiteral("Save"));
        EXPECT_EQ(call.ExecuteSQL(SqlBatch{insert(number + QLatin1Char('a')),
                                           insert(number + QLatin1Char('b'))},
                                  pending),
                  -2);
        EXPECT_TRUE(call.status().outcomeUnknown);
        EXPECT_TRUE(pending.isPending());
        EXPECT_TRUE(told.contains(pending_save_texts::kMayHaveBeenStored.in(session.UiLanguage)));
        told.clear();
    }

    TestDatabase db;
    SessionState session;
    std::shared_ptr<quorvane::core::testing::AnswerLosingServer> losing;
    QStringList told;
};

} // namespace

TEST_F(PendingSaveTest, ALostSaveIsSettledOnceWhateverTheRoadDoesMeanwhile)
{
    // Answers lost beyond one settling's tries, or the road down for a while (each settling
    // sends the first batch again, every try of it out of reach), then back.
    const struct {
        const char* name;
        bool firstReached;
        int lostAtSettling, downAtSettling;
        int unknownSettlings;
    } kCases[] = {
        {"answers lost, back at once", true, 0, 0, 0},
        {"answers lost three times over", true, 3 * 3 + 1, 0, 3},
        {"down between the presses", true, 0, 2 * 3, 2},
        {"the first never got there", false, 0, 0, 0},
        {"the first never got there, still down", false, 0, 3, 1},
    };
    int n = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("N%1-").arg(++n);
        PendingSave pending;
        sendLost(pending, number, c.firstReached);
        EXPECT_EQ(rows(number), c.firstReached ? 2 : 0);
        losing->lose = c.lostAtSettling;
        losing->down = c.downAtSettling;
        for (int i = 0; i < c.unknownSettlings; ++i) {
            EXPECT_EQ(pending.settleFirst(session), Settled::StillUnknown) << i;
            EXPECT_TRUE(pending.isPending());
            EXPECT_EQ(told, QStringList{pending_save_texts::kStillUnknown.english}) << i;
            EXPECT_LE(rows(number), 2);
            told.clear();
        }
        EXPECT_EQ(pending.settleFirst(session), Settled::Stored);
        EXPECT_FALSE(pending.isPending());
        EXPECT_EQ(rows(number), 2);
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
        // Known: nothing left to settle, and the next batch goes on its own.
        EXPECT_EQ(pending.settleFirst(session), Settled::NotStored);
        ServerCallRetry next(session);
        EXPECT_EQ(next.ExecuteSQL(SqlBatch{insert(number + QLatin1Char('c'))}, pending), 1);
        EXPECT_EQ(rows(number), 3);
    }
}

TEST_F(PendingSaveTest, AFirstSendingTheDatabaseNowRefusesIsKnownNotStored)
{
    PendingSave pending;
    losing->down = session.MaxRetries;
    ServerCallRetry call(session);
    const SqlStatement bad(QStringLiteral("INSERT INTO Transactions (NoSuchColumn) VALUES (1)"));
    call.ExecuteSQL(SqlBatch{insert(QStringLiteral("R1")), bad}, pending);
    ASSERT_TRUE(pending.isPending());
    told.clear();
    EXPECT_EQ(pending.settleFirst(session), Settled::NotStored);
    EXPECT_FALSE(pending.isPending());
    EXPECT_EQ(rows(QStringLiteral("R1")), 0);
    // The refusal is the new batch's to tell.
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
}

TEST_F(PendingSaveTest, ARecordInsertedWithItsReadIsSettledWithWhatTheReadFinds)
{
    PendingSave pending;
    const SqlStatement query(
        QStringLiteral("SELECT Transaction_Number FROM Transactions WHERE Transaction_Number = ?"),
        {QStringLiteral("K1")});
    losing->lose = session.MaxRetries;
    {
        ServerCallRetry call(session);
        EXPECT_FALSE(call.ExecSQLReturnRs(insert(QStringLiteral("K1")), query, pending));
        EXPECT_TRUE(call.status().outcomeUnknown);
    }
    ASSERT_TRUE(pending.isPending());
    EXPECT_EQ(pending.settleFirst(session), Settled::Stored);
    ASSERT_TRUE(pending.storedRows());
    EXPECT_EQ(pending.storedRows()->rowCount(), 1);
    EXPECT_EQ(rows(QStringLiteral("K1")), 1);
}

TEST_F(PendingSaveTest, TheStillUnknownTextIsBilingual)
{
    session.UiLanguage = QStringLiteral("FRENCH");
    PendingSave pending;
    sendLost(pending, QStringLiteral("F1"));
    losing->down = session.MaxRetries;
    EXPECT_EQ(pending.settleFirst(session), Settled::StillUnknown);
    EXPECT_EQ(told, QStringList{pending_save_texts::kStillUnknown.french});
}
