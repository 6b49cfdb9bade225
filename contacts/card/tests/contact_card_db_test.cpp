// The card's logic on a real engine, through a screen that records what it is told: opening,
// change marking, the columns a save writes, new contacts and their numbers, the team boundary
// and the read-only user.
#include "contacts/card/contact_store.h"
#include "contacts/card/contacts_form_logic.h"
#include "contacts/contact_tables.h"
#include "contacts/contacts_session.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/forwarding_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Stands in for the form's window: the logic under test talks to it and the tests read back what
// it was told. The maps keep the latest value per control name. A name that was never told reads
// through value() as the default, so a false from `visible` can mean hidden or not mentioned.
class RecordingScreen : public ContactsScreen
{
public:
    void showText(const QString& f, const QString& t) override { texts[f] = t; }
    void showColour(const QString& f, FieldColour c) override { colours[f] = c; }
    void showChecked(const QString&, bool) override {}
    void showSex(int, Sex) override {}
    void showSexColours(int, bool) override {}
    void showPersonLayout(int, bool) override {}
    void setListItems(const QString& l, const QStringList& items) override { lists[l] = items; }
    void setControlVisible(const QString& c, bool v) override { visible[c] = v; }
    void setControlEnabled(const QString&, bool) override {}
    void setControlLocked(const QString& c, bool l) override { locked[c] = l; }
    void setControlCaption(const QString& c, const QString& t) override { captions[c] = t; }
    void setWindowCaption(const QString& c) override { caption = c; }
    void setTypeList(const QStringList&) override {}
    void selectType(int) override {}
    void showCardFrame() override { cardShown = true; }
    // The counter tells how many times the logic went back to the list, which the flag alone could
    // not show, since cardShown is already false before a first card opens.
    void showContactList() override
    {
        cardShown = false;
        ++listShown;
    }
    void focusControl(const QString& c) override { focused = c; }
    void letEventsRun() override {}
    QString focused;
    void setBusy(bool) override {}
    // Plays the number dialog without a window. Each call takes the next entry of `numbers`; once
    // the list is empty it returns an empty string, which the logic treats as a cancelled dialog.
    // A test therefore queues one entry for each time the person would confirm.
    QString askNewNumber(const NewNumberRequest& r) override
    {
        ++asked;
        lastRequest = r;
        return numbers.isEmpty() ? QString() : numbers.takeFirst();
    }
    void closeWindow() override { closed = true; }

    QHash<QString, QString> texts;
    QHash<QString, FieldColour> colours;
    QHash<QString, QStringList> lists;
    QHash<QString, bool> visible;
    QHash<QString, bool> locked;
    QHash<QString, QString> captions;
    QString caption;
    bool cardShown = false;
    int listShown = 0;
    int asked = 0;
    NewNumberRequest lastRequest;
    QStringList numbers;
    bool closed = false;
};

// Keeps the columns of every save that reaches the store.
class SpyStore : public ContactStore
{
public:
    using ContactStore::ContactStore;
    using ContactStore::update;
    // The columns are noted before the call goes on to the real store, so `written` and `values`
    // are filled even when the base update then fails. The using-declaration above keeps the
    // base's other overloads of update visible, which this override would otherwise hide.
    bool update(int rowID, const ContactColumns& c, core::PendingSave& pending) override
    {
        written = names(c);
        values = c;
        return ContactStore::update(rowID, c, pending);
    }
    // Shares `written` and `values` with update, so after several saves they describe the latest
    // one, whichever of the two it went through.
    InsertOutcome insert(const QString& n, const ContactColumns& c, core::Recordset& row,
                         core::PendingSave& pending) override
    {
        written = names(c);
        values = c;
        return ContactStore::insert(n, c, row, pending);
    }
    // Keeps the order and any repeated column, because the tests compare the whole list and so
    // also pin the order in which the logic builds its columns.
    static QStringList names(const ContactColumns& c)
    {
        QStringList out;
        for (const ContactColumn& col : c)
            out << col.column;
        return out;
    }
    FieldValue value(const QString& column) const
    {
        for (const ContactColumn& c : values)
            if (c.column == column)
                return c.value;
        return {};
    }
    // Empty until a save reaches the store, and not cleared between saves. The read-only test
    // relies on this: an empty list at its end shows that neither of its two saves got this far.
    QStringList written;
    ContactColumns values;
};

// The order is part of the expectation, since the lists are compared element by element. A test
// that changes a field placed among these columns has to insert it at the right index.
const QStringList kAlwaysWritten = {"Inactive",      "AdressesIdentiques", "MachineID",
                                    "LastUpdatedBy", "LastUpdatedDate",    "Currency",
                                    "PaymentTerms",  "ShippedVia"};

