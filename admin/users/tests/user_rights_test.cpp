// The boxes of the user window against the rights text they write and read back.
#include "admin/users/user_rights.h"
#include "core/values/rights_string.h"

#include <gtest/gtest.h>

using namespace quorvane::admin;
using namespace quorvane::core;

namespace
{

// The rights must be ones that decoding leaves as they are, because the test also expects to get
// the same value back from the text.
struct EncodeCase {
    const char* name;
    UserRights rights;
    // The first eight characters written.
    QString head;
};

// Starts from a default UserRights, so a case names only the boxes that differ from it. The
// parameter is a plain function pointer: a lambda passed here converts to it only if it captures
// nothing.
UserRights with(void (*set)(UserRights&))
{
    UserRights r;
    set(r);
    return r;
}

// Builds the character from its code, so that a case can show the sum: a mask is written as 32
// plus its value, and ch(33) stands for mask 1.
QString ch(int code)
{
    return QString(QChar(char16_t(code)));
}

class Encode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(Encode, WritesTheFirstEightPositionsAndReadsThemBack)
{
    const EncodeCase& c = GetParam();
    // The null text stands for a user without earlier rights: it is padded with blanks, which is
    // why all positions after the eighth are expected blank below.
    const QString p = EncodeUserRights(c.rights, QString());
    ASSERT_EQ(p.size(), kPermissionsLength);
    EXPECT_EQ(p.left(8), c.head);
    EXPECT_EQ(p.mid(8), QString(kPermissionsLength - 8, QLatin1Char(' ')));
    EXPECT_EQ(DecodeUserRights(p), c.rights);
}

// The head reads as five digits followed by the accounting, procurement and profile characters.
// With nothing ticked the first digit is still "1", since it says that the user does not bill
// time, and a mask of 0 gives a blank. Bills time is the one box that shows in two places, as "0"
// in position 1 and as bit 1 of the profile.
INSTANTIATE_TEST_SUITE_P(
    EveryBox, Encode,
    ::testing::Values(
        EncodeCase{"Nothing", UserRights{}, "10000   "},
        EncodeCase{"NewUser", UserRights::NewUserDefaults(), "11000   "},
        EncodeCase{"BillsTime", with([](UserRights& r) { r.billsTime = true; }),
                   "00000  " + ch(33)},
        EncodeCase{"Activity", with([](UserRights& r) { r.activity = true; }), "10100   "},
        // Approval never stands without time entry.
        EncodeCase{"Approve", with([](UserRights& r) { r.approve = r.timeSheet = true; }),
                   "11010   "},
        EncodeCase{"Admin", with([](UserRights& r) { r.adminUsagers = true; }), "10001   "},
        EncodeCase{"GLAccounts", with([](UserRights& r) { r.accounting = 1; }),
                   "10000" + ch(33) + "  "},
        EncodeCase{"Cheques", with([](UserRights& r) { r.accounting = 2; }),
                   "10000" + ch(34) + "  "},
        EncodeCase{"Invoices", with([](UserRights& r) { r.accounting = 4; }),
                   "10000" + ch(36) + "  "},
        EncodeCase{"JournalEntries", with([](UserRights& r) { r.accounting = 8; }),
                   "10000" + ch(40) + "  "},
        EncodeCase{"AllAccounting", with([](UserRights& r) { r.accounting = 15; }),
                   "10000" + ch(47) + "  "},
        EncodeCase{"ChangeItems", with([](UserRights& r) { r.procurement = 1; }),
                   "10000 " + ch(33) + " "},
        EncodeCase{"PaymentRequests", with([](UserRights& r) { r.procurement = 16; }),
                   "10000 " + ch(48) + " "},
        EncodeCase{"AllProcurement", with([](UserRights& r) { r.procurement = 31; }),
                   "10000 " + ch(63) + " "},
        EncodeCase{"Branches", with([](UserRights& r) { r.canViewBranches = true; }),
                   "10000  " + ch(34)},
        EncodeCase{"PayWhenApproved",
                   with([](UserRights& r) { r.payment = ExpensePayment::WhenApproved; }),
                   "10000  " + ch(36)},
        EncodeCase{"PayWhenAuthorized",
                   with([](UserRights& r) { r.payment = ExpensePayment::WhenAuthorized; }),
                   "10000  " + ch(40)},
        EncodeCase{"Everything", with([](UserRights& r) {
                       // The values follow the order in which UserRights declares its fields, so a
                       // field added or moved there changes what this list means. The profile adds
                       // up to 1 + 2 + 8 = 11, hence ch(43).
                       r = {true, true, true,
                            true, true, 15,
                            31,   true, ExpensePayment::WhenAuthorized};
                   }),
                   "01111" + ch(47) + ch(63) + ch(43)}),
    [](const auto& info) { return info.param.name; });

// Starts from a text with all eight first positions in use, so that a position left unwritten by
// the encoder would show up in the result.
TEST(Encode, KeepsTheContactTypeRightsAndPositionNine)
{
    // Eight characters for the boxes, then "x" as position 9, which belongs neither to the boxes
    // nor to a contact slot.
    QString edited = QStringLiteral("00000") + ch(47) + ch(63) + ch(43) + QStringLiteral("x");
    edited = WithRightsChar(edited, 10, 127);
    edited = WithRightsChar(edited, 149, 96);
    const QString p = EncodeUserRights(UserRights::NewUserDefaults(), edited);
    // The old masks 15, 31 and 11 must give way to blanks, while the "x" behind them stays.
    EXPECT_EQ(p.left(9), QStringLiteral("11000   x"));
    // Index 9 is position 10, the first slot: 127 + 32 = 159.
    EXPECT_EQ(p.at(9), QChar(char16_t(159)));
    // Index 148 is position 149, the last slot: 96 + 32 = 128.
    EXPECT_EQ(p.at(148), QChar(char16_t(128)));
    // Position 150 lies past the last slot and keeps its padding blank.
    EXPECT_EQ(p.at(149), QLatin1Char(' '));
}

struct DecodeCase {
    const char* name;
    QString stored;
    UserRights expected;
};

class Decode : public ::testing::TestWithParam<DecodeCase>
{
};

// Checked in this direction only: several of these texts are ones that the encoder would not
// write, so encoding the result again would not return them.
TEST_P(Decode, ReadsWhatTheBoxesShow)
{
    EXPECT_EQ(DecodeUserRights(GetParam().stored), GetParam().expected);
}

// A short text is padded with blanks, and a blank in position 1 does not count as bills time,
// because only "0" does. In the over-long case each "1" read as a mask is 49 - 32 = 17: accounting
// keeps 1 of it, procurement all 17, and the profile has neither the branches bit nor an expense
// bit in it. Characters below the blank read as 0.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, Decode,
    ::testing::Values(
        DecodeCase{"Null", QString(), UserRights{}},
        DecodeCase{"Empty", QStringLiteral(""), UserRights{}},
        DecodeCase{"ShortBasicProfile", QStringLiteral("11000"), UserRights::NewUserDefaults()},
        DecodeCase{
            "OverLongIsCut", QStringLiteral("01000") + QString(200, QLatin1Char('1')),
            UserRights{true, true, false, false, false, 1, 17, false, ExpensePayment::Otherwise}},
        // Bits the accounting and profile fields do not define are dropped (49 - 32 = 17,
        // less 16 gives 1); bills time is read from position 1 only.
        DecodeCase{"UndefinedHighBits",
                   QStringLiteral("10000") + ch(32 + 48) + ch(32 + 48) + ch(32 + 49),
                   with([](UserRights& r) { r.procurement = 16; })},
        DecodeCase{"BillsTimeFromPositionOne", QStringLiteral("0"),
                   with([](UserRights& r) { r.billsTime = true; })},
        DecodeCase{"BelowBlank", QStringLiteral("10000") + ch(10) + ch(10) + ch(10), UserRights{}},
        // The last expense bit decoded (4, after 8) wins.
        DecodeCase{"BothPaymentBitsApprovedWins", QStringLiteral("10000  ") + ch(32 + 12),
                   with([](UserRights& r) { r.payment = ExpensePayment::WhenApproved; })},
        // Approval without time entry shows both ticked.
        DecodeCase{"ApprovalTicksTimeEntry", QStringLiteral("00010/?,"), with([](UserRights& r) {
                       // The characters "/", "?" and "," have the codes 47, 63 and 44, thus masks
                       // 15, 31 and 12. The second value is true although position 2 holds "0", as
                       // approval brings it along.
                       r = {true,  true,  false,
                            false, false, 15,
                            31,    false, ExpensePayment::WhenApproved};
                       // The fourth value of the list above left this false.
                       r.approve = true;
                   })}),
    [](const auto& info) { return info.param.name; });

