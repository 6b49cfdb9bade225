// The call discipline: attempts, the connection-lost dialog, labels, timing and the clock.
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// Answers with the scripted outcomes in turn and remembers the labels it was given.
class ScriptedServer : public DataServer
{
public:
    // With no fields set, an Outcome is a success. The fields are tested in the order raise,
    // refuse, ok, so {true, true} throws although ok is true, and {false} is a plain failure
    // carrying the default code.
    struct Outcome {
        bool ok = true;
        bool raise = false;
        std::optional<RequestRefused::Why> refuse = std::nullopt;
        // A failure a new attempt can mend (the engine chose this transaction to end).
        QString code = QStringLiteral("40P01");
    };
    // Read by position and not consumed. Calls beyond its end succeed, so a script must list every
    // failure a test relies on.
    QList<Outcome> script;
    QStringList labels;
    // Both the number of calls made and the index of the next script entry. A test that sets it
    // back to 0 replays the script from the start.
    int calls = 0;

    int ExecuteSQL(const QString&, int& elapsed, const QString&, QString& debug) override
    {
        // On entry debug holds the caller's label, and on return it holds the result text. The
        // label must be saved before the throws below, so that raised calls are recorded too.
        labels.append(debug);
        // QList::value returns the given default when the index is out of range, which is what
        // lets the script run out without harm.
        const Outcome o = script.value(calls++, Outcome{});
        if (o.raise)
            throw TransportError("no answer");
        if (o.refuse)
            throw RequestRefused(*o.refuse, "refused by the service");
        elapsed = o.ok ? 12 : -2;
        // calls has already been incremented here, so the first failure reads "attempt 1". The
        // tests use this number to tell which attempt's error they are looking at.
        debug = o.ok ? QStringLiteral("OK")
                     : QStringLiteral("SQLno = 1 ErrorNo = %1, ErrorMsg = attempt %2")
                           .arg(o.code)
                           .arg(calls);
        return o.ok ? 1 : -2;
    }
    // The tests reach the server through ExecuteSQL. The remaining overrides return empty values
    // and leave calls, labels and script untouched.
    QString GetNextTransactionNumber(const QString&, int&, const QString&, QString&) override
    {
        return {};
    }
    std::optional<Recordset> ReturnRs(const QString&, int&, const QString&, QString&) override
    {
        return {};
    }
    std::optional<Recordset> ExecSQLReturnRs(const QString&, const QString&, int&, const QString&,
                                             QString&) override
    {
        return {};
    }
    QDateTime ReturnTwoRs(const QString&, const QString&, std::optional<Recordset>&,
                          std::optional<Recordset>&, int&, const QString&, QString&) override
    {
        return {};
    }
};

struct Dialog {
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
};

class ServerCall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.scrambleTable = ScrambleTable::generate();
        // LAN is the starting mode, where a failed attempt brings up only the notice. Tests of the
        // Internet questions switch to NET themselves.
        session.ConnectionMode = QStringLiteral("LAN");
        session.RequestPrefix = QStringLiteral("00;;");
        session.CurrentWindowName = QStringLiteral("Contacts");
        session.dataServer = server;
        // Stands in for the real message boxes: it records each request and takes the next
        // scripted answer. With no answers left it replies Ok or Yes, so a test that scripts none
        // keeps going instead of ending the program.
        SetMessageHandler([this](const MessageRequest& r) {
            dialogs.append({r.text, r.icon, r.buttons});
            return answers.isEmpty()
                       ? (r.buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes)
                       : answers.takeFirst();
        });
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SetMessageHandler({}); }

    QStringList dialogTexts() const
    {
        QStringList t;
        // Only the first 24 characters are kept, which is the length of kA, kB and kC. Changing
        // the cut means changing those constants as well.
        for (const Dialog& d : dialogs)
            t.append(d.text.left(24));
        return t;
    }

    SessionState session;
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    QList<Dialog> dialogs;
    QList<MsgAnswer> answers;
};

const QString kA = QStringLiteral("Your connection to the Q");
const QString kB = QStringLiteral("Can you re-establish you");
const QString kC = QStringLiteral("Is you Internet connecti");

} // namespace