// Gives each test its own database, session, store and logic, driven through the logic's public
// handlers as the window would drive them. The session, the message handler and the thread
// connections live outside the fixture, so they are set up and cleared by hand.
class ContactCard : public ::testing::Test
{
protected:
    // Starts with a session reset so that nothing left by an earlier test is seen. The form is
    // then loaded and activated here, so test bodies begin at the point where a person could pick
    // a type or a contact.
    void SetUp() override
    {
        core::ResetSession();
        RegisterContactTables(core::Schema::instance());
        db = std::make_unique<TestDatabase>();
        // Supplier (slot 11): every right; Client (slot 10): view and change.
        QString rights = core::NewTeamAdministratorRights();
        rights = core::WithRightsChar(rights, 11, 127);
        // The value 3 grants no right to add and does not show the commercial fields. The test on
        // member types depends on that: for a client it expects cmdNewContact and ComboDevise
        // hidden while CmdSave stays visible.
        rights = core::WithRightsChar(rights, 10, 3);
        rights = core::WithRightsChar(rights, 16, 3);
        // If the login fails, this fatal assertion leaves SetUp at once and GoogleTest skips the
        // test body but still runs TearDown. The store and logic pointers are then null, which
        // their reset() calls accept.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .name(QStringLiteral("Jeanne"), QStringLiteral("D'Arc"))
                        .rights(rights)
                        .logIn());
        // The apostrophe is deliberate test data: this full name ends up in the name and address
        // stamps, so it passes through the save. LastUpdatedBy takes the user ID JDOE instead.
        core::Session().UserFullName = QStringLiteral("Jeanne D'Arc");
        core::Session().SessionMachineID = QStringLiteral("4242");
        // Replaces the message box, so no test waits for a click. Every request is recorded; a
        // Yes/No question gets the current `answer`, and anything else gets Ok. The lambda holds
        // `this`, so it has to be removed before the fixture goes.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            return r.buttons == core::MsgButtons::YesNo ? answer : core::MsgAnswer::Ok;
        });
        store = std::make_unique<SpyStore>(core::Session());
        // The logic works on the spy store and the recording screen given here, so both must
        // outlive it.
        logic = std::make_unique<ContactsFormLogic>(core::Session(), *store, screen);
        logic->Form_Load({}, true);
        logic->Form_Activate();
    }
    // The order matters. The logic goes before the store it uses, the handler is removed while the
    // fixture it captures still exists, and the connections and the session's data server are let
    // go before the database itself is destroyed.
    void TearDown() override
    {
        logic.reset();
        store.reset();
        core::SetMessageHandler({});
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }

    // A stored supplier of the team, as another window or an import would have written it.
    void storeContact(const QString& team, const QString& numero,
                      const QString& type = QStringLiteral("Fournisseur"),
                      const QString& extraColumns = QString(), const QList<FieldValue>& extra = {})
    {
        // The values must stay in the order of the column list in the INSERT below. The fourth is
        // the full contact number: team ACME, type Fournisseur and numero FS001 give "ACME
        // Fournisseur FS001". Title and language are in their stored French form.
        QList<FieldValue> v = {team,
                               type,
                               numero,
                               team + " " + type + " " + numero,
                               QStringLiteral("Old Name"),
                               QStringLiteral("1 Old Street"),
                               QStringLiteral("Madame"),
                               QStringLiteral("Anglais"),
                               QStringLiteral("CAD"),
                               QStringLiteral("Net 30"),
                               QStringLiteral("UPS")};
        v << extra;
        // Writes through the probe, not through the store, so the spy records nothing and
        // LastUpdatedBy stays unset. `extraColumns` must start with a comma, and `extra` needs one
        // value per added column: four values append ", ?" four times, none appends nothing. A
        // failed assertion here leaves this helper, not the calling test.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, AddressA, Sexe, Langue, Currency, PaymentTerms, "
                           "ShippedVia%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?%2)")
                .arg(extraColumns, QString(", ?").repeated(int(extra.size()))),
            v))
            << db->probe().lastError().toStdString();
    }
    // Reads the row through the probe, which does not pass through the session's data server. The
    // tests that make that server lose answers can therefore still see what was really stored. The
    // column name is spliced in because SQL cannot bind an identifier; the number is bound, so one
    // such as FS'01 works.
    FieldValue stored(const QString& column, const QString& number)
    {
        return db->probe().value(
            QStringLiteral("SELECT %1 FROM Contacts WHERE ContactNumber = ?").arg(column),
            {number});
    }
    // Follows the path of a person choosing a contact: the full number first, then the details
    // button, which reads the number from TxtContactNumber.
    void open(const QString& number)
    {
        logic->TxtContactNumber = number;
        logic->CmdShowDetails_Click();
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<SpyStore> store;
    std::unique_ptr<ContactsFormLogic> logic;
    RecordingScreen screen;
    // Grows over the whole test, so a test that looks at the first message or at the exact list
    // clears it just before the step it checks.
    std::vector<core::MessageRequest> messages;
    // Yes by default; it is used for Yes/No questions alone, such as the offer to display an
    // existing card.
    core::MsgAnswer answer = core::MsgAnswer::Yes;
};

// Must match what storeContact builds from "ACME", the default type and "FS001"; otherwise open()
// would look for a row that was not stored.
const QString kSupplier = QStringLiteral("ACME Fournisseur FS001");

