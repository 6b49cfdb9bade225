// The two files for the desktop contact database, byte for byte against expected files.
#include "contacts/search/contact_export.h"
#include "contacts/search/contact_list_query.h"
#include "contacts/search/followup_export.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/values/csv_writer.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;

namespace
{

// The path starts from the source directory set at build time, so the tests do not depend on the
// working directory. A file that cannot be opened fails the test with its name, but the function
// still returns, with no bytes.
QByteArray expected(const char* name)
{
    QFile f(QStringLiteral(QUORVANE_SOURCE_DIR "/contacts/tests/data/") +
            QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Sets up the one global session that the exporters read. Each test must still call language()
// before exporting, because SetUp fills only the stored French names and leaves the display names
// to that call.
class ExportFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test left in the shared session, since only a few slots are
        // filled below.
        core::ResetSession();
        auto& s = core::Session();
        s.CurrentTeam = QStringLiteral("ACME");
        s.ContactTypeNamesFr[10] = QStringLiteral("Client");
        s.ContactTypeNamesFr[11] = QStringLiteral("Fournisseur");
        s.ContactTypeNamesFr[12] = QStringLiteral("Employe");
    }
    void TearDown() override { core::ResetSession(); }
    // Changes the display names and the interface language together. The stored keys in
    // ContactTypeNamesFr stay the same in both languages, so the same rows can be exported under
    // either one.
    void language(bool french)
    {
        auto& s = core::Session();
        s.UiLanguage = french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
        s.ContactTypeNames[10] = QStringLiteral("Client");
        s.ContactTypeNames[11] =
            french ? QStringLiteral("Fournisseur") : QStringLiteral("Supplier");
        s.ContactTypeNames[12] = french ? QStringLiteral("Employé") : QStringLiteral("Employee");
    }

    // Two contacts: one with every kind of value (a quote and a comma in an address, an
    // accent, a blank date, a negative amount), one with nulls and a type no slot names.
    static core::Recordset contacts()
    {
        // The columns come from the list query itself, so the values below are matched by position
        // and must follow its order, 36 to a row.
        core::Recordset rs(ContactListQuery::columns());
        const FieldValue null = FieldValue::null();
        // The type is in lower case while slot 11 holds "Fournisseur", so the expected title
        // depends on the lookup matching the two.
        rs.appendRow({"fournisseur",
                      0,
                      "FS001",
                      "Madame",
                      " Marie ",
                      "D'Anjou",
                      "Rue \"Haute\", 2",
                      "",
                      null,
                      "QC",
                      "J0N 1P0",
                      "Canada",
                      "450-555-1234",
                      null,
                      "Éric",
                      "R1",
                      "m@x.ca",
                      " VIP GOLF  ",
                      "Français",
                      "",
                      "2024-03-05",
                      "1900-01-01",
                      1,
                      -12.5,
                      null,
                      "2024-01-02",
                      null,
                      "2024-02-03",
                      "",
                      1,
                      null,
                      7,
                      1234.567,
                      null,
                      3.1,
                      "ACME Fournisseur FS001"});
        // Starts with all 36 columns null and fills only a few, which puts the null handling of
        // nearly every field to the test. "Mystery" is in none of the slots that SetUp fills.
        std::vector<FieldValue> bare(36, null);
        bare[0] = "Mystery";
        bare[2] = "X1";
        bare[3] = "N/A";
        bare[4] = "   ";
        bare[5] = "Solo";
        bare[35] = "ACME Mystery X1";
        rs.appendRow(bare);
        return rs;
    }
    // Builds the whole file in memory, title line first. The flag goes straight to the exporter:
    // true is the administrator's case, with every field given, and false is the case where the
    // restricted fields are blanked.
    static QByteArray contactFile(bool restricted)
    {
        const core::Recordset rs = contacts();
        const ContactExport exporter(core::Session(), restricted);
        core::CsvWriter file;
        file.addLine(ContactExport::header());
        for (int r = 0; r < rs.rowCount(); ++r)
            exporter.addRow(core::RowReader(rs, r), file);
        return file.bytes();
    }
};

// Compares complete files, so a change in column order, quoting, line ends or encoding fails here
// as well as a wrong value.
TEST_F(ExportFiles, AnAdministratorInEnglishGetsEveryFieldWithTheEnglishTitle)
{
    language(false);
    EXPECT_EQ(contactFile(true), expected("MyContacts_administrator_english.csv"));
}

// Uses the same two contacts as the administrator's test, so the expected files differ only
// through the flag and the language.
TEST_F(ExportFiles, AnotherUserGetsTheRestrictedFieldsBlankedInFrench)
{
    language(true);
    EXPECT_EQ(contactFile(false), expected("MyContacts_member_french.csv"));
}

TEST_F(ExportFiles, FollowUpsGiveTheirSubjectWithoutStampAndTheirTextOnOneLine)
{
    language(false);
    // These are the column names that FollowUpExport::query selects; addRow reads them by name, so
    // a column renamed there must be renamed here.
    core::Recordset rs({"ContactType", "ContactNumber", "LastFollowUp", "SeenByReferredTo",
                        "FollowUpDate", "LastUpdatedDate", "LastUpdatedBy", "ReferredToName",
                        "FollowUpSubject", "Status", "FollowUpText"});
    const FieldValue null = FieldValue::null();
    // The subject should lose its stamp and leave "Budget". In the text, each CR LF becomes " < ",
    // the outer blank goes, and the tabs and quotes turn into blanks, so it starts with "< first
    // line" and ends with a blank where the last tab was.
    rs.appendRow({"Fournisseur", "ACME Fournisseur FS001", 1, null, "2050-01-01",
                  "2006-03-14 16:05:09", "Jeanne Doe", "Marie D'Anjou",
                  "2006-03-14 16:05:09 Budget", "12.50", "\r\nfirst\tline \"q\"\r\nsecond\t"});
    // Covers the other side of each case: the type in capitals, null date, name and status, quotes
    // inside a name, a subject made of its stamp alone, and a text whose outer blanks are trimmed
    // to "été".
    rs.appendRow({"FOURNISSEUR", "ACME Fournisseur FS002", 0, 1, null, "2006-03-15", "Bob \"B\"",
                  null, "2006-03-15 09:00:00 ", null, "  été  "});
    const FollowUpExport exporter(core::Session());
    core::CsvWriter file;
    file.addLine(FollowUpExport::header());
    for (int r = 0; r < rs.rowCount(); ++r)
        exporter.addRow(core::RowReader(rs, r), file);
    EXPECT_EQ(file.bytes(), expected("MyFollowUps_english.csv"));
}

// One case of SingleLine: the test's name, the text given and the line expected.
struct SingleLineRow {
    const char* name;
    const char* text;
    const char* line;
};

class SingleLineRows : public ::testing::TestWithParam<SingleLineRow>
{
};

// toStdString() gives UTF-8, so the result is compared by content with the expected literal.
TEST_P(SingleLineRows, ReplacesBreaksTabsAndQuotes)
{
    EXPECT_EQ(FollowUpExport::SingleLine(QString::fromUtf8(GetParam().text)).toStdString(),
              GetParam().line);
}

// The cases pin the order of the steps. "\r\ntext" first becomes " < text" and is then trimmed to
// "< text", while the tab in "end\t" is replaced only after trimming and stays as a blank. A lone
// line feed is no CR LF pair, so it gives a plain blank instead of " < ". The lambda names each
// case after its first member, which must therefore be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(FollowUpText, SingleLineRows,
                         ::testing::Values(SingleLineRow{"TwoLines", "one\r\ntwo", "one < two"},
                                           SingleLineRow{"LeadingBreak", "\r\ntext", "< text"},
                                           SingleLineRow{"Tab", "a\tb", "a b"},
                                           SingleLineRow{"Quote", "say \"hi\"", "say  hi "},
                                           SingleLineRow{"TrailingTabStaysAsBlank", "end\t",
                                                         "end "},
                                           SingleLineRow{"LoneLineFeed", "a\nb", "a b"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which types the follow-up file covers: the follow-up right with the view right, on the type
// shown or on every type for the all-types entry.
struct FollowUpTypesRow {
    const char* name;
    // The rights masks given to slot 10 (Client) and slot 11 (Supplier, stored as Fournisseur).
    int clientMask;
    int supplierMask;
    const char* combo;
    const char* type;
    // The stored French keys expected as bound values, in slot order.
    QStringList keys; // empty: nothing selected
};

class FollowUpTypesRows : public ::testing::TestWithParam<FollowUpTypesRow>
{
};

// Checks the statement's text and its bound values without running it, so no database is needed.
TEST_P(FollowUpTypesRows, SelectOnlyTypesTheUserMayExport)
{
    // Resets at the start as well as at the end: a failed ASSERT leaves the test early and skips
    // the last line, and the next case must not inherit this one's session.
    core::ResetSession();
    auto& s = core::Session();
    s.CurrentTeam = QStringLiteral("ACME");
    s.UiLanguage = QStringLiteral("ENGLISH");
    s.ContactTypeNames[10] = QStringLiteral("Client");
    s.ContactTypeNamesFr[10] = QStringLiteral("Client");
    s.ContactTypeNames[11] = QStringLiteral("Supplier");
    s.ContactTypeNamesFr[11] = QStringLiteral("Fournisseur");
    // Begins with a full rights string and then replaces two of its characters. The other slots
    // have no names after the reset, so their rights cannot add a key.
    QString rights = core::NewTeamAdministratorRights();
    rights = core::WithRightsChar(rights, 10, GetParam().clientMask);
    rights = core::WithRightsChar(rights, 11, GetParam().supplierMask);
    s.UserPermissions = rights;
    const core::SqlStatement st = FollowUpExport(s).query(QString::fromLatin1(GetParam().combo),
                                                          QString::fromLatin1(GetParam().type));
    // Stops the case here if the statement has another shape, because the checks below count on
    // its parameter positions.
    ASSERT_TRUE(st.text.startsWith("SELECT ContactType, ContactNumber"));
    EXPECT_TRUE(st.text.contains("NoOrganisme = ? AND FollowUpSubject <> ?"));
    EXPECT_EQ(st.params.at(0).toText(), QStringLiteral("ACME"));
    EXPECT_EQ(st.params.at(1).toText(), QStringLiteral("2002-01-01 12:00:00 Téléchargements"));
    QStringList bound;
    // The first two parameters are the team and the excluded subject, so the type keys start at
    // index 2.
    for (int i = 2; i < st.params.size(); ++i)
        bound << st.params.at(i).toText();
    EXPECT_EQ(bound, GetParam().keys);
    // The impossible condition must be there exactly when no type is left, and must not appear
    // beside real keys.
    EXPECT_EQ(st.text.contains(" AND 1 = 0"), GetParam().keys.isEmpty());
    EXPECT_TRUE(st.text.endsWith(" ORDER BY ContactNumber, RecordID"));
    core::ResetSession();
}

// A mask passes only with both 1 (view) and 8 (follow-ups). So 9 and 127 pass, while 1 | 16 | 32 |
// 64 = 113 and 7 lack the 8, and 8 alone lacks the 1. Both ".All" and ".Tous" must count as all
// types, even though the session is in English. In OneTypeAllowed, "supplier" finds "Supplier"
// whatever its case and binds the stored "Fournisseur". UnknownType matches no slot, so it ends
// with no keys, just like a type without the right.
INSTANTIATE_TEST_SUITE_P(
    Rights, FollowUpTypesRows,
    ::testing::Values(
        FollowUpTypesRow{"AllTypesBothAllowed", 9, 127, ".All", ".All", {"Client", "Fournisseur"}},
        FollowUpTypesRow{
            "AllTypesWithoutFollowUpBit", 1 | 16 | 32 | 64, 9, ".All", ".All", {"Fournisseur"}},
        FollowUpTypesRow{"FollowUpBitWithoutView", 8, 9, ".Tous", ".Tous", {"Fournisseur"}},
        FollowUpTypesRow{"EmptyTypeListIsAllTypes", 9, 9, "", "", {"Client", "Fournisseur"}},
        FollowUpTypesRow{"NoTypeAllowed", 1, 7, ".All", ".All", {}},
        FollowUpTypesRow{"OneTypeAllowed", 9, 9, " Supplier", "supplier", {"Fournisseur"}},
        FollowUpTypesRow{"OneTypeWithoutTheRight", 9, 7, " Supplier", "Supplier", {}},
        FollowUpTypesRow{"UnknownType", 9, 9, " Nobody", "Nobody", {}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