TEST_F(ServerCall, RetriedAttemptsCarryThePreviousErrorAsTheirLabel)
{
    // The third attempt is the last one allowed, so this is the longest run of failures that can
    // still end well.
    server->script = {{false}, {false}, {true}};
    ServerCallRetry call(session, QStringLiteral("CmdSave"));
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), 1);
    EXPECT_TRUE(call.ok());
    ASSERT_EQ(server->labels.size(), 3);
    // The first label is the window name from the session, a space, and the name given to the
    // call. A call made without a name is labelled "Contacts" alone.
    EXPECT_EQ(server->labels[0], QStringLiteral("Contacts CmdSave"));
    EXPECT_EQ(server->labels[1], QStringLiteral("SQLno = 1 ErrorNo = 40P01, ErrorMsg = attempt 1"));
    EXPECT_EQ(server->labels[2], QStringLiteral("SQLno = 1 ErrorNo = 40P01, ErrorMsg = attempt 2"));
    // LAN mode: notice D only, once per failed attempt.
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].icon, MsgIcon::Warning);
    EXPECT_EQ(dialogs[0].buttons, MsgButtons::OkCancel);
    // Only the final attempt is timed into the total. Had the two failures been added, it would be
    // 12 - 2 - 2 = 8.
    EXPECT_EQ(session.TimingCaption, QStringLiteral("Server = 12 ms, Cumul = 12 ms"));
}

TEST_F(ServerCall, ACallThatFailsEveryAttemptGivesUpAndCountsMinusTwo)
{
    server->script = {{false}, {false}, {false}};
    session.CumulativeServerMs = 100;
    QString caption;
    // The session outlives caption, which is captured by reference, so the sink may only be called
    // while this test body runs.
    session.timingCaptionSink = [&](const QString& c) { caption = c; };
    ServerCallRetry call(session);
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), -2);
    EXPECT_FALSE(call.ok());
    EXPECT_EQ(server->calls, 3);
    // The notice also follows the last attempt, although no further one will be made.
    EXPECT_EQ(dialogs.size(), 3);
    // A call that gives up adds its -2 once, 100 - 2 = 98, and not once for each attempt, which
    // would give 94.
    EXPECT_EQ(session.CumulativeServerMs, 98);
    EXPECT_EQ(caption, QStringLiteral("Server = -2 ms, Cumul = 98 ms"));
    EXPECT_EQ(call.status().debugInfo,
              QStringLiteral("SQLno = 1 ErrorNo = 40P01, ErrorMsg = attempt 3"));
}

// A statement the engine refused would be refused again: one attempt, one message that says so,
// no connection-lost dialog; a lock another session held past the wait is told as such. Failures
// of the link or a restart are still tried again.
TEST_F(ServerCall, AStatementTheEngineRefusedIsShownOnce)
{
    // The whole message text is compared below, so the language has to be fixed.
    session.UiLanguage = QStringLiteral("ENGLISH");
    const QString refused = QStringLiteral("The server could not carry out this operation, "
                                           "which has been abandoned: attempt 1");
    const QString inUse =
        QStringLiteral("The data is in use by another user; please try again in a moment.");
    const std::pair<const char*, QString> kCases[] = {
        {"23505", refused}, {"22P05", refused}, {"57014", refused}, {"19", refused},
        {"-4", refused},    {"55P03", inUse},   {"5", inUse},       {"6", inUse}};
    for (const auto& [code, text] : kCases) {
        // The second entry would succeed, so a wrongly made retry would show up as a return value
        // of 1 and a second call.
        server->script = {{false, false, {}, QString::fromLatin1(code)}, {true}};
        // Also restarts the numbering, which the expected text "attempt 1" depends on.
        server->calls = 0;
        dialogs.clear();
        ServerCallRetry call(session);
        EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), -2) << code;
        EXPECT_EQ(server->calls, 1) << code;
        // The engine did answer, so the caller can know that the statement was not carried out.
        EXPECT_FALSE(call.status().outcomeUnknown) << code;
        ASSERT_EQ(dialogs.size(), 1) << code;
        EXPECT_EQ(dialogs[0].text, text) << code;
    }
    // These codes are checked directly on the error text, without a server. The code has to be
    // found behind the "SQLno = 1" prefix.
    for (const char* code : {"-1", "08006", "57P01", "40001", "53300"})
        EXPECT_TRUE(FailureARetryCanMend(
            QStringLiteral("SQLno = 1 ErrorNo = %1, ErrorMsg = x").arg(QLatin1String(code))))
            << code;
}

