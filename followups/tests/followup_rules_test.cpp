// The shared rules of follow-up rows, the topic history's paging and the relay request, without
// a database.
#include "core/testing/case_rows.h"
#include "followups/followup_rules.h"
#include "followups/mail_relay.h"
#include "followups/topic_history.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::followups;

namespace
{

const QDateTime kCreated(QDate(2004, 3, 2), QTime(9, 15, 0));

// The date, time and blank take 20 characters, which leaves 30 of the key's 50 for the name.
TEST(TopicKey, PrefixTimeThenNameCutToFiftyCharacters)
{
    EXPECT_EQ(rules::TopicKey(kCreated, QStringLiteral("Budget")),
              QStringLiteral("2004-03-02 09:15:00 Budget"));
    // The typed part has 14 characters, so the name has 40 and the uncut key would have 60. The
    // cut to 50 drops the last ten "x", which is why the name read back equals forty.left(30).
    const QString forty = QStringLiteral("L'été d'Anne: ") + QString(26, QLatin1Char('x'));
    const QString key = rules::TopicKey(kCreated, forty);
    EXPECT_EQ(key.size(), 50);
    EXPECT_EQ(rules::SubjectName(key), forty.left(30));
    // Apostrophes are kept as typed: they are bound, never doubled.
    EXPECT_TRUE(key.contains(QStringLiteral("L'été d'Anne")));
}

TEST(TopicKey, SubjectNameNeedsADatePrefix)
{
    EXPECT_EQ(rules::SubjectName(QStringLiteral("2004-03-02 09:15:00 Budget")),
              QStringLiteral("Budget"));
    // This text has 22 characters, more than the 20 of a prefix. Cutting by length alone would
    // return "ll", so the start must be checked to be a date first.
    EXPECT_EQ(rules::SubjectName(QStringLiteral("Not a dated key at all")),
              QStringLiteral("Not a dated key at all"));
    // The transfer log has a fixed subject that is translated for display. The last argument
    // chooses English when true and French when false.
    EXPECT_EQ(
        rules::ShownSubjectName(rules::TransferLogSubject(), QStringLiteral("DocumentsA"), true),
        QStringLiteral("Uploads and Downloads"));
    EXPECT_EQ(
        rules::ShownSubjectName(rules::TransferLogSubject(), QStringLiteral("DocumentsA"), false),
        QStringLiteral("Téléchargements"));
}

// One stored due date with its expected state and its text in both languages. PrintTo makes a
// failing case show its name instead of the struct's raw bytes.
struct DueRow {
    const char* name;
    const char* stored;
    bool closed;
    const char* french;
    const char* english;
    friend void PrintTo(const DueRow& r, std::ostream* os) { *os << r.name; }
};
// The limit is inclusive: 2049-12-31 23:59:59 is still open, and one second later the row is
// closed. An empty stored value counts as closed too.
const DueRow kDueRows[] = {
    {"Open", "2026-06-15 00:00:00", false, "2026-06-15", "2026-06-15"},
    {"DayBeforeTheLimit", "2049-12-31 23:59:59", false, "2049-12-31", "2049-12-31"},
    {"ClosedOnTheLimit", "2050-01-01 00:00:00", true, "Terminé", "Closed"},
    {"NoDueDateSaved", "2059-03-05 10:00:00", true, "Terminé", "Closed"},
    {"Missing", "", true, "Terminé", "Closed"},
};
class DueDates : public ::testing::TestWithParam<DueRow>
{
};
TEST_P(DueDates, ClosedFromTwentyFifty)
{
    const DueRow& r = GetParam();
    EXPECT_EQ(rules::IsClosed(QString::fromUtf8(r.stored)), r.closed);
    // The flag is true for French here, the reverse of ShownReferral and ShownSubjectName, where
    // true means English.
    EXPECT_EQ(rules::DueDateText(QString::fromUtf8(r.stored), true), QString::fromUtf8(r.french));
    EXPECT_EQ(rules::DueDateText(QString::fromUtf8(r.stored), false), QString::fromUtf8(r.english));
}
QUORVANE_CASE_ROWS(DueDates, kDueRows);

// "No due date" is saved as a real date, 20000 days after the save with the time of day kept:
// 2004-06-01 gives 2059-03-05. That lies past the 2050 limit, so such a row reads as closed
// without a separate marker.
TEST(DueDates, NoDueDateIsTwentyThousandDaysLater)
{
    const QDateTime saved(QDate(2004, 6, 1), QTime(14, 30, 5));
    const QDateTime stored = saved.addDays(rules::kNoDueDateDays);
    EXPECT_EQ(stored.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2059-03-05 14:30:05"));
    EXPECT_TRUE(rules::IsClosed(stored.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
}

struct TypedRow {
    const char* name;
    const char* typed;
    const char* expected; // empty: refused
    friend void PrintTo(const TypedRow& r, std::ostream* os) { *os << r.name; }
};
// A date without a time means midnight, and a date with slashes is read day first. An impossible
// day such as 31 February is refused, not rolled over into March, and blanks alone are refused as
// well.
const TypedRow kTypedRows[] = {
    {"Iso", "2026-06-20", "2026-06-20 00:00:00"},
    {"IsoWithTime", "2026-06-20 14:30:00", "2026-06-20 14:30:00"},
    {"DayMonthYear", "20/06/2026", "2026-06-20 00:00:00"},
    {"BareDigits", "20260620", "2026-06-20 00:00:00"},
    {"NoSuchDay", "31/02", ""},
    {"NoSuchDayWithYear", "2026-02-31", ""},
    {"Words", "tomorrow", ""},
    {"Empty", "  ", ""},
};
class TypedDueDates : public ::testing::TestWithParam<TypedRow>
{
};
TEST_P(TypedDueDates, ReadOrRefused)
{
    const TypedRow& r = GetParam();
    const auto parsed = rules::ParseDueDate(QString::fromUtf8(r.typed));
    if (QString::fromUtf8(r.expected).isEmpty()) {
        EXPECT_FALSE(parsed.has_value());
    } else {
        // Must be an ASSERT: reading through an empty optional on the next line would be undefined
        // behaviour.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                  QString::fromUtf8(r.expected));
    }
}
QUORVANE_CASE_ROWS(TypedDueDates, kTypedRows);

// Both languages share the one stored word "Tous", so a row saved in an English session also reads
// correctly in a French one. Stored names are trimmed and cut to 50 characters.
TEST(ReferralRules, AllIsStoredAsTousAndShownAsAllInEnglish)
{
    EXPECT_EQ(rules::StoredReferral(QStringLiteral("All")), QStringLiteral("Tous"));
    EXPECT_EQ(rules::StoredReferral(QStringLiteral(" Tous ")), QStringLiteral("Tous"));
    EXPECT_EQ(rules::StoredReferral(QString(70, QLatin1Char('n'))).size(), 50);
    EXPECT_EQ(rules::ShownReferral(QStringLiteral("Tous"), true), QStringLiteral("All"));
    EXPECT_EQ(rules::ShownReferral(QStringLiteral("Tous"), false), QStringLiteral("Tous"));
}

// The first word is dropped, the second is the type, and all that follows is the number, including
// its own blanks. A key without a blank yields two empty parts.
TEST(ContactKey, SplitAfterTheTeamCode)
{
    auto p = rules::ExtractContactType(QStringLiteral("TEAM Client 000123"));
    EXPECT_EQ(p.typeWord, QStringLiteral("Client"));
    EXPECT_EQ(p.number, QStringLiteral("000123"));
    p = rules::ExtractContactType(QStringLiteral("TEAM Client 00 12 3"));
    EXPECT_EQ(p.number, QStringLiteral("00 12 3"));
    p = rules::ExtractContactType(QStringLiteral("NOBLANK"));
    EXPECT_TRUE(p.typeWord.isEmpty());
    EXPECT_TRUE(p.number.isEmpty());
}

// ---- The history's slots ----

core::Recordset topicRows(int count)
{
    // The column names must be those TopicHistory::load asks for, since it reads its rows by name.
    core::Recordset rs({QStringLiteral("LastUpdatedBy"), QStringLiteral("LastUpdatedDate"),
                        QStringLiteral("ReferredToName"), QStringLiteral("FollowUpText"),
                        QStringLiteral("FollowUpDate"), QStringLiteral("Status"),
                        QStringLiteral("ContactType")});
    // Row 0 stands for the newest entry and is the only closed one, dated exactly on the limit.
    // The numbered texts let a test see which rows were kept and in what order.
    for (int i = 0; i < count; ++i)
        rs.appendRow(
            {QStringLiteral("Marie Curie"), QStringLiteral("2004-03-02 09:15:00"),
             QStringLiteral("Tous"), QStringLiteral("entry %1").arg(i),
             i == 0 ? QStringLiteral("2050-01-01 00:00:00") : QStringLiteral("2004-03-05 00:00:00"),
             QStringLiteral("Upload"), QStringLiteral("DocumentsA")});
    return rs;
}

// load keeps the first rows it is given and does not sort, so the query behind it has to deliver
// the newest first.
TEST(TopicHistory, HoldsTheHundredNewestOfALongTopic)
{
    TopicHistory h;
    h.load(topicRows(150), false);
    ASSERT_EQ(h.EntryCount(), 100);
    EXPECT_EQ(h.entry(0).Text, QStringLiteral("entry 0"));
    EXPECT_EQ(h.entry(99).Text, QStringLiteral("entry 99"));
    EXPECT_EQ(h.entry(0).DueDate, QStringLiteral("Closed"));
    EXPECT_EQ(h.entry(1).DueDate, QStringLiteral("2004-03-05"));
    EXPECT_EQ(h.entry(0).WrittenAt, QStringLiteral("2004-03-02 at 09:15"));
    EXPECT_EQ(h.entry(0).ReferredTo, QStringLiteral("All"));
    // The scroll bar ends at 100: the 100th newest entry alone, in slot 0.
    EXPECT_EQ(TopicHistory::Slot(0, 100, 100).entry, 99);
    // Slot 1 at position 100 would need index 100 + 1 - 1 = 100, one past the last entry, so it is
    // hidden.
    EXPECT_EQ(TopicHistory::Slot(1, 100, 100).kind, SlotContent::Kind::Hidden);
}

// "Upload" becomes "Envoyer" only because the rows' contact type starts with "Document" and the
// French flag is set.
TEST(TopicHistory, FrenchShowsTheTransferCodesOfADocument)
{
    TopicHistory h;
    h.load(topicRows(1), true);
    EXPECT_EQ(h.entry(0).Status, QStringLiteral("Envoyer"));
    EXPECT_EQ(h.entry(0).WrittenAt, QStringLiteral("2004-03-02 à 09:15"));
    EXPECT_EQ(h.entry(0).DueDate, QStringLiteral("Terminé"));
}

// The expected entry index for each slot at one scroll position. -1 covers two cases, as slot 0 is
// the editor when it shows no entry, while slots 1 and 2 are hidden.
struct SlotRow {
    const char* name;
    int entries;
    int position;
    int slot0; // -1 editor
    int slot1; // -1 hidden
    int slot2;
    friend void PrintTo(const SlotRow& r, std::ostream* os) { *os << r.name; }
};
// At position 3 of five entries the slots show 3 - 1 = 2, 3 + 1 - 1 = 3 and 3 + 2 - 1 = 4. At
// position 0 the editor takes slot 0, so the entries start one slot lower.
const SlotRow kSlotRows[] = {
    {"OneEntryAtTop", 1, 0, -1, 0, -1}, {"OneEntryScrolled", 1, 1, 0, -1, -1},
    {"FiveAtTop", 5, 0, -1, 0, 1},      {"FiveAtThree", 5, 3, 2, 3, 4},
    {"FiveAtTheEnd", 5, 5, 4, -1, -1},  {"NewTopic", 0, 0, -1, -1, -1},
};
class HistorySlots : public ::testing::TestWithParam<SlotRow>
{
};
TEST_P(HistorySlots, EveryEntryPassesThroughEachSlot)
{
    const SlotRow& r = GetParam();
    const auto index = [&](int slot) {
        const SlotContent c = TopicHistory::Slot(slot, r.position, r.entries);
        return c.kind == SlotContent::Kind::Entry ? c.entry : -1;
    };
    // The index helper gives -1 for the editor and for a hidden slot alike, so slot 0 needs this
    // separate check of its kind.
    EXPECT_EQ(TopicHistory::Slot(0, r.position, r.entries).kind == SlotContent::Kind::Editor,
              r.slot0 == -1);
    EXPECT_EQ(index(0), r.slot0);
    EXPECT_EQ(index(1), r.slot1);
    EXPECT_EQ(index(2), r.slot2);
}
QUORVANE_CASE_ROWS(HistorySlots, kSlotRows);

// The 100 loaded entries leave room for three saves. The fourth and fifth push out "entry 99" and
// "entry 98", so index 102 ends up holding "entry 97", behind five new entries and entries 0 to
// 96.
TEST(TopicHistory, ASaveOnAFullHistoryDropsTheOldest)
{
    TopicHistory h;
    h.load(topicRows(100), false);
    for (int i = 0; i < 5; ++i)
        h.addNewest({QStringLiteral("Jean Doe"), {}, {}, QStringLiteral("new %1").arg(i), {}, {}});
    EXPECT_EQ(h.EntryCount(), TopicHistory::kSlots);
    EXPECT_EQ(h.entry(0).Text, QStringLiteral("new 4"));
    EXPECT_EQ(h.entry(102).Text, QStringLiteral("entry 97"));
}

// ---- The relay request ----

TEST(MailRelayRequest, KeysInOrderAndOnlyTheRelaysCharactersEscaped)
{
    RelayMail m;
    m.to = QStringLiteral("Marie Curie");
    m.subject = QStringLiteral("L'été");
    // The body covers the characters that would change a query's meaning: percent, ampersand,
    // plus, hash and line breaks. Its outer blanks must be gone, while the apostrophe and accents
    // of the subject stay unescaped in the built string.
    m.body = QStringLiteral("  50% & more+1 #2\r\nbye  ");
    m.from = QStringLiteral("Jean Doe");
    m.toUrl = QStringLiteral("marie@example.org");
    m.fromUrl = QStringLiteral("jean@example.org");
    EXPECT_EQ(
        MailRelay::RequestUrl(QStringLiteral("http://relay/sendEmail.asp"), m),
        QStringLiteral("http://relay/sendEmail.asp?EmailTo=Marie%20Curie&EmailSubject=L'été"
                       "&EmailBody=50%25%20%26%20more%2B1%20%232%0D%0Abye&EmailFrom=Jean%20Doe"
                       "&EmailToURL=marie%40example.org&EmailFromURL=jean%40example.org"));
}

TEST(MailRelayRequest, AddressListWithBlanksAndEmptyPieces)
{
    // Each piece is trimmed before empty ones are dropped, so a stray blank between semicolons
    // does not become a request without an address.
    EXPECT_EQ(MailRelay::NoticeAddresses(QStringLiteral(" a@x.org ;;; b@y.org ; ")),
              (QStringList{QStringLiteral("a@x.org"), QStringLiteral("b@y.org")}));
    EXPECT_EQ(MailRelay::NoticeAddresses(QStringLiteral("a@x.org;b@y.org")).size(), 2);
    EXPECT_TRUE(MailRelay::NoticeAddresses(QStringLiteral(" ; ")).isEmpty());
}

} // namespace
