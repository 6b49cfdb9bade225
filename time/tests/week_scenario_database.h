// Two members of team ACME on a fresh database: Ann, whose expenses are repaid when her week is
// approved, and Bob, who reviews her sheets; the chart of accounts with a bank and two taxes,
// and one activity Ann is a member of.
#pragma once

#include "activities/activity_tables.h"
#include "core/values/rights_string.h"
#include "time/tests/time_database_fixture.h"

namespace quorvane::timesheets::test_support
{

using core::FieldValue;

// Extends the base fixture with a complete case for one week: Ann, her reviewer Bob, their
// contacts, the accounts and one activity. SetUp lets the base build database and session first,
// then adds the activity tables and fills in the rows. The base leaves Ann signed in; a test
// switches between the two members with actAs.
class WeekScenarioDatabase : public TimeDatabase
{
protected:
    void SetUp() override
    {
        test_support::TimeDatabase::SetUp();
        // The base has already built its schema, so the newly registered tables need a second
        // ensureSchema before rows can go in.
        activities::RegisterActivityTables(core::Schema::instance());
        ASSERT_TRUE(db->probe().ensureSchema());
        // The membership table belongs to the activity catalogue; laid out here only when the
        // catalogue does not declare it yet.
        ASSERT_TRUE(db->probe().exec(
            "CREATE TABLE IF NOT EXISTS GroupMembers (RecordID INTEGER, NoOrganisme TEXT, "
            "ContactNumber TEXT, GroupNumber TEXT, GroupType TEXT, Deleted INTEGER DEFAULT 0)"));
        // Takes over from the base's handler: Yes/No questions now get Yes, so approvals go ahead
        // unless a test sets its own answer.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
        // The given rights have five characters while the refund character is the eighth, so the
        // text is padded first. The value 4 corresponds to the "$" profile, four places above the
        // blank in ASCII.
        const QString annRights =
            core::WithRightsChar(core::PadPermissions("11000"), 8, 4); // repaid at approval
        // The $ makes Bob the approver of Ann's sheets. Bob's own viewers are null, not an empty
        // text.
        addUser("ANN", "Ann", "O'Neil", annRights, FieldValue(" $BOB  "));
        addUser("BOB", "Bob", "Lévesque", core::PadPermissions("11010"), FieldValue::null());
        addAccount("1010", "Banque Nationale", "Banque", "");
        addAccount("2310", "TPS", "TAX1", "5");
        // The rate is stored with a decimal comma, so tax code reading this chart has to accept
        // one.
        addAccount("2320", "TVQ", "TAX2", "7,5");
        addAccount("5300", "Frais de voyage", "", "");
        // The activity carries the expense account 5300 added above. The membership below refers
        // to it by the same number and type, so change them together.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Groups (NoOrganisme, GroupNumber, IsGrouping, GroupType, GroupName, "
            "GLAccountExpense, PriceSell) VALUES ('ACME', 'GP00001', 0, 'Projet', 'Chantier', "
            "'5300', 90)"));
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
            "Deleted) VALUES ('ACME', ?, 'GP00001', 'Projet', 0)",
            {FieldValue(person("ANN"))}));
    }

    // Writes each member twice, as employee and as contact, under the contact number from
    // person(). signInAs builds the same number, which is how the session's user is matched to
    // these rows. Names are read as UTF-8 for their accents and bound as parameters, so the
    // apostrophe in O'Neil needs no doubling.
    void addUser(const char* id, const char* first, const char* family, const QString& rights,
                 const FieldValue& viewers)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
            "Permissions, TimeSheetViewers) VALUES ('ACME', ?, ?, ?, ?, ?, ?)",
            {FieldValue(id), FieldValue(person(id)), FieldValue(QString::fromUtf8(first)),
             FieldValue(QString::fromUtf8(family)), FieldValue(rights), viewers}))
            << db->probe().lastError().toStdString();
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, FirstName, "
            "ContactName, AddressA, Langue, Dollar3) VALUES ('ACME', 'QuorMember', ?, ?, ?, ?, "
            "'1 rue d''Orléans', 'Anglais', 25)",
            {FieldValue(id), FieldValue(person(id)), FieldValue(QString::fromUtf8(first)),
             FieldValue(QString::fromUtf8(family))}))
            << db->probe().lastError().toStdString();
    }
    // The code marks an account as a tax; an empty one leaves it ordinary, like 5300.
    void addAccount(const char* number, const char* name, const char* code, const char* rate)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP) "
            "VALUES ('ACME', ?, ?, 'Actif', ?, ?)",
            {FieldValue(number), FieldValue(QString::fromUtf8(name)), FieldValue(code),
             FieldValue(rate)}))
            << db->probe().lastError().toStdString();
    }
    // signInAs does not touch the permissions, so without the second step the new user would keep
    // those of the one before.
    void actAs(const char* id, const char* fullName, const QString& rights)
    {
        signInAs(QString::fromLatin1(id), QString::fromUtf8(fullName));
        core::Session().UserPermissions = rights;
    }
};

} // namespace quorvane::timesheets::test_support