TEST_F(ServerCall, NetModeAsksAboutTheInternetFirst)
{
    session.ConnectionMode = QStringLiteral("NET");
    // There is only one failure, so all six dialogs belong to the same attempt.
    server->script = {{false}, {true}};
    // A: No, B: Yes, C: No (back to B), B: Yes, C: Yes, then D: OK.
    answers = {MsgAnswer::No,  MsgAnswer::Yes, MsgAnswer::No,
               MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Ok};
    ServerCallRetry call(session);
    call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1")));
    EXPECT_TRUE(call.ok());
    const QString kD = QStringLiteral("Your connection to the Q");
    // kA and kD are equal once cut to 24 characters. The icons and the word "Cancel" checked below
    // tell the first dialog from the last.
    EXPECT_EQ(dialogTexts(), (QStringList{kA, kB, kC, kB, kC, kD}));
    EXPECT_EQ(dialogs[0].icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs[5].icon, MsgIcon::Warning);
    EXPECT_TRUE(dialogs[5].text.contains(QStringLiteral("Cancel")));
}

TEST_F(ServerCall, TheUserCanEndTheProgramFromTheDialog)
{
    session.ConnectionMode = QStringLiteral("NET");
    server->script = {{false}};
    answers = {MsgAnswer::No, MsgAnswer::No}; // A: No, B: No
    ServerCallRetry call(session);
    EXPECT_THROW(call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), ProgramEnded);

    session.ConnectionMode = QStringLiteral("LAN");
    // Without this the second call would read past the one-entry script, succeed, and show no
    // dialog.
    server->calls = 0;
    dialogs.clear();
    answers = {MsgAnswer::Cancel};
    ServerCallRetry again(session);
    EXPECT_THROW(again.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))),
                 ProgramEnded);
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(ServerCall, TransportFailuresDoNotUseUpAttemptsButAreBounded)
{
    // Four calls are needed, one more than the three attempts allowed, so this passes only if the
    // two raised calls are not counted as attempts.
    server->script = {{true, true}, {true, true}, {false}, {true}};
    ServerCallRetry call(session);
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), 1);
    EXPECT_TRUE(call.ok());
    EXPECT_EQ(server->calls, 4);
    // Raised calls keep the caller's label.
    EXPECT_EQ(server->labels[2], QStringLiteral("Contacts"));

    // A transport that never answers ends the call with a message, not an endless loop.
    server->script.clear();
    // The script must hold at least kMaxTransportRepeats + 1 raising entries. With fewer, the
    // default outcome would answer and the call would succeed.
    for (int i = 0; i < 50; ++i)
        server->script.append({true, true});
    server->calls = 0;
    dialogs.clear();
    ServerCallRetry dead(session);
    EXPECT_EQ(dead.ExecuteSQL(SqlStatement(QStringLiteral("UPDATE x SET y = 1"))), -2);
    EXPECT_FALSE(dead.ok());
    // The first call plus the permitted repeats.
    EXPECT_EQ(server->calls, ServerCallRetry::kMaxTransportRepeats + 1);
    // The lost-connection notice in LAN mode has the Warning icon, so Critical marks the closing
    // message.
    EXPECT_EQ(dialogs.last().icon, MsgIcon::Critical);
    EXPECT_TRUE(dead.status().debugInfo.contains(QStringLiteral("no answer")));
}

TEST_F(ServerCall, NoDataAccessObjectFailsLikeALostConnection)
{
    // Drops only the session's pointer. The fixture still holds the server.
    session.dataServer.reset();
    ServerCallRetry call(session);
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("SELECT 1"))), -2);
    EXPECT_FALSE(call.ok());
    // Each try without a server object brings up one dialog, and the limit is the same as for a
    // transport that never answers.
    EXPECT_EQ(dialogs.size(), ServerCallRetry::kMaxTransportRepeats + 1);
}

TEST_F(ServerCall, ATextTheScramblerCannotCarryFailsOnceWithoutRetries)
{
    session.ConnectionMode = QStringLiteral("NET");
    ServerCallRetry call(session);
    // The explicit length carries the zero byte, at index 9, into the string. Without it the
    // conversion would stop there and leave ordinary text that can be sent.
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(QString::fromUtf8("SELECT 'a\0b'", 11))), -2);
    EXPECT_FALSE(call.ok());
    // The text is rejected before the server is reached, so there is nothing a retry could change.
    EXPECT_EQ(server->calls, 0);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(dialogs[0].text.contains(QStringLiteral("cannot be sent")));
}

