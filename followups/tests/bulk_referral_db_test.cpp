// The contact list's bulk referral on a real engine: one topic per active member, keys one
// second apart from the server's clock, one written-at stamp, and refusals that write nothing.
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"
#include "followups/bulk_referral.h"
#include "followups/followup_tables.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::followups;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Server time that the tests freeze. As a key it fills 19 characters, "2024-03-05 10:15:07", and
// one blank follows before the subject.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 15, 7));

// Shared ground for the bulk referral tests: a real database, a logged-in user of team ACME, a
// clock that stands still and a handler that collects messages. A test adjusts request, calls run
// with some contacts, then compares the outcome, the collected messages and the rows read straight
// through the database probe.
class Referral : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        RegisterFollowUpTables(Schema::instance());
        db = std::make_unique<TestDatabase>();
        // The tick equals ServerClockTick below, so no time has passed since ServerClockBase and
        // the server's clock reads exactly kNow. Without this the expected keys and stamps would
        // depend on how fast the test runs.
        SetTickSource([] { return quint32(5000); });
        // Answers at once, so no prompt can hold a test, and keeps the text for the checks. The
        // lambda captures this, which is why TearDown has to remove it.
        SetMessageHandler([this](const MessageRequest& r) {
            messages << r.text;
            return r.buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
        });
        // A failed assertion here makes GoogleTest skip the test body, while TearDown still runs.
        // The apostrophe in the name has to reach LastUpdatedBy unchanged.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .name(QStringLiteral("Jean"), QStringLiteral("O'Doe"))
                        .logIn());
        Session().UiLanguage = QStringLiteral("ENGLISH");
        Session().ServerClockBase = kNow;
        Session().ServerClockTick = 5000;
        Session().SessionMachineID = QStringLiteral("77");
        Session().CurrentWindowName = QStringLiteral("Contacts");
        // Filled by position: due date, status, subject, text. The blanks around status and text
        // are there to be trimmed, and the apostrophe and accents have to survive the write.
        request = {QStringLiteral("2024-03-20"), QStringLiteral(" 12.50 "),
                   QStringLiteral("Budget"), QStringLiteral("  Please check l'été's budget  ")};
    }
    void TearDown() override
    {
        SetMessageHandler({});
        SetTickSource({});
        // Connections go first, then the session's data server, and the database itself last, so
        // that nothing still holds it when it is destroyed.
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
        db.reset();
    }
    // Builds a contact of type QuorMember whose number is the team, the type and the user, such as
    // "ACME QuorMember ANNE". Names are passed on untrimmed so that run has to tidy them.
    static ReferralContact member(const char* user, const char* first, const char* name,
                                  bool inactive = false)
    {
        return {QStringLiteral("ACME QuorMember ") + QString::fromLatin1(user),
                QString::fromUtf8(first), QString::fromUtf8(name), inactive};
    }
    // Tests read these columns by position, 0 for the key up to 12 for the seen mark, so a new
    // column belongs at the end. Keys start with their time, and sorting by key therefore returns
    // the rows of a run in the order written.
    Recordset written() const
    {
        return db->probe().rows(QStringLiteral(
            "SELECT FollowUpSubject, ReferredToName, ContactNumber, ContactType, LastFollowUp, "
            "LastUpdatedBy, LastUpdatedDate, FollowUpText, FollowUpDate, Status, MachineID, "
            "NoOrganisme, SeenByReferredTo FROM FollowUps ORDER BY FollowUpSubject"));
    }

    std::unique_ptr<TestDatabase> db;
    QStringList messages;
    ReferralRequest request;
};

TEST_F(Referral, ActiveMembersGetOneTopicEachOneSecondApartInChosenOrder)
{
    BulkReferral referral(Session());
    // BOB is inactive and sits between two active members: he gets no row and uses up no second,
    // so CARL takes 10:15:08, not 10:15:09. CARL has no first name, and his full name must come
    // out as "Sagan" with no blank before it.
    const QList<ReferralContact> to{
        member("ANNE", " Anne ", "O'Hara"), member("BOB", "Bob", "Gone", true),
        member("CARL", "", " Sagan "), member("DIDI", "Didi", "Durand")};
    ASSERT_EQ(referral.run(request, to), BulkReferral::Outcome::Written);
    EXPECT_EQ(referral.written(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    const Recordset rs = written();
    // Fatal on purpose, since the loop below reads three rows.
    ASSERT_EQ(rs.rowCount(), 3);
    const QStringList keys{"2024-03-05 10:15:07 Budget", "2024-03-05 10:15:08 Budget",
                           "2024-03-05 10:15:09 Budget"};
    const QStringList names{"Anne O'Hara", "Sagan", "Didi Durand"};
    const QStringList numbers{"ACME QuorMember ANNE", "ACME QuorMember CARL",
                              "ACME QuorMember DIDI"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(rs.value(r, 0).toText(), keys[r]);
        EXPECT_EQ(rs.value(r, 1).toText(), names[r]);
        EXPECT_EQ(rs.value(r, 2).toText(), numbers[r]);
        EXPECT_EQ(rs.value(r, 3).toText(), QStringLiteral("QuorMember"));
        // Each row starts a topic of its own, so all three carry the newest mark.
        EXPECT_EQ(rs.value(r, 4).toInteger(), 1);
        EXPECT_EQ(rs.value(r, 5).toText(), QStringLiteral("Jean O'Doe"));
        // One written-at stamp for the run, from the server's clock.
        EXPECT_EQ(rs.value(r, 6).toText(), QStringLiteral("2024-03-05 10:15:07"));
        EXPECT_EQ(rs.value(r, 7).toText(), QStringLiteral("Please check l'été's budget"));
        // Compares the day alone, whatever time the column holds after it.
        EXPECT_EQ(rs.value(r, 8).toText().left(10), QStringLiteral("2024-03-20"));
        EXPECT_EQ(rs.value(r, 9).toText(), QStringLiteral("12.50"));
        EXPECT_EQ(rs.value(r, 10).toText(), QStringLiteral("77"));
        EXPECT_EQ(rs.value(r, 11).toText(), QStringLiteral("ACME"));
        EXPECT_EQ(rs.value(r, 12).toInteger(), 0);
    }
}

TEST_F(Referral, AnEarlierTopicWithTheSameKeyKeepsItsNewestMark)
{
    // Puts in a topic with exactly the key the run will make first, but about contact X. Clearing
    // newest marks by key alone would take the mark from this row too.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO FollowUps (NoOrganisme, FollowUpSubject, LastFollowUp, "
                       "ContactNumber) VALUES ('ACME', '2024-03-05 10:15:07 Budget', 1, 'X')")));
    BulkReferral referral(Session());
    ASSERT_EQ(referral.run(request, {member("ANNE", "Anne", "Lee")}),
              BulkReferral::Outcome::Written);
    EXPECT_EQ(db->probe().count("FollowUps", "ContactNumber = 'X' AND LastFollowUp = 1"), 1);
}