TEST_F(ContactCard, OpenShowsTheRowBlackAndPublishesTheLastContact)
{
    // The spaces around the first name and the two zero amounts are chosen for the checks below:
    // the name has to be trimmed for the caption, and the two amounts display a zero differently.
    storeContact("ACME", "FS001", "Fournisseur", ", FirstName, Competences, Dollar1, CreditLimit",
                 {QStringLiteral("  Anne "), QStringLiteral("skills"), 0.0, 0.0});
    open(kSupplier);
    EXPECT_EQ(logic->txtMode, QStringLiteral("MODIFIER"));
    EXPECT_GT(logic->ContactRowID, 0);
    EXPECT_FALSE(logic->CardChanged);
    EXPECT_TRUE(screen.cardShown);
    EXPECT_EQ(logic->text("TxtContactName(0)"), QStringLiteral("Old Name"));
    // The row holds "Anglais"; the card shows the English name of the language, and a save turns
    // it back into the stored one.
    EXPECT_EQ(logic->text("ComboLangue(0)"), QStringLiteral("English"));
    // Both amounts are stored as 0.0, yet Dollar1 appears as an empty box while the credit limit
    // appears as "0.00".
    EXPECT_EQ(logic->text("txtUserAmount(1)"), QString());
    EXPECT_EQ(logic->text("txtCreditLimit"), QStringLiteral("0.00"));
    EXPECT_EQ(logic->sex(0), Sex::Feminin);
    EXPECT_EQ(logic->txtContactType, QStringLiteral("Supplier"));
    EXPECT_EQ(screen.caption, QStringLiteral("Supplier - Anne Old Name"));
    // Red marks a changed field, so filling the card from the row must leave no field red, or the
    // next save would take loaded values for edits.
    for (auto it = screen.colours.begin(); it != screen.colours.end(); ++it)
        EXPECT_NE(it.value(), FieldColour::Red) << it.key().toStdString();
    const ContactsSession& last = core::Session().moduleState<ContactsSession>();
    EXPECT_EQ(last.LastContactNumber, kSupplier);
    // The published name has two spaces between its parts while the window caption has one. The
    // two strings are built differently, and this pins both.
    EXPECT_EQ(last.LastContactName, QStringLiteral("Anne  Old Name"));
    // The skills are padded with spaces to a fixed width: 6 characters of text and 61 spaces make
    // 67.
    EXPECT_EQ(last.LastContactSkills, QStringLiteral("skills") + QString(61, QLatin1Char(' ')));
    // The supplier's rights show the commercial fields, whose lists the team's values fill.
    EXPECT_TRUE(screen.visible.value("ComboDevise"));
    // The stored supplier is the only contact of the team and its currency is CAD, so the list has
    // exactly that one entry.
    EXPECT_EQ(screen.lists.value("ComboDevise"), QStringList{"CAD"});
}

TEST_F(ContactCard, AnotherTeamsContactCannotBeOpenedOrChanged)
{
    storeContact("OTHER", "FS001");
    const QString theirs = QStringLiteral("OTHER Fournisseur FS001");
    open(theirs);
    EXPECT_EQ(logic->ContactRowID, 0);
    // Exactly one, so loading and activating the form in SetUp did not show the list; the refused
    // open did. It leaves no row ID and publishes no last contact.
    EXPECT_EQ(screen.listShown, 1);
    EXPECT_EQ(core::Session().moduleState<ContactsSession>().LastContactNumber, QString());

    // Even by its row's ID, the store changes nothing outside the team.
    const int theirID = int(stored("ID", theirs).toInteger());
    // A plain store, used without the card, shows that the team check is made by the store's own
    // update and does not depend on the logic having refused to open the row.
    ContactStore plain(core::Session());
    EXPECT_FALSE(plain.update(theirID, {{"ContactName", QStringLiteral("Taken over")}}));
    EXPECT_EQ(stored("ContactName", theirs).toText(), QStringLiteral("Old Name"));
}

// Opens and saves without an edit. What is written then is the fixed set plus the title and
// language columns, so a column added here by mistake would overwrite data nobody touched.
TEST_F(ContactCard, SaveWithNothingChangedWritesOnlyTheAlwaysWrittenColumns)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    // Block 0 is "Madame"; block 1 has no title, so no Sexe1.
    EXPECT_EQ(store->written, (kAlwaysWritten + QStringList{"Sexe", "Langue", "Langue1"}));
    // The carrier's list holds "UPS" only by prefix of nothing else; the stored value is kept.
    EXPECT_EQ(stored("ShippedVia", kSupplier).toText(), QStringLiteral("UPS"));
    EXPECT_EQ(stored("Langue", kSupplier).toText(), QStringLiteral("Anglais"));
    EXPECT_EQ(stored("LastUpdatedBy", kSupplier).toText(), QStringLiteral("JDOE"));
}

// "Klingon" is not one of the card's languages, so the second block's box shows nothing. Saving
// that empty box as it stands would wipe the stored value; the test asks that an untouched field
// keep what the row had.
TEST_F(ContactCard, ValuesTheListsLackAreKeptByASaveThatDidNotTouchThem)
{
    storeContact("ACME", "FS001", "Fournisseur", ", Langue1, Sexe1",
                 {QStringLiteral("Klingon"), QStringLiteral("Féminin")});
    open(kSupplier);
    EXPECT_EQ(logic->text("ComboLangue(1)"), QString());
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    EXPECT_EQ(stored("Langue1", kSupplier).toText(), QStringLiteral("Klingon"));
    EXPECT_EQ(stored("Sexe1", kSupplier).toText(), QStringLiteral("Féminin"));
}