struct ContactCase {
    const char* name;
    int slot;
    int mask;
    int stored;
};

class ContactRights : public ::testing::TestWithParam<ContactCase>
{
};

// The mask read back is the consistent one, which may differ from the mask passed in. The first
// nine positions must stay blank for each slot, which also shows that a refused slot 9 was not
// written.
TEST_P(ContactRights, KeepEachSlotConsistent)
{
    const ContactCase& c = GetParam();
    const QString p = WithContactTypeRights(QString(), c.slot, c.mask);
    ASSERT_EQ(p.size(), kPermissionsLength);
    EXPECT_EQ(ContactTypeRights(p, c.slot), c.stored);
    EXPECT_EQ(p.left(9), QString(9, QLatin1Char(' ')));
}

// Add is 4 and brings change, 2, and view, 1, hence 7. The other single rights gain only view,
// such as 8 + 1 = 9 for follow-ups. In the users' own slot, 127 loses the 4 of add and leaves 123.
// Slots 9 and 150 are the nearest positions outside the range on either side.
INSTANTIATE_TEST_SUITE_P(
    Slots, ContactRights,
    ::testing::Values(ContactCase{"ViewOnly", 10, kContactView, 1},
                      ContactCase{"AddGivesViewAndChange", 11, kContactAdd, 7},
                      ContactCase{"FollowUpGivesView", 12, kContactFollowUps, 9},
                      ContactCase{"ChequesGiveView", 20, kContactCheques, 17},
                      ContactCase{"InvoicesGiveView", 30, kContactInvoices, 33},
                      ContactCase{"PurchaseOrdersGiveView", 149, kContactPurchaseOrders, 65},
                      ContactCase{"AllSeven", 100, 127, 127},
                      ContactCase{"UsersOwnTypeNeverAdds", kQuorMemberSlot, 127, 123},
                      ContactCase{"NoneIsBlank", 50, 0, 0},
                      ContactCase{"OutsideTheSlotsWritesNothing", 150, 127, 0},
                      ContactCase{"PositionNineIsNoSlot", 9, 127, 0}),
    [](const auto& info) { return info.param.name; });

} // namespace
