/*
 * Checks the table of contact types kept in the shared session: slots 10 to 149, each with a
 * two-character code, a French name and an English name, grouped by tens into categories 0 to 13.
 * Building fills the codes and the names in both languages, choosing a language then copies one
 * set into the display names, and a team's parameter row is laid over those last. The order
 * matters, because choosing a language again wipes the team's names. Lookups by display name see
 * the overlaid result, while lookups by French name use the built-in keys.
 */
#include "core/data/contact_type_table.h"
#include "core/data/recordset.h"
#include "core/values/session_state.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quorvane::core;

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Every test starts from a reset session with a freshly built table and no display names yet, so a
// test that reads display names must first call SetContactTypeNames or FillTypeDisplayNames.
class ContactTypeTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        BuildContactTypeTable(s);
    }
    // The session outlives the fixture, so names a test has set would otherwise still be there for
    // the next user of Session().
    void TearDown() override { ResetSession(); }

    // Bound before SetUp resets the session, so the tests count on ResetSession clearing that same
    // object in place.
    SessionState& s = Session();
};

// A one-row team parameter recordset with the given columns and values.
Recordset teamRow(const QStringList& columns, std::vector<FieldValue> values)
{
    // Values are matched to columns by position, so both lists must be given in the same order.
    Recordset rs(columns);
    rs.appendRow(std::move(values));
    return rs;
}

struct SlotCase {
    int slot;
    const char* code;
    const char* fr;
    const char* en;
};

} // namespace

// Samples named slots and the edges of the placeholder ranges. A placeholder's number can't be
// taken from its slot: 47 gives SansNom47, 77 gives SansNom75 and 100 gives SansNom81. The two
// languages also differ at 136 and 137, so each name is spelled out here.
TEST_F(ContactTypeTable, BuiltInSlots)
{
    const SlotCase cases[] = {
        {10, "CT", "Client", "Client"},
        {12, "EM", "Employé", "Employee"},
        {16, "QM", "QuorMember", "QuorMember"},
        {20, "SB", "Abonné", "Subscriber"},
        {46, "HP", "Hôpital", "Hospital"},
        {53, "SL", "École", "School"},
        {76, "BR", "Courtier", "Broker"},
        {96, "EQ", "Équipement", "Equipment"},
        {80, "A-", "DocumentsA", "DocumentsA"},
        {89, "J-", "DocumentsJ", "DocumentsJ"},
        // placeholders: codes by range, numbers shifted in the later ranges
        {17, "A1", "SansNom17", "NoName17"},
        {29, "A6", "SansNom29", "NoName29"},
        {39, "A9", "SansNom39", "NoName39"},
        {47, "B1", "SansNom47", "NoName47"},
        {69, "B9", "SansNom69", "NoName69"},
        {77, "C1", "SansNom75", "NoName75"},
        {79, "C3", "SansNom77", "NoName77"},
        {97, "C4", "SansNom78", "NoName78"},
        {99, "C6", "SansNom80", "NoName80"},
        {100, "D0", "SansNom81", "NoName81"},
        {119, "E9", "SansNom100", "NoName100"},
        {135, "G5", "SansNom116", "NoName116"},
        {136, "G6", "SansNom117", "NoName136"},
        {137, "G7", "SansNom118", "NoName117"},
        {138, "G8", "SansNom119", "NoName119"},
        {149, "H9", "SansNom130", "NoName130"},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(s.ContactTypeCodes[c.slot], QString::fromUtf8(c.code));
        EXPECT_EQ(s.ContactTypeNamesFr[c.slot], QString::fromUtf8(c.fr));
        EXPECT_EQ(s.ContactTypeNamesEn[c.slot], QString::fromUtf8(c.en));
    }
}