TEST_F(ContactCard, ChangedFieldsAreWrittenWithTheirBlockStamps)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    // The edits are spread so that each stamp can be told apart: the second address line belongs
    // to block 1, the first name and the state to block 0. Block 1's name is left alone, so
    // Name_Updated1 must stay empty.
    logic->fieldChanged("TxtAddressB(1)", QStringLiteral("Suite 200"));
    logic->fieldChanged("txtFirstName(0)", QStringLiteral("Zoé"));
    logic->fieldChanged("TxtState(0)", QStringLiteral("Québec"));
    logic->fieldChanged("txtGroupe", QStringLiteral("vip golf"));
    logic->fieldChanged("txtCreditLimit", QStringLiteral("12,5"));
    EXPECT_TRUE(logic->CardChanged);
    EXPECT_TRUE(logic->isRed("TxtState(0)"));
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);

    QStringList expected = kAlwaysWritten;
    // Index 5 puts Groupe between LastUpdatedDate and Currency. That moves ShippedVia from 7 to 8,
    // so CreditLimit inserted at 8 lands between PaymentTerms and ShippedVia. Swapping the two
    // inserts would give another order.
    expected.insert(5, "Groupe");
    expected.insert(8, "CreditLimit");
    // After the shared columns come those of block 0, closed by its stamps, then those of block 1
    // with its own. A block's stamp is sent only when a field of its kind changed in that block.
    expected << "FirstName"
             << "State"
             << "Sexe"
             << "Langue"
             << "Name_Updated"
             << "Addr_Updated"
             << "AddressB1"
             << "Langue1"
             << "Addr_Updated1";
    EXPECT_EQ(store->written, expected);

    // A stamp is a date of 10 characters, a space and the full name, so mid(10) is the part that
    // does not depend on the day the test runs. One save uses one stamp text for every block it
    // touches.
    const QString stamp = stored("Name_Updated", kSupplier).toText();
    EXPECT_EQ(stamp.mid(10), QStringLiteral(" Jeanne D'Arc"));
    EXPECT_EQ(stored("Addr_Updated", kSupplier).toText(), stamp);
    EXPECT_EQ(stored("Addr_Updated1", kSupplier).toText(), stamp);
    EXPECT_TRUE(stored("Name_Updated1", kSupplier).toText().isEmpty());
    // The logic's own copy has to follow the row, because the tooltip checked below is built
    // without opening the contact again.
    EXPECT_EQ(logic->AddrUpdated[1], stamp);
    // The group text is stored with one space in front and two behind, so the 8 characters typed
    // become 11.
    EXPECT_EQ(stored("Groupe", kSupplier).toText(), QStringLiteral(" vip golf  "));
    // A decimal comma is accepted: "12,5" is stored as 12.5.
    EXPECT_DOUBLE_EQ(stored("CreditLimit", kSupplier).toText().toDouble(), 12.5);
    EXPECT_FALSE(logic->CardChanged);
    EXPECT_FALSE(logic->isRed("TxtState(0)"));
    EXPECT_EQ(logic->addressTooltip(1), QStringLiteral("The address was last updated on ") +
                                            stamp.left(10) + QStringLiteral(" by Jeanne D'Arc"));
}

TEST_F(ContactCard, ApostrophesAccentsAndLongNamesRoundTrip)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    // The phrase has 53 characters and 60 more are appended, so left(100) cuts 113 down to exactly
    // 100, the last 47 of them accented letters. The name is thus longer in UTF-8 bytes than in
    // characters.
    const QString name = (QStringLiteral("L'Épicerie d'Émile & Fils — Ça coûte très cher l'été ") +
                          QString(60, QChar(0x00E9)))
                             .left(100);
    logic->fieldChanged("TxtContactName(0)", name);
    logic->fieldChanged("txtComments", QStringLiteral("'; DROP TABLE Contacts; --"));
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    // Opened again so that the comparison is with what the row gives back, not with the text still
    // held by the card. The comment text with quotes and SQL in it must return unchanged as plain
    // text.
    open(kSupplier);
    EXPECT_EQ(logic->text("TxtContactName(0)"), name);
    EXPECT_EQ(logic->text("txtComments"), QStringLiteral("'; DROP TABLE Contacts; --"));
}

TEST_F(ContactCard, ReadOnlyUserWritesNothing)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    // The user is switched after the card is open, so the refusal has to come from a check made at
    // the save itself, not from one made when the card was loaded.
    core::Session().CurrentUserID = QStringLiteral("READONLY");
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Changed"));
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Refused);
    // A new contact is refused the same way.
    screen.numbers = {QStringLiteral("FS777")};
    logic->cmdNewContact_Click();
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("New one"));
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Refused);
    EXPECT_TRUE(store->written.isEmpty());
    EXPECT_EQ(stored("ContactName", kSupplier).toText(), QStringLiteral("Old Name"));
    // Still the one stored row: the refused new contact left nothing behind.
    EXPECT_EQ(db->probe().count("Contacts"), 1);
    EXPECT_TRUE(stored("LastUpdatedBy", kSupplier).isNull() ||
                stored("LastUpdatedBy", kSupplier).toText().isEmpty());
}