TEST_F(ServerCall, ARefusedRequestFailsOnceAndSaysWhyItWasRefused)
{
    const std::pair<RequestRefused::Why, const char*> cases[] = {
        {RequestRefused::Why::TooLarge, "larger than the data service accepts"},
        {RequestRefused::Why::OtherRelease, "not of the same release"},
        {RequestRefused::Why::Unreadable, "could not read this request"}};
    for (const auto& [why, said] : cases) {
        server->calls = 0;
        // The script ends after this refusal, so a second try would succeed and return 1.
        server->script = {ScriptedServer::Outcome{true, false, why}};
        dialogs.clear();
        ServerCallRetry call(session);
        EXPECT_EQ(call.ExecuteSQL(SqlStatement(QStringLiteral("SELECT 1"))), -2);
        EXPECT_FALSE(call.ok());
        EXPECT_EQ(server->calls, 1) << said;
        ASSERT_EQ(dialogs.size(), 1) << said;
        EXPECT_TRUE(dialogs[0].text.contains(QLatin1String(said))) << dialogs[0].text.toStdString();
        EXPECT_FALSE(dialogs[0].text.contains(QStringLiteral("character")));
        // The exception's own text is kept for diagnosis, while the dialog gives the reason in the
        // user's terms.
        EXPECT_TRUE(call.status().debugInfo.contains(QStringLiteral("refused by the service")));
    }
}

TEST(ServerClock, NowRoundsToTheSecondAndSurvivesTheWrap)
{
    SessionState s;
    const QDateTime base(QDate(2006, 5, 1), QTime(10, 0, 0));
    struct Case {
        quint32 syncTick;
        quint32 readTick;
        QTime expected;
    };
    // The time is the base plus the tick difference, rounded to the nearest second: 90,700 ms
    // gives 91 s and 10:01:31, while 90,499 ms gives 90 s and 10:01:30. In the wrap case 501 ms
    // pass up to the wrap and 90,199 after it, again 90,700.
    const Case cases[] = {
        {1000, 1000 + 90700, QTime(10, 1, 31)},
        {1000, 1000 + 90499, QTime(10, 1, 30)},
        {0xFFFFFFFFu - 500, 90199, QTime(10, 1, 31)}, // 90,700 ms across the wrap
        {5, 5, QTime(10, 0, 0)},
    };
    for (const Case& c : cases) {
        // The tick source must be set before the synchronisation, which takes the current tick as
        // its starting point.
        SetTickSource([&] { return c.syncTick; });
        SyncServerClock(s, base);
        SetTickSource([&] { return c.readTick; });
        EXPECT_EQ(ServerNow(s).time(), c.expected) << c.syncTick;
    }
    // The last source refers to a loop variable that no longer exists, so it must not stay
    // installed for later tests.
    SetTickSource({});
}

TEST(ServerClock, ServerConnectTimeColumnResynchronises)
{
    SessionState s;
    // The odd capitals show that the column is found whatever the case of its name.
    Recordset rs(QStringList{QStringLiteral("servERconnecttime")});
    rs.appendRow({FieldValue(QStringLiteral("2007-08-09 10:11:12"))});
    SyncServerClock(s, rs);
    EXPECT_EQ(s.ServerClockBase, QDateTime(QDate(2007, 8, 9), QTime(10, 11, 12)));
}

// A refused key is told from other failures whether it comes from one statement or from a
// batch, which names its failed statement first.
TEST(UniqueKeyError, ARefusedKeyIsToldFromOtherFailuresAlsoInABatch)
{
    // The number alone does not decide: 19 counts as a refused key with a UNIQUE message but not
    // with a NOT NULL one. Only the leading ErrorNo is read, so the -1 entry is not a refused key
    // even though its message quotes 23505.
    const struct {
        const char* text;
        bool refused;
    } cases[] = {
        {"ErrorNo = 23505, ErrorMsg = duplicate key value", true},
        {"ErrorNo = 19, ErrorMsg = UNIQUE constraint failed: Transactions.NoOrganisme", true},
        {"ErrorNo = 2067, ErrorMsg = UNIQUE constraint failed: Groups.GroupNumber", true},
        {"SQLno = 3 ErrorNo = 23505, ErrorMsg = duplicate key value", true},
        {"SQLno = 12 ErrorNo = 2067, ErrorMsg = UNIQUE constraint failed: x", true},
        {"ErrorNo = 19, ErrorMsg = NOT NULL constraint failed: x", false},
        {"SQLno = 2 ErrorNo = 40P01, ErrorMsg = deadlock detected", false},
        {"SQLno = 2 ", false},
        {"ErrorNo = -1, ErrorMsg = The request cannot be sent: ErrorNo = 23505,", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUniqueKeyViolation(QString::fromUtf8(c.text)), c.refused) << c.text;
}