// Slots 10 to 149 make 140 entries. A set drops repeats, so a size of 140 proves that no name
// occurs twice in its language, which lookups by name need in order to give one slot.
TEST_F(ContactTypeTable, EverySlotFilledAndNamesUnique)
{
    QSet<QString> fr, en;
    QHash<QString, QList<int>> slotsOfCode;
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(s.ContactTypeCodes[slot].size(), 2);
        EXPECT_FALSE(s.ContactTypeNamesFr[slot].isEmpty());
        EXPECT_FALSE(s.ContactTypeNamesEn[slot].isEmpty());
        fr.insert(s.ContactTypeNamesFr[slot]);
        en.insert(s.ContactTypeNamesEn[slot]);
        slotsOfCode[s.ContactTypeCodes[slot]].append(slot);
    }
    EXPECT_EQ(fr.size(), 140);
    EXPECT_EQ(en.size(), 140);

    // Codes stand twice only where the table always had them so.
    QHash<QString, QList<int>> shared;
    // Keeps just the codes held by several slots. Their lists are in ascending order because the
    // loop above went up through the slots, and the comparison below depends on that order.
    for (auto it = slotsOfCode.cbegin(); it != slotsOfCode.cend(); ++it) {
        if (it.value().size() > 1)
            shared.insert(it.key(), it.value());
    }
    const QHash<QString, QList<int>> expected = {
        {"HP", {35, 46}}, {"PR", {40, 61}}, {"PT", {22, 62}}, {"AR", {43, 71}}, {"EN", {51, 75}}};
    EXPECT_EQ(shared, expected);

    // Slots just outside the range can be read but stay empty, both below 10 and at 150.
    for (int slot : {0, 5, 9, 150}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(s.ContactTypeCodes[slot].isEmpty());
        EXPECT_TRUE(s.ContactTypeNamesFr[slot].isEmpty());
        EXPECT_TRUE(s.ContactTypeNamesEn[slot].isEmpty());
    }
}

TEST_F(ContactTypeTable, BuildLeavesDisplayNamesEmptyAndCategoryNamesAlone)
{
    // Both values are set beforehand so that the build has something to clear and something to
    // leave alone.
    s.ContactTypeNames[20] = "Former team's name";
    s.CategoryNames[3] = "Kept";
    BuildContactTypeTable(s);
    for (const QString& name : s.ContactTypeNames)
        EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(s.CategoryNames[3], "Kept");
    EXPECT_EQ(s.CategoryNamesFr[1], QString::fromUtf8("Clientèle"));
    EXPECT_EQ(s.CategoryNamesEn[1], "Clients");
    EXPECT_EQ(s.CategoryNamesFr[4], QString::fromUtf8("Éducation"));
    EXPECT_EQ(s.CategoryNamesEn[13], "Others6");
}

TEST_F(ContactTypeTable, DisplayNamesFollowTheChosenLanguage)
{
    struct Case {
        bool french;
        const char* slot20;
        const char* category3;
    };
    for (const Case& c : {Case{true, "Abonné", "Société"}, Case{false, "Subscriber", "Society"}}) {
        SCOPED_TRACE(c.french);
        // The session language is set to the opposite of the flag. If the names followed it, the
        // French case would show Subscriber instead of Abonné.
        s.UiLanguage = c.french ? "ENGLISH" : "FRENCH"; // the option buttons decide, not this
        SetContactTypeNames(s, c.french);
        EXPECT_EQ(s.ContactTypeNames[20], QString::fromUtf8(c.slot20));
        EXPECT_EQ(s.CategoryNames[3], QString::fromUtf8(c.category3));
        EXPECT_TRUE(s.ContactTypeNames[150].isEmpty());
        for (int slot = 0; slot < kFirstContactTypeSlot; ++slot)
            EXPECT_TRUE(s.ContactTypeNames[slot].isEmpty());
    }
}

TEST_F(ContactTypeTable, TypeDisplayNamesAloneLeaveCategories)
{
    s.CategoryNames[2] = "Team category";
    FillTypeDisplayNames(s, false);
    EXPECT_EQ(s.ContactTypeNames[11], "Supplier");
    EXPECT_EQ(s.CategoryNames[2], "Team category");
}