TEST_F(ContactCard, NewContactIsInsertedWithItsNumberAndReadBack)
{
    // The entries of the type list carry a leading space, so the search text needs it too; without
    // it indexOf would give -1.
    logic->ComboContactType_Click(int(logic->typeEntries().indexOf(" Supplier")));
    // The dialog hands its number over trimmed.
    screen.numbers = {QStringLiteral("FS'01")};
    logic->cmdNewContact_Click();
    EXPECT_EQ(screen.lastRequest.caption, QStringLiteral("Add a new Supplier"));
    EXPECT_EQ(logic->txtMode, QStringLiteral("AJOUTER"));
    // The full number joins the team, the type in its stored French form and the number from the
    // dialog, though the person picked "Supplier". The apostrophe in it then has to survive the
    // insert and the read-back.
    EXPECT_EQ(logic->TxtContactNumber, QStringLiteral("ACME Fournisseur FS'01"));
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("O'Neil"));
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    // The insert hands its row back, and the card takes over the row's ID and turns to change
    // mode, so that a further save updates this row and does not insert another.
    EXPECT_EQ(logic->txtMode, QStringLiteral("MODIFIER"));
    EXPECT_GT(logic->ContactRowID, 0);
    const QString number = QStringLiteral("ACME Fournisseur FS'01");
    EXPECT_EQ(stored("ContactName", number).toText(), QStringLiteral("O'Neil"));
    // No title was chosen for the new contact, and the row gets "N/A" for it. The two flags below
    // show the other defaults: same addresses on, obsolete off.
    EXPECT_EQ(stored("Sexe", number).toText(), QStringLiteral("N/A"));
    EXPECT_EQ(stored("AdressesIdentiques", number).toInteger(), 1);
    EXPECT_EQ(stored("Obsolete", number).toInteger(), 0);
    EXPECT_EQ(stored("NoOrganisme", number).toText(), QStringLiteral("ACME"));
}

TEST_F(ContactCard, NumberTakenBetweenProposalAndSaveAsksAgainAndOverwritesNothing)
{
    logic->ComboContactType_Click(int(logic->typeEntries().indexOf(" Supplier")));
    // A single number is queued, so the second time the dialog opens it returns nothing and counts
    // as cancelled.
    screen.numbers = {QStringLiteral("FS001")};
    logic->cmdNewContact_Click();
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Mine"));
    // Another user saves the same number meanwhile.
    storeContact("ACME", "FS001");
    messages.clear();
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Duplicate);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text,
              QStringLiteral("Number 'FS001' is no longer available, please select another "
                             "number, then try again."));
    // The dialog opened again, and cancelling it keeps the card as typed.
    EXPECT_EQ(screen.asked, 2);
    EXPECT_EQ(logic->txtMode, QStringLiteral("AJOUTER"));
    EXPECT_EQ(logic->text("TxtContactName(0)"), QStringLiteral("Mine"));
    EXPECT_TRUE(logic->isRed("TxtContactName(0)"));
    EXPECT_EQ(stored("ContactName", kSupplier).toText(), QStringLiteral("Old Name"));
    // One row, and it holds the other user's name: the clash neither added a second contact nor
    // changed the first.
    EXPECT_EQ(db->probe().count("Contacts"), 1);
}

TEST_F(ContactCard, ExistingNumberOffersTheExistingCard)
{
    storeContact("ACME", "FS001");
    logic->ComboContactType_Click(int(logic->typeEntries().indexOf(" Supplier")));
    screen.numbers = {QStringLiteral("FS001")};
    answer = core::MsgAnswer::Yes;
    // Here the number is taken before the dialog returns it, so the clash is found at once. With
    // the answer Yes the card opens on the stored contact in change mode, and no insert is begun.
    logic->cmdNewContact_Click();
    EXPECT_EQ(messageTexts().back(),
              QStringLiteral("A contact that has that number already exists. Do you want to "
                             "display his card?"));
    EXPECT_EQ(logic->txtMode, QStringLiteral("MODIFIER"));
    EXPECT_EQ(logic->text("TxtContactName(0)"), QStringLiteral("Old Name"));
}

TEST_F(ContactCard, FailedUpdateIsNotShownAsSaved)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Changed"));
    // The row disappears from under the card (its ID no longer names a row of the team).
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET NoOrganisme = 'GONE'"));
    // The update finds no row of this team and reports failure. The red mark and CardChanged must
    // stay, since clearing them would tell the person that the text had been stored.
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Failed);
    EXPECT_TRUE(logic->isRed("TxtContactName(0)"));
    EXPECT_TRUE(logic->CardChanged);
    EXPECT_TRUE(logic->AddrUpdated[0].isEmpty());
}

TEST_F(ContactCard, MemberTypeLocksTheFirstBlocksNames)
{
    storeContact("ACME", "JDOE", "QuorMember");
    open(QStringLiteral("ACME QuorMember JDOE"));
    EXPECT_TRUE(screen.locked.value("TxtContactName(0)"));
    EXPECT_TRUE(screen.visible.value("cmdFollowUp"));
    // The second card is opened in the same window on purpose: the lock and the follow-up button
    // set for the member must be undone when a contact of another type is loaded.
    storeContact("ACME", "CT001", "Client");
    open(QStringLiteral("ACME Client CT001"));
    EXPECT_FALSE(screen.locked.value("TxtContactName(0)"));
    EXPECT_FALSE(screen.visible.value("cmdFollowUp"));
    // Client carries view and change only: no commercial fields, no add.
    EXPECT_FALSE(screen.visible.value("ComboDevise"));
    EXPECT_FALSE(screen.visible.value("cmdNewContact"));
    EXPECT_TRUE(screen.visible.value("CmdSave"));
}