TEST_F(Referral, ALongSubjectIsCutSoThatTheKeyHoldsFiftyCharacters)
{
    // The stamp and its blank take 20 of the 50 characters, so 30 of these 40 letters remain in
    // the key.
    request.subject = QString(40, QLatin1Char('s'));
    BulkReferral referral(Session());
    ASSERT_EQ(referral.run(request, {member("ANNE", "Anne", "Lee")}),
              BulkReferral::Outcome::Written);
    EXPECT_EQ(written().value(0, 0).toText(),
              QStringLiteral("2024-03-05 10:15:07 ") + QString(30, QLatin1Char('s')));
}

// One refused request and the message it must give. The name becomes part of the test's name, so
// it may hold letters and digits but no blanks.
struct RefusalRow {
    const char* name;
    const char* date;
    const char* subject;
    const char* text;
    bool readOnly;
    const char* message; // the English message shown; "" for the read-only notice
};

// Joins the fixture above with GoogleTest's parameter access, so SetUp and TearDown run around
// each refusal row.
class Refusals : public Referral, public ::testing::WithParamInterface<RefusalRow>
{
};

TEST_P(Refusals, WriteNothing)
{
    const RefusalRow& row = GetParam();
    request.dueDate = QString::fromLatin1(row.date);
    request.subject = QString::fromLatin1(row.subject);
    request.text = QString::fromLatin1(row.text);
    // The other rows keep JDOE, so that their refusal can come from the request alone.
    if (row.readOnly)
        Session().CurrentUserID = QStringLiteral("READONLY");
    BulkReferral referral(Session());
    EXPECT_EQ(referral.run(request, {member("ANNE", "Anne", "Lee")}),
              BulkReferral::Outcome::Refused);
    // Exactly one message: a refusal stops at its first reason. The check is fatal because first()
    // needs an element.
    ASSERT_EQ(messages.size(), 1);
    // For the read-only row the wording is left open, but the count above still demands that a
    // notice was shown.
    if (*row.message) {
        EXPECT_EQ(messages.first().toStdString(), row.message);
    }
    EXPECT_EQ(db->probe().count("FollowUps"), 0);
}

// "2024-02-30" has the right form but names no real day, and the blank text and subject are not
// empty strings, so checking the form or the length alone would let these rows through. The lambda
// at the end names the tests, as in Panel/Refusals.WriteNothing/NotADate.
INSTANTIATE_TEST_SUITE_P(
    Panel, Refusals,
    ::testing::Values(
        RefusalRow{"EmptyDate", "", "Budget", "text", false,
                   "The follow up date is invalid, please correct it then try again."},
        RefusalRow{"NotADate", "2024-02-30", "Budget", "text", false,
                   "The follow up date is invalid, please correct it then try again."},
        RefusalRow{"BlankMessage", "2024-03-20", "Budget", "   ", false,
                   "Please enter a follow up message, then try again."},
        RefusalRow{"BlankSubject", "2024-03-20", "  ", "text", false,
                   "Please enter a follow up topic, then try again."},
        RefusalRow{"ReadOnlyUser", "2024-03-20", "Budget", "text", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Referral, OnlyInactiveMembersWriteNothingAndSayNothing)
{
    BulkReferral referral(Session());
    // With its one contact left out, the run has no entry to write. That is an outcome of its own,
    // neither a refusal nor a failure, and no message goes with it.
    EXPECT_EQ(referral.run(request, {member("BOB", "Bob", "Gone", true)}),
              BulkReferral::Outcome::NothingToWrite);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(db->probe().count("FollowUps"), 0);
}

TEST_F(Referral, AFailedBatchIsReportedAndWritesNoEntry)
{
    // The table is gone: every try fails.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("DROP TABLE FollowUps")));
    BulkReferral referral(Session());
    // Two members, so the batch that fails holds more than one entry.
    EXPECT_EQ(referral.run(request, {member("ANNE", "Anne", "Lee"), member("DIDI", "Didi", "D")}),
              BulkReferral::Outcome::Failed);
    ASSERT_FALSE(messages.isEmpty());
    // Compares the last message, which leaves room for others shown while the tries were failing.
    EXPECT_EQ(messages.last(),
              QStringLiteral("The follow ups could not be referred. No follow up was saved."));
}

} // namespace