// Types and categories follow different rules. A type name is trimmed, and null, empty or blank
// keeps the built-in one. A category name is taken with its spaces, and an empty one blanks the
// display; only null keeps the built-in.
TEST_F(ContactTypeTable, TeamNamesOverBuiltInNames)
{
    struct Case {
        const char* name;
        bool french;
        FieldValue type27;
        FieldValue cat3;
        const char* expectedType27;
        const char* expectedCat3;
    };
    const Case cases[] = {
        {"empty type keeps built-in", true, FieldValue(""), FieldValue::null(), "SansNom27",
         "Société"},
        {"blank type keeps built-in", false, FieldValue("   "), FieldValue::null(), "NoName27",
         "Society"},
        {"null type keeps built-in", false, FieldValue::null(), FieldValue::null(), "NoName27",
         "Society"},
        {"type taken trimmed", true, FieldValue("  Nos gens  "), FieldValue::null(), "Nos gens",
         "Société"},
        {"empty category blanks it", true, FieldValue::null(), FieldValue(""), "SansNom27", ""},
        {"category taken as it stands", false, FieldValue::null(), FieldValue(" Partners "),
         "NoName27", " Partners "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the built-in names for each case. Without it, "Nos gens" from the fourth case
        // would still stand in slot 27 when the fifth expects SansNom27.
        SetContactTypeNames(s, c.french);
        ApplyTeamContactNames(
            s, teamRow({"ID", "ContactType27", "ContactCat3"}, {FieldValue(7), c.type27, c.cat3}));
        EXPECT_EQ(s.ContactTypeNames[27], QString::fromUtf8(c.expectedType27));
        EXPECT_EQ(s.CategoryNames[3], QString::fromUtf8(c.expectedCat3));
    }
}

TEST_F(ContactTypeTable, TeamNamesFromAFullRow)
{
    // The row as PostgreSQL returns it: every column folded to lower case.
    QStringList columns{"id"};
    std::vector<FieldValue> values{FieldValue(1)};
    for (int c = 0; c < kContactCategoryCount; ++c) {
        // Lower-cased names must still be found, so the column match can't depend on case.
        columns << TeamCategoryColumn(c).toLower();
        values.push_back(c == 13 ? FieldValue("Archives") : FieldValue::null());
    }
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        columns << TeamContactTypeColumn(slot).toLower();
        // Slot 149 is the last one, so a loop that stopped one short would miss "Dernier".
        values.push_back(slot == 20    ? FieldValue("Membres du club")
                         : slot == 149 ? FieldValue("Dernier")
                                       : FieldValue::null());
    }
    SetContactTypeNames(s, true);
    ApplyTeamContactNames(s, teamRow(columns, values));

    EXPECT_EQ(s.ContactTypeNames[20], QString::fromUtf8("Membres du club"));
    EXPECT_EQ(s.ContactTypeNamesFr[20], QString::fromUtf8("Abonné")); // the stored key stays
    EXPECT_EQ(s.ContactTypeNames[149], "Dernier");
    EXPECT_EQ(s.ContactTypeNames[21], QString::fromUtf8("Bénéficiaire"));
    EXPECT_EQ(s.CategoryNames[13], "Archives");
    EXPECT_EQ(s.CategoryNames[0], "Standard");
    EXPECT_TRUE(s.ContactTypeNames[150].isEmpty());

    // Logging in again refills every display name: nothing of the team remains.
    SetContactTypeNames(s, false);
    EXPECT_EQ(s.ContactTypeNames[20], "Subscriber");
    EXPECT_EQ(s.CategoryNames[13], "Others6");
}