TEST_F(ContactCard, ChangeRuleEscapeAndSameAddresses)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    logic->fieldChanged("txtEmail(0)", QStringLiteral("a@b.c"));
    EXPECT_EQ(screen.colours.value("txtEmail(0)"), FieldColour::Red);
    // Escape brings back the value the card was opened with, here an empty one, and turns the
    // field from red to blue.
    logic->escape("txtEmail(0)");
    EXPECT_EQ(screen.colours.value("txtEmail(0)"), FieldColour::Blue);
    EXPECT_EQ(logic->text("txtEmail(0)"), QString());
    EXPECT_TRUE(logic->CardChanged); // Esc does not clear it

    // Switching the option on copies the first block's address into the second and marks it as
    // changed; switching it off puts back the earlier value, empty here, and takes the mark away.
    logic->setSameAddresses(true);
    EXPECT_EQ(logic->text("TxtAddressA(1)"), QStringLiteral("1 Old Street"));
    EXPECT_TRUE(logic->isRed("TxtAddressA(1)"));
    logic->setSameAddresses(false);
    EXPECT_EQ(logic->text("TxtAddressA(1)"), QString());
    EXPECT_FALSE(logic->isRed("TxtAddressA(1)"));

    logic->yesNoClicked(1, 1);
    EXPECT_TRUE(logic->isRed("CheckUserYesNo(1)"));
    // Going back to the value the card was loaded with removes the mark, so red means different
    // from the row and not merely clicked.
    logic->yesNoClicked(1, 0);
    EXPECT_FALSE(logic->isRed("CheckUserYesNo(1)"));
}

TEST_F(ContactCard, LeavingAnAmountThatIsNotANumberRefusesItAsTyped)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    // Three texts cannot be read as a number: a letter among the digits, two commas, a lone minus
    // sign. The fourth is made of digits but is too large, and must get a message of its own.
    const struct {
        const char *field, *typed;
        QString told;
    } cases[] = {{"txtCreditLimit", "8S.00", core::MsgNotANumber("8S.00")},
                 {"txtCreditLimit", "1,2,3", core::MsgNotANumber("1,2,3")},
                 {"txtUserAmount(1)", "-", core::MsgNotANumber("-")},
                 {"txtUserAmount(1)", "99999999999999999999", core::MsgNumberTooLarge()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        logic->fieldChanged(QLatin1String(c.field), QLatin1String(c.typed));
        EXPECT_FALSE(logic->leaveField(QLatin1String(c.field)));
        // Compared as a whole list, so exactly one message is expected. The box must also keep the
        // text as typed, so that the person can correct it.
        EXPECT_EQ(messageTexts(), QStringList({c.told}));
        EXPECT_EQ(logic->text(QLatin1String(c.field)), c.typed);
    }
    // A number, and the empty field, read as before.
    logic->fieldChanged("txtCreditLimit", QStringLiteral("12,5"));
    EXPECT_TRUE(logic->leaveField("txtCreditLimit"));
    EXPECT_EQ(logic->text("txtCreditLimit"), QStringLiteral("12.50"));
    logic->fieldChanged("txtUserAmount(1)", QString());
    EXPECT_TRUE(logic->leaveField("txtUserAmount(1)"));
    EXPECT_EQ(logic->text("txtUserAmount(1)"), QString());

    // Saved by its key without leaving the box: refused the same way, nothing written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        screen.focused.clear();
        // Put back at the end of each round: "12.50" for the credit limit, empty for the amount.
        // Otherwise the bad text of one case would still be on the card and would stop the save of
        // the next one.
        const QString before = logic->text(QLatin1String(c.field));
        logic->fieldChanged(QLatin1String(c.field), QLatin1String(c.typed));
        EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Refused);
        EXPECT_EQ(messageTexts(), QStringList({c.told}));
        EXPECT_EQ(screen.focused, QLatin1String(c.field));
        // No save has succeeded in this test so far, so any text in this column would mean that a
        // refused save had written the row.
        EXPECT_EQ(stored("LastUpdatedBy", kSupplier).toText(), QString());
        logic->fieldChanged(QLatin1String(c.field), before);
    }
}

