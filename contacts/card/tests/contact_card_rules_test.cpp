// The card's rules that need no database: number proposals, the shape of fields on leaving,
// the rights of a contact type, web links and the envelope.
#include "contacts/card/contact_field_format.h"
#include "contacts/card/contact_type_rights.h"
#include "contacts/contact_type_lookup.h"
#include "contacts/window/contact_envelope.h"
#include "contacts/window/contact_web_link.h"
#include "core/data/contact_type_table.h"
#include "core/testing/case_rows.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::contacts;

namespace
{

// ---- Next number ----

struct NumberRow {
    const char* name;
    // An empty list stands for a type with no contact yet. That differs from a list holding one
    // empty string, which stands for a contact stored with a blank number.
    QStringList stored; // the two highest, as the store reads them
    const char* typeName;
    const char* expected;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in place
    // of the raw bytes of the struct.
    friend void PrintTo(const NumberRow& r, std::ostream* os) { *os << r.name; }
};

// The trailing digits are raised by one and keep their width until they overflow it: FS0099 gives
// FS0100, CT999 gives CT1000. The hyphen in A-9 counts as text and not as a minus sign, so the
// result is A-10. The row with both CT1000 and CT999 matters because a text sort puts CT999 on
// top, which would propose CT1000 a second time.
const NumberRow kNumberRows[] = {
    {"CT007", {"CT007"}, "Client", "CT008"},
    {"CT999", {"CT999"}, "Client", "CT1000"},
    {"CT1000AfterCT999ByValue", {"CT1000", "CT999"}, "Client", "CT1001"},
    {"HyphenNine", {"A-9"}, "Client", "A-10"},
    {"DigitsOnly", {"12"}, "Client", "13"},
    {"NoTrailingDigits", {"ABC"}, "Client", "ABC1"},
    {"EmptyStored", {""}, "Client", "1"},
    {"PaddingKept", {"FS0099"}, "Supplier", "FS0100"},
    {"NoContactOfTheType", {}, "Supplier", "FS001"},
    {"NoSlotForTheName", {}, "Nobody", "ZZ001"},
};

class NextNumberRows : public ::testing::TestWithParam<NumberRow>
{
};

// Takes the same two steps for each row: the type name gives a prefix, then the highest stored
// number, if there is one, gives the next. The prefix shows in the result only when nothing is
// stored, as in FS001 for Supplier; a stored A-9 under Client stays in its own series.
TEST_P(NextNumberRows, Proposes)
{
    // The table is built and the names are set before the lookup, because prefixOf searches by
    // type name. A name that fits no slot, such as Nobody, still yields a usable prefix, seen in
    // ZZ001.
    core::SessionState s;
    core::BuildContactTypeTable(s);
    core::SetContactTypeNames(s, false);
    const NumberRow& r = GetParam();
    const QString prefix = ContactTypeLookup(s).prefixOf(QString::fromUtf8(r.typeName));
    // The null pointer means no stored number and starts the series at 001. A pointer to an empty
    // string means a blank stored number and gives plain 1.
    if (r.stored.isEmpty()) {
        EXPECT_EQ(NextContactNumber(nullptr, prefix), QString::fromUtf8(r.expected));
    } else {
        // The result is kept in a local because NextContactNumber takes its address, so it has to
        // live through the call.
        const QString highest = HighestByValue(r.stored);
        EXPECT_EQ(NextContactNumber(&highest, prefix), QString::fromUtf8(r.expected));
    }
}
QUORVANE_CASE_ROWS(NextNumberRows, kNumberRows);

// ---- Leave formatting ----

enum class Shape { Phone, Postal, Credit, FreeAmount, FreeDate };

struct LeaveRow {
    const char* name;
    Shape shape;
    const char* typed;
    // An empty string is a valid outcome, the field being cleared, so it can't be used to mean a
    // refusal; nullptr carries that meaning.
    const char* expected; // nullptr: refused
    friend void PrintTo(const LeaveRow& r, std::ostream* os) { *os << r.name; }
};

// Text that doesn't fit a phone or postal pattern comes back as typed, while a date that can't be
// read is refused. Credit and free amounts differ on zero and on bad text: credit falls back to
// 0.00, a free amount becomes empty. A comma is read as the decimal sign, so 12,5 gives 12.50.
const LeaveRow kLeaveRows[] = {
    {"PhoneTenDigits", Shape::Phone, "5145551234", "514-555-1234"},
    {"PhoneWithBlanks", Shape::Phone, "514 555 1234", "514 555 1234"},
    {"PhoneNineDigits", Shape::Phone, "514555123", "514555123"},
    {"PhoneElevenDigits", Shape::Phone, "15145551234", "15145551234"},
    {"PhoneWithLetters", Shape::Phone, "514555ABCD", "514555ABCD"},
    {"PostalCodeJoined", Shape::Postal, "A1B2C3", "A1B 2C3"},
    {"PostalCodeAlreadySpaced", Shape::Postal, "A1B 2C3", "A1B 2C3"},
    {"PostalCodeFive", Shape::Postal, "A1B2C", "A1B2C"},
    {"PostalCodeLetterLast", Shape::Postal, "A1B2CD", "A1B2CD"},
    {"PostalCodeLowerCase", Shape::Postal, "a1b2c3", "a1b2c3"},
    {"PostalCodeLetters", Shape::Postal, "ABCDEF", "ABCDEF"},
    {"CreditEmpty", Shape::Credit, "", "0.00"},
    {"CreditComma", Shape::Credit, "12,5", "12.50"},
    {"CreditText", Shape::Credit, "lots", "0.00"},
    {"CreditNegative", Shape::Credit, "-50", "-50.00"},
    {"FreeAmountZero", Shape::FreeAmount, "0", ""},
    {"FreeAmountZeroComma", Shape::FreeAmount, "0,00", ""},
    {"FreeAmountText", Shape::FreeAmount, "abc", ""},
    {"FreeAmountWhole", Shape::FreeAmount, "1500", "1500.00"},
    {"DateMonthDay", Shape::FreeDate, "0315", "2026-03-15"},
    {"DateEightDigits", Shape::FreeDate, "20250704", "2025-07-04"},
    {"DateSlashes", Shape::FreeDate, "2025/07/04", "2025-07-04"},
    {"DateBlank", Shape::FreeDate, "   ", ""},
    {"DateMonth13", Shape::FreeDate, "20251304", nullptr},
    {"DateFiveDigits", Shape::FreeDate, "12345", nullptr},
    {"DateFebruary30", Shape::FreeDate, "20250230", nullptr},
};

class LeaveRows : public ::testing::TestWithParam<LeaveRow>
{
};

// Sends the typed text to the one formatter its shape names and compares the outcome as an
// optional, so a refusal and an emptied field stay apart.
TEST_P(LeaveRows, Shapes)
{
    const LeaveRow& r = GetParam();
    const QString typed = QString::fromUtf8(r.typed);
    std::optional<QString> got;
    // Each Shape needs its own case here. A shape without one would leave got empty, and a row
    // expecting a refusal would then pass without any formatter being called.
    switch (r.shape) {
    case Shape::Phone:
        got = FormatPhoneOnLeave(typed);
        break;
    case Shape::Postal:
        got = FormatPostalCodeOnLeave(typed);
        break;
    case Shape::Credit:
        got = FormatCreditLimitOnLeave(typed);
        break;
    case Shape::FreeAmount:
        got = FormatFreeAmountOnLeave(typed);
        break;
    case Shape::FreeDate:
        // The fixed reference day supplies the missing year, so 0315 gives 2026-03-15 whatever day
        // the test runs.
        got = NormalizeFreeDate(typed, QDate(2026, 6, 15));
        break;
    }
    if (r.expected)
        EXPECT_EQ(got, std::optional<QString>(QString::fromUtf8(r.expected)));
    else
        EXPECT_FALSE(got.has_value());
}
QUORVANE_CASE_ROWS(LeaveRows, kLeaveRows);

TEST(Keywords, StoredPaddedAndCut)
{
    // One blank goes in front and two behind.
    EXPECT_EQ(PaddedWordList(QStringLiteral("vip golf")), QStringLiteral(" vip golf  "));
    // The word is cut and not the padding: 1 blank, 47 of the 97 letters and 2 blanks make 50.
    // Cutting the padded text at 50 instead would lose the closing blanks.
    const QString stored = PaddedWordList(QString(97, QLatin1Char('k')));
    EXPECT_EQ(stored.size(), 50);
    EXPECT_EQ(stored, QLatin1Char(' ') + QString(47, QLatin1Char('k')) + QStringLiteral("  "));
}

// ---- Rights of a contact type ----

struct RightsRow {
    const char* name;
    int slot; // the type in use
    // The value is a sum of bits. Taking 4 from 127 leaves 123, and the DocumentWithoutAdd row
    // then loses both add and upload while it keeps follow-ups, download and save.
    int mask;
    bool procurement;
    bool accounting;
    // The two invoice rows share slot, mask and session rights and differ only here. With the
    // first two states off, the invoice and cheque lists stay but the new invoice and new cheque
    // rights go.
    MenuRightStates menus;
    // Expected
    bool commercial, newPO, invoiceList, newInvoice, chequeList, newCheque, followUps, add,
        download, upload, web, profile, save;
    friend void PrintTo(const RightsRow& r, std::ostream* os) { *os << r.name; }
};

// The values are positional, so the thirteen closing booleans must stay in the order of the fields
// above; two swapped ones would still compile. The slot counts as well as the mask: slot 80 with
// the full mask 127 gets no commercial fields, web site or profile, while slot 10 with mask 0
// keeps the last two.
const RightsRow kRightsRows[] = {
    {"BlankRightsChar",
     10,
     0,
     true,
     true,
     {true, true, true},
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     false},
    {"FullMaskOnDocumentType",
     80,
     127,
     true,
     true,
     {true, true, true},
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     true,
     true,
     false,
     false,
     true},
    {"DocumentWithoutAdd",
     80,
     123,
     true,
     true,
     {true, true, true},
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     false,
     true,
     false,
     false,
     false,
     true},
    {"CommercialWithoutProcurement",
     11,
     64 + 1,
     false,
     true,
     {true, true, true},
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     false},
    {"InvoicesWithoutAccountingInvoices",
     10,
     32 + 16 + 1,
     true,
     true,
     {false, false, true},
     false,
     false,
     true,
     false,
     true,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     false},
    {"InvoicesAndChequesWithAccounting",
     10,
     32 + 16 + 1,
     true,
     true,
     {true, true, true},
     false,
     false,
     true,
     true,
     true,
     true,
     false,
     false,
     false,
     false,
     true,
     true,
     false},
    {"CommercialOnly",
     11,
     64,
     true,
     true,
     {true, true, true},
     true,
     true,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     false},
    {"ViewChangeAddFollowUps",
     10,
     15,
     false,
     false,
     {true, true, true},
     false,
     false,
     false,
     false,
     false,
     false,
     true,
     true,
     false,
     false,
     true,
     true,
     true},
};

class RightsRows : public ::testing::TestWithParam<RightsRow>
{
};

// Builds a session in which one slot alone has been given rights, then checks each right with its
// own EXPECT, so a failing row reports all its differences at once.
TEST_P(RightsRows, GovernTheCard)
{
    const RightsRow& r = GetParam();
    core::SessionState s;
    core::BuildContactTypeTable(s);
    core::SetContactTypeNames(s, false);
    // Starting from an empty rights string means that only the slot under test is given a mask.
    s.UserPermissions = core::WithRightsChar(QString(), r.slot, r.mask);
    s.HasProcurementRight = r.procurement;
    s.HasAccountingRight = r.accounting;
    // The type is passed by name, as read back from the session, so the call must find the slot
    // again from that name. The names therefore have to be set first.
    const CardRights got = ContactTypeRightsFor(s, s.ContactTypeNames[r.slot], r.menus);
    EXPECT_EQ(got.commercialFields, r.commercial);
    EXPECT_EQ(got.newPurchaseOrder, r.newPO);
    EXPECT_EQ(got.invoiceList, r.invoiceList);
    EXPECT_EQ(got.newInvoice, r.newInvoice);
    EXPECT_EQ(got.chequeList, r.chequeList);
    EXPECT_EQ(got.newCheque, r.newCheque);
    EXPECT_EQ(got.followUps, r.followUps);
    EXPECT_EQ(got.add, r.add);
    EXPECT_EQ(got.download, r.download);
    EXPECT_EQ(got.uploadAndLog, r.upload);
    EXPECT_EQ(got.webSite, r.web);
    EXPECT_EQ(got.profileAndAgenda, r.profile);
    EXPECT_EQ(got.save, r.save);
}
QUORVANE_CASE_ROWS(RightsRows, kRightsRows);

// The lock hangs on the name and not on the slot: slot 16 keeps its rights string throughout, yet
// renaming it to Staff turns the lock off.
TEST(Rights, MemberTypeLocksByItsBuiltInNameOnly)
{
    core::SessionState s;
    core::BuildContactTypeTable(s);
    core::SetContactTypeNames(s, false);
    s.UserPermissions = core::WithRightsChar(QString(), 16, 3);
    EXPECT_TRUE(ContactTypeRightsFor(s, QStringLiteral("QuorMember"), {}).lockMemberNames);
    s.ContactTypeNames[16] = QStringLiteral("Staff");
    EXPECT_FALSE(ContactTypeRightsFor(s, QStringLiteral("Staff"), {}).lockMemberNames);
    // An empty type text finds no slot: no right at all.
    const CardRights none = ContactTypeRightsFor(s, QString(), {});
    // The web site right doesn't need a mask, so it stays on even here, where save is off.
    EXPECT_EQ(none.mask, 0);
    EXPECT_FALSE(none.save);
    EXPECT_TRUE(none.webSite);
}

// ---- Web links ----

struct WebRow {
    const char* name;
    const char* typed;
    bool file;
    const char* target;
    const char* folder;
    friend void PrintTo(const WebRow& r, std::ostream* os) { *os << r.name; }
};

// A leading digit with a double slash or backslash is replaced by the root of that index, joined
// by exactly one separator: root 1 lacks the slash and gets it, root 3 has it and it isn't
// doubled. With no root to use, 4//x stays as typed. The web marker is dropped in either case, and
// //srv paths are turned into backslash form.
const WebRow kWebRows[] = {
    {"PlainAddress", "www.example.com", false, "www.example.com", ""},
    {"MarkerUpper", "WEBhttp://x.org", false, "http://x.org", ""},
    {"MarkerLower", "webhttp://x.org", false, "http://x.org", ""},
    {"RootWithoutSlash", "1//page.htm", false, "http://root.example/page.htm", ""},
    {"RootWithSlash", "3//page.htm", false, "http://three.example/page.htm", ""},
    {"RootFolder", "2\\\\docs\\a.doc", true, "\\\\srv\\share\\docs\\a.doc",
     "\\\\srv\\share\\docs\\"},
    {"EmptyRoot", "4//x", false, "4//x", ""},
    {"DrivePath", "C:\\files\\plan.xls", true, "C:\\files\\plan.xls", "C:\\files\\"},
    {"SlashNetworkPath", "//srv/share/f.txt", true, "\\\\srv\\share\\f.txt", "\\\\srv\\share\\"},
    {"ScriptAddressStaysAnAddress", "javascript:alert(1)", false, "javascript:alert(1)", ""},
};

class WebRows : public ::testing::TestWithParam<WebRow>
{
};

TEST_P(WebRows, Reads)
{
    const WebRow& r = GetParam();
    // Entry 0 is left empty so that the digits 1 to 3 match the array index directly.
    const std::array<QString, 4> roots = {QString(), QStringLiteral("http://root.example"),
                                          QStringLiteral("\\\\srv\\share"),
                                          QStringLiteral("http://three.example/")};
    const WebLink link = ReadWebLink(QString::fromUtf8(r.typed), roots);
    EXPECT_EQ(link.file, r.file);
    EXPECT_EQ(link.target, QString::fromUtf8(r.target));
    EXPECT_EQ(link.workingFolder, QString::fromUtf8(r.folder));
}
QUORVANE_CASE_ROWS(WebRows, kWebRows);

TEST(WebLink, RootReferenceKeepsNinetyNineCharacters)
{
    const std::array<QString, 4> roots = {QString(), QStringLiteral("http://r"), QString(),
                                          QString()};
    // The limit applies to the part after 1// alone. Of the 150 letters 99 remain, and neither the
    // root nor the slash added between them counts towards it.
    const WebLink link = ReadWebLink(QStringLiteral("1//") + QString(150, QLatin1Char('p')), roots);
    EXPECT_EQ(link.target, QStringLiteral("http://r/") + QString(99, QLatin1Char('p')));
}

// ---- Envelope ----

TEST(Envelope, FilledFromTheTemplate)
{
    // addressC is left unset on purpose of the check below: its template line has nothing to print
    // and must come out as a dot. The country holds text that looks like a marker, which must be
    // printed as it is.
    EnvelopeValues v;
    v.contactNumber = QStringLiteral("ACME Fournisseur FS001");
    v.feminine = true;
    v.firstName = QStringLiteral("Éloïse");
    v.name = QStringLiteral("O'Brien");
    v.addressA = QStringLiteral("12 rue Saint-Denis");
    v.state = QStringLiteral("QC");
    v.zip = QStringLiteral("H2X 1K4");
    v.country = QStringLiteral("=Country=");
    const QStringList lines = {QStringLiteral(""),
                               QStringLiteral("  =ContactName="),
                               QStringLiteral("  =AddressA="),
                               QStringLiteral("=AddressC="),
                               QStringLiteral("  =State= =Zip="),
                               QStringLiteral("=Country="),
                               QStringLiteral("ref =ContactNo=")};
    // Blank lines and lines left blank after filling become a dot, so the number of lines is
    // unchanged. Leading blanks survive, which keeps the indentation of the template.
    EXPECT_EQ(FillEnvelope(lines, v, false),
              (QStringList{".", "  Ms. Éloïse O'Brien", "  12 rue Saint-Denis", ".", "  QC H2X 1K4",
                           "=Country=", "ref ACME Fournisseur FS001"}));
    EXPECT_EQ(EnvelopeAddressee(v, true), QStringLiteral("Mme Éloïse O'Brien"));
    // With the flag cleared the same values give the bare name: the title goes, and so does the
    // first name, although it is still set.
    v.feminine = false;
    EXPECT_EQ(EnvelopeAddressee(v, true), QStringLiteral("O'Brien"));
}

TEST(Envelope, ShippedTemplateReadsAndFills)
{
    const QStringList lines = ReadEnvelopeTemplate(
        QStringLiteral(QUORVANE_SOURCE_DIR "/resources/EnveloppeTemplate.txt"));
    // Stops here on an empty list, since the loop below would otherwise have no line to check.
    ASSERT_FALSE(lines.isEmpty());
    EnvelopeValues v;
    v.name = QStringLiteral("Acme");
    const QStringList printed = FillEnvelope(lines, v, true);
    // The list is searched for a whole line, so the indentation has to match exactly and nothing
    // may follow the name.
    EXPECT_TRUE(printed.contains(QStringLiteral("                              Acme")));
    // Most values are unset, so this shows that their markers are removed and not printed. It also
    // means the template can't use an equals sign as ordinary text.
    for (const QString& line : printed)
        EXPECT_FALSE(line.contains(QLatin1Char('=')));
}

TEST(Envelope, MissingFileIsUnreadable)
{
    QTemporaryDir dir;
    // Starts as true so that the false checked below can only have been written by the call.
    bool readable = true;
    EXPECT_TRUE(
        ReadEnvelopeTemplate(dir.filePath(QStringLiteral("none.txt")), &readable).isEmpty());
    EXPECT_FALSE(readable);
}

} // namespace