TEST_F(ContactTypeTable, MissingColumnsOrRowChangeNothing)
{
    SetContactTypeNames(s, false);
    // Copies, not references, so they still hold the earlier names after the calls below.
    const auto before = s.ContactTypeNames;
    const auto categoriesBefore = s.CategoryNames;

    ApplyTeamContactNames(s, teamRow({"ID", "EmployerNumber"}, {FieldValue(1), FieldValue("9")}));
    EXPECT_EQ(s.ContactTypeNames, before);
    EXPECT_EQ(s.CategoryNames, categoriesBefore);

    // A team without a parameter row.
    ApplyTeamContactNames(s, Recordset({"ID", "ContactType20", "ContactCat1"}));
    // The columns exist this time, so it is the lack of a row that must leave the names as they
    // were.
    EXPECT_EQ(s.ContactTypeNames, before);
    EXPECT_EQ(s.CategoryNames, categoriesBefore);
}

TEST_F(ContactTypeTable, ColumnNames)
{
    EXPECT_EQ(TeamContactTypeColumn(10), "ContactType10");
    EXPECT_EQ(TeamContactTypeColumn(149), "ContactType149");
    EXPECT_EQ(TeamCategoryColumn(0), "ContactCat0");
    EXPECT_EQ(TeamCategoryColumn(13), "ContactCat13");
}

// Within the range the category is slot / 10 - 1: 89 gives 7 and 149 gives 13. Slot 150 would give
// 14 by the same sum, so the upper bound needs its own check to return -1.
TEST_F(ContactTypeTable, Categories)
{
    const std::pair<int, int> cases[] = {{10, 0},   {19, 0}, {20, 1},   {89, 7},
                                         {149, 13}, {9, -1}, {150, -1}, {0, -1}};
    for (auto [slot, category] : cases) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(ContactCategoryOfSlot(slot), category);
    }
    EXPECT_EQ(FirstSlotOfCategory(7), 80);
    EXPECT_EQ(LastSlotOfCategory(13), 149);
}

TEST_F(ContactTypeTable, Lookups)
{
    EXPECT_EQ(SlotOfFrenchName(s, QString::fromUtf8("Abonné")), 20);
    EXPECT_EQ(SlotOfFrenchName(s, "QuorMember"), kQuorMemberSlot);
    EXPECT_EQ(SlotOfFrenchName(s, "Subscriber"), -1); // English names are not keys
    // Slots outside the range hold empty names, yet an empty search text must not match one of
    // them.
    EXPECT_EQ(SlotOfFrenchName(s, ""), -1);

    SetContactTypeNames(s, false);
    // Only slot 75 is renamed, so the other slots keep their English display names.
    ApplyTeamContactNames(s, teamRow({"ContactType75"}, {FieldValue("Ingénieurs civils")}));
    struct Case {
        const char* displayName;
        int slot;
        const char* code;
    };
    // Slots 51 and 75 share the code EN, so a code alone doesn't tell the slot. A name that
    // matches no slot gives -1 and the code ZZ.
    const Case cases[] = {
        {"Ingénieurs civils", 75, "EN"},                         // a team's own name
        {"Teacher", 51, "EN"},           {"Engineer", -1, "ZZ"}, // replaced by the team's name
        {"NoName136", 136, "G6"},        {"", -1, "ZZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName);
        EXPECT_EQ(SlotOfDisplayName(s, QString::fromUtf8(c.displayName)), c.slot);
        EXPECT_EQ(NumberingCodeOfDisplayName(s, QString::fromUtf8(c.displayName)), c.code);
    }
}

// One function judges by the French name and the other by the slot number, and they must agree on
// all 140 slots. Changing a built-in French name can therefore break this.
TEST_F(ContactTypeTable, DocumentTypes)
{
    for (int slot = kFirstContactTypeSlot; slot <= kLastContactTypeSlot; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(IsDocumentType(s.ContactTypeNamesFr[slot]), IsDocumentSlot(slot));
    }
    EXPECT_TRUE(IsDocumentType("Documents"));
    // The match is case-sensitive: a lower-case first letter is enough to refuse the name.
    EXPECT_FALSE(IsDocumentType("documentsA"));
}