TEST_F(ContactCard, LeavingAnInvalidDateRefusesIt)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    // Eight digits in the right form, but 30 February does not exist; the form alone is not
    // enough. The valid "20250704" below is rewritten as "2025-07-04".
    logic->fieldChanged("txtUserDate(3)", QStringLiteral("20250230"));
    EXPECT_FALSE(logic->leaveField("txtUserDate(3)"));
    EXPECT_EQ(messageTexts().back(),
              QStringLiteral("This date is invalid. Please correct it and try again."));
    logic->fieldChanged("txtUserDate(3)", QStringLiteral("20250704"));
    EXPECT_TRUE(logic->leaveField("txtUserDate(3)"));
    EXPECT_EQ(logic->text("txtUserDate(3)"), QStringLiteral("2025-07-04"));
    ASSERT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    EXPECT_EQ(stored("Date3", kSupplier).toText(), QStringLiteral("2025-07-04"));

    // Saved without leaving the box, a date the box refuses stops the save: the stored date is
    // not replaced by an empty one. A text in none of the forms read is told with those forms.
    logic->fieldChanged("txtUserDate(3)", QStringLiteral("04/07/2025"));
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Refused);
    EXPECT_TRUE(messageTexts().back().startsWith(
        QStringLiteral("This date is invalid. Please correct it and try again.")));
    EXPECT_TRUE(messageTexts().back().contains(QStringLiteral("yyyy-mm-dd")));
    EXPECT_EQ(screen.focused, QStringLiteral("txtUserDate(3)"));
    EXPECT_EQ(logic->text("txtUserDate(3)"), QStringLiteral("04/07/2025"));
    EXPECT_EQ(stored("Date3", kSupplier).toText(), QStringLiteral("2025-07-04"));
}

} // namespace

namespace
{

// The engine commits the card's insert, and then the answer is lost: the read that follows
// fails on every try, and so, while `readsFail` holds, does every other read.
class LostAnswer : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    // The two flags are independent: this one governs ExecSQLReturnRs, `readsFail` governs
    // ReturnRs. A new wrapper starts out losing answers while its reads work.
    bool answersLost = true;
    bool readsFail = false;

    std::optional<core::Recordset> ExecSQLReturnRs(const QString& exec, const QString& query,
                                                   int& ms, const QString& contact,
                                                   QString& debug) override
    {
        // The statement goes to the real server first, so its effect is already stored when the
        // answer is dropped.
        auto rs = inner().ExecSQLReturnRs(exec, query, ms, contact, debug);
        // Drops only an answer reported as "OK". A real error passes through unchanged, so the
        // logic can still tell a refused statement from a lost reply.
        if (!answersLost || debug != QLatin1String("OK"))
            return rs;
        debug = QStringLiteral("ErrorNo = 08006, ErrorMsg = the connection was lost");
        return std::nullopt;
    }
    std::optional<core::Recordset> ReturnRs(const QString& sql, int& ms, const QString& contact,
                                            QString& debug) override
    {
        // Fails without asking the real server, which plays a connection that is still down when
        // the logic tries to find out what became of its save.
        if (readsFail) {
            debug = QStringLiteral("ErrorNo = 08006, ErrorMsg = the connection was lost");
            return std::nullopt;
        }
        return inner().ReturnRs(sql, ms, contact, debug);
    }
};

} // namespace

TEST_F(ContactCard, ANewContactWhoseAnswerWasLostTakesTheRowItStored)
{
    struct Case {
        const char* name;
        bool readsFail; // the read of the stored row fails too, until the next save
    };
    const Case cases[] = {{"the stored row is read at once", false},
                          {"the stored row is found by the next save", true}};
    // The unwrapped server is kept so that each case wraps it afresh and puts it back at the end.
    // Without that, the second wrapper would sit on the first.
    const auto engine = core::Session().dataServer;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lost = std::make_shared<LostAnswer>(engine);
        core::Session().dataServer = lost;
        logic->ComboContactType_Click(int(logic->typeEntries().indexOf(" Supplier")));
        // LOST1, then LOST2: a number of its own for each case, so the second does not meet the
        // row the first one stored.
        const QString numero = QStringLiteral("LOST%1").arg(++n);
        screen.numbers = {numero};
        logic->cmdNewContact_Click();
        // Set after cmdNewContact_Click because that step has to look up whether the number is
        // already in use; reads that failed earlier would disturb the proposal and not the save.
        lost->readsFail = c.readsFail;
        logic->fieldChanged("TxtContactName(0)", QStringLiteral("First"));
        messages.clear();
        const SaveOutcome first = logic->cmdSave_Click();
        const QString number = QStringLiteral("ACME Fournisseur ") + numero;
        // The insert committed in every case.
        EXPECT_EQ(stored("ContactName", number).toText(), QStringLiteral("First"));
        if (c.readsFail) {
            EXPECT_EQ(first, SaveOutcome::Failed);
            EXPECT_EQ(logic->txtMode, QStringLiteral("AJOUTER"));
            // Stored, though nothing could tell: the person is not told it was not.
            EXPECT_TRUE(messageTexts().join('|').contains(QStringLiteral("may have been stored")))
                << messageTexts().join('|').toStdString();
            EXPECT_FALSE(messageTexts().join('|').contains(QStringLiteral("were not saved")));
            // Pressed again while nothing can be read: still unknown, nothing new is sent.
            messages.clear();
            // The earlier insert is still unsettled, so the logic must not send it again or claim
            // that it failed. The card stays in add mode with its text.
            EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Failed);
            EXPECT_TRUE(messageTexts().join('|').contains(QStringLiteral("still not known")))
                << messageTexts().join('|').toStdString();
            EXPECT_FALSE(messageTexts().join('|').contains(QStringLiteral("were not saved")));
            EXPECT_EQ(logic->txtMode, QStringLiteral("AJOUTER"));
            lost->readsFail = false;
            lost->answersLost = false;
            logic->fieldChanged("TxtContactName(0)", QStringLiteral("Second"));
            messages.clear();
            // The logic now finds the row that its own first save stored, takes it over and writes
            // the newer name to it. Treating that row as another contact's would have ended in a
            // duplicate message.
            EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
            // Its own number is not taken for another contact's.
            for (const QString& t : messageTexts())
                EXPECT_FALSE(t.contains(QStringLiteral("no longer available"))) << t.toStdString();
            EXPECT_EQ(stored("ContactName", number).toText(), QStringLiteral("Second"));
        } else {
            EXPECT_EQ(first, SaveOutcome::Saved);
        }
        EXPECT_EQ(logic->txtMode, QStringLiteral("MODIFIER"));
        EXPECT_EQ(qint64(logic->ContactRowID), stored("ID", number).toInteger());
        // The next save updates that row and makes no second one.
        lost->answersLost = false;
        logic->fieldChanged("TxtContactName(0)", QStringLiteral("Third"));
        EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
        EXPECT_EQ(stored("ContactName", number).toText(), QStringLiteral("Third"));
        // Counted per number, as the rows of both cases share the table. One row after all these
        // saves shows that the lost answer never led to a second insert.
        EXPECT_EQ(db->probe()
                      .value(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE "
                                            "ContactNumber = ?"),
                             {number})
                      .toInteger(),
                  1);
        core::Session().dataServer = engine;
    }
}

TEST_F(ContactCard, AChangeWhoseEveryAnswerWasLostIsNotToldAsNotSavedAndTheNextSaveStoresIt)
{
    storeContact("ACME", "FS001");
    open(kSupplier);
    const auto engine = core::Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(engine);
    core::Session().dataServer = losing;
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Premier"));
    // One first try and MaxRetries repeats: with 3 retries, 4 answers have to be lost before the
    // save gives up. One fewer would let the last try succeed and the test would check nothing.
    losing->lose = core::Session().MaxRetries + 1;
    messages.clear();
    logic->cmdSave_Click();
    // The change did reach the row although no answer came back, which is why the message may say
    // that it could have been stored but not that it was not saved.
    EXPECT_EQ(stored("ContactName", kSupplier).toText(), QStringLiteral("Premier"));
    EXPECT_TRUE(messageTexts().join('|').contains(QStringLiteral("may have been stored")))
        << messageTexts().join('|').toStdString();
    EXPECT_FALSE(messageTexts().join('|').contains(QStringLiteral("were not saved")));

    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Second"));
    messages.clear();
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    EXPECT_FALSE(messageTexts().join('|').contains(QStringLiteral("were not saved")));
    EXPECT_EQ(stored("ContactName", kSupplier).toText(), QStringLiteral("Second"));
    EXPECT_EQ(db->probe().count("Contacts"), 1);
    core::Session().dataServer = engine;
}

TEST_F(ContactCard, ANewContactInTheSameWindowWaitsForTheEarlierUnknownSave)
{
    const auto engine = core::Session().dataServer;
    auto lost = std::make_shared<LostAnswer>(engine);
    core::Session().dataServer = lost;
    logic->ComboContactType_Click(int(logic->typeEntries().indexOf(" Supplier")));
    screen.numbers = {QStringLiteral("UNSEEN1")};
    logic->cmdNewContact_Click();
    lost->readsFail = true;
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("First"));
    // Leaves the logic with an insert whose outcome it does not know, even though the row UNSEEN1
    // is stored.
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Failed);

    // Reads work again, but answersLost is still on, and that is enough to keep the first save
    // unsettled below.
    lost->readsFail = false;
    screen.numbers = {QStringLiteral("NEXT1")};
    logic->cmdNewContact_Click();
    logic->fieldChanged("TxtContactName(0)", QStringLiteral("Second"));
    const QString first = QStringLiteral("ACME Fournisseur UNSEEN1");
    const QString second = QStringLiteral("ACME Fournisseur NEXT1");
    // Counts through the probe, past the wrapper, so the numbers are right even while the logic
    // gets no answers.
    const auto count = [&](const QString& number) {
        return db->probe()
            .value(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE ContactNumber = ?"),
                   {number})
            .toInteger();
    };
    // The first save is still unknown: nothing of the second contact is sent.
    messages.clear();
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Failed);
    EXPECT_TRUE(messageTexts().join('|').contains(QStringLiteral("still not known")))
        << messageTexts().join('|').toStdString();
    EXPECT_EQ(count(second), 0);

    // Once it is settled the second contact goes as a contact of its own, never onto the first
    // one's row.
    lost->answersLost = false;
    // A single press does both: it settles the first save and then inserts the second contact. The
    // checks below ask for two separate rows, each with its own name, and for the card to hold the
    // ID of the second.
    EXPECT_EQ(logic->cmdSave_Click(), SaveOutcome::Saved);
    EXPECT_EQ(stored("ContactName", first).toText(), QStringLiteral("First"));
    EXPECT_EQ(stored("ContactName", second).toText(), QStringLiteral("Second"));
    EXPECT_EQ(count(first), 1);
    EXPECT_EQ(count(second), 1);
    EXPECT_EQ(qint64(logic->ContactRowID), stored("ID", second).toInteger());
    core::Session().dataServer = engine;
}
