// The personnel file offscreen on a real engine: a person opens a contact's file from the card,
// adds a programme in French, sees its level in English, and makes a new address the
// contact's default address, which the card then shows.
#include "activities/activity_tables.h"
#include "contacts/contacts_module.h"
#include "contacts/window/contacts_form.h"
#include "core/data/database_probe.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "personnel/equipment/equipment_section.h"
#include "personnel/file/form_hr.h"
#include "personnel/groupings/groupings_section.h"
#include "personnel/hierarchy/hierarchy_section.h"
#include "personnel/personnel_module.h"
#include "shared_windows/calendar/date_routes.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace quorvane;
using namespace quorvane::personnel;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// The same key as the row put in by SetUp, made of its NoOrganisme, ContactType and Numero joined
// by single spaces. Changing one of the three columns means changing this text too.
const QString kNumber = QStringLiteral("ACME Fournisseur FS001");

// Gives each test a new database, a logged-in session and one contact, then drives the windows by
// widget name as a person would. The static helpers use fatal assertions, which end the helper and
// not the test that called it, so a failed step can be followed by failures further on.
class PersonnelWindow : public quorvane::testing::SharedWindowsFixture
{
protected:
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        // The modules put their tables in the shared schema before the test database is made, and
        // the session logs in once that database exists. Keep this order when another module is
        // added.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        contacts::RegisterModule(registry);
        personnel::RegisterModule(registry);
        activities::RegisterActivityTables(core::Schema::instance());
        db = std::make_unique<TestDatabase>();
        // The rights go in through the session builder, so they must be complete before logIn. The
        // test on the hierarchy changes position 10 in the same way, on top of these.
        const QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 11, 127);
        // A fatal failure here skips the test's body, but TearDown still runs.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .rights(rights)
                        .logIn());
        // The first test replaces 'old street' with a new default address. FirstName and
        // ContactName are what the window title and the hierarchy tree show as "Léa Roy".
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, FirstName, AddressA) VALUES ('ACME', 'Fournisseur', "
                           "'FS001', ?, 'Roy', 'Léa', 'old street')"),
            {kNumber}));
    }
    // Undoes SetUp from the outside in: the windows go while the session and the database still
    // exist, then the connections, then the session's data server. The database goes last, when
    // nothing above still uses it.
    void TearDown() override
    {
        SharedWindowsFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
    }
    // Shows the card and loads the contact by filling in its number and pressing the details
    // button. Gives null when no such window comes up, which callers check before going on.
    contacts::ContactsForm* openCard(const QString& number = kNumber)
    {
        auto* card = qobject_cast<contacts::ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        if (!card)
            return nullptr;
        card->activate();
        card->findChild<QLineEdit*>("TxtContactNumber")->setText(number);
        card->findChild<QPushButton*>("CmdShowDetails")->click();
        return card;
    }
    // Opens the file of the contact the card shows, through the card's own button. A file already
    // open may come back as the same FormHR, which the hierarchy test relies on.
    FormHR* openFile(contacts::ContactsForm* card)
    {
        auto* open = card->findChild<QPushButton*>("cmdProfilRH");
        // An expectation and not a fatal assertion, because a function that returns a value cannot
        // use ASSERT macros. The null test below does the stopping.
        EXPECT_TRUE(open && open->isVisible());
        if (!open)
            return nullptr;
        QTest::mouseClick(open, Qt::LeftButton);
        auto* form = qobject_cast<FormHR*>(host->FindChildWindow("FormHR"));
        if (form)
            form->activate();
        return form;
    }
    // Changes section with a real mouse click, so the list's own handlers run. The text must be
    // the item's whole label in the current language, such as "Scolarité" in French and
    // "Education" in English, and must match one item.
    static void chooseItem(FormHR* form, const QString& item)
    {
        QListWidget* list = form->ListHR;
        const auto found = list->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(found.first()).center());
    }
    // The box must be visible, so its section has to be chosen first. Selecting everything makes
    // the first key replace the old text, and real key events let the form see an edit, which
    // setText would not do in the same way.
    static void type(FormHR* form, const QString& name, const QString& text)
    {
        auto* e = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(e && e->isVisible()) << name.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The index counts from zero: 4 means Home, then Down four times, which lands on the fifth
    // entry.
    static void pick(FormHR* form, const QString& name, int index)
    {
        auto* c = form->findChild<QComboBox*>(name);
        ASSERT_TRUE(c && c->isVisible()) << name.toStdString();
        c->setFocus();
        // As a person does from the keyboard: the list's first item, then down to the one.
        QTest::keyClick(c, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
    // Sends the event straight to the box, so its focus-out handling runs while the application's
    // focus stays where it is. sendEvent returns after delivery, so the event can live on the
    // stack.
    static void leave(FormHR* form, const QString& name)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(form->findChild<QLineEdit*>(name), &out);
    }
    static void click(FormHR* form, const QString& name)
    {
        auto* b = form->findChild<QPushButton*>(name);
        ASSERT_TRUE(b && b->isVisible()) << name.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Row and column count from zero. The rectangle is in the viewport's coordinates, so the click
    // goes to the viewport and not to the table itself.
    static void clickCell(QTableView* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    }

    // Held by pointer because it must be made after the modules are registered and destroyed at a
    // set point in TearDown.
    std::unique_ptr<TestDatabase> db;
};

TEST_F(PersonnelWindow, APersonKeepsAFileFromTheCardInBothLanguages)
{
    // Set before any window opens, since the texts checked below are those of windows created
    // under this language.
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    contacts::ContactsForm* card = openCard();
    ASSERT_TRUE(card);
    FormHR* form = openFile(card);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Profil de Léa Roy"));
    EXPECT_EQ(core::Session().CurrentWindowName, QStringLiteral("HR"));
    EXPECT_EQ(form->ListHR->count(), 8);
    // Opened on the last section offered.
    EXPECT_EQ(form->ListHR->currentItem()->text(), QStringLiteral("Équipements"));
    EXPECT_TRUE(form->findChild<QFrame*>("FrameAssets")->isVisible());

    chooseItem(form, QStringLiteral("Scolarité"));
    ASSERT_TRUE(form->findChild<QFrame*>("FrameEducation")->isVisible());
    // The fifth entry, which the database check below expects to be "4-Baccalauréat".
    pick(form, "ComboEducationLevel", 4);
    type(form, "txtStartDateEducation", QStringLiteral("20010901"));
    // The typed digits take their dashes when the box loses the focus: 20010901 becomes
    // 2001-09-01. The box is left by hand here so the result can be read before the next box is
    // touched.
    leave(form, "txtStartDateEducation");
    EXPECT_EQ(form->findChild<QLineEdit*>("txtStartDateEducation")->text(),
              QStringLiteral("2001-09-01"));
    type(form, "txtCourseName", QStringLiteral("Civil engineering"));
    // Red marks text that has been edited and not yet saved.
    EXPECT_EQ(form->findChild<QLineEdit*>("txtCourseName")->palette().color(QPalette::Text),
              QColor(255, 0, 0));
    // The first save adds the record and turns the button to its modify caption, so a second save
    // would be for this same programme.
    click(form, "cmdSaveEducation");
    EXPECT_EQ(form->findChild<QPushButton*>("cmdSaveEducation")->text(),
              QStringLiteral("&Modifier"));
    EXPECT_EQ(db->probe().count("Education"), 1);
    // The row was saved with the French wording. The English window further down reads this same
    // row as "4-University Degree", so the level is translated when shown.
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT EducationLevel FROM Education")).toText(),
              QStringLiteral("4-Baccalauréat"));

    // In English, the same programme shows the English level.
    host->CloseChildWindow(form);
    // No event loop runs in the test, so a window closed with a deferred delete would linger.
    // Delivering those deletes now makes openFile build a new window, in the new language, and not
    // find the French one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    form = openFile(card);
    ASSERT_TRUE(form);
    chooseItem(form, QStringLiteral("Education"));
    auto* grid = form->findChild<QTableView*>("gridEducation");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("4-University Degree"));
    // No row has been clicked: choosing the section is enough to bring the programme into the
    // boxes and to set the button to modify.
    EXPECT_EQ(form->findChild<QComboBox*>("ComboEducationLevel")->currentText(),
              QStringLiteral("4-University Degree"));
    EXPECT_EQ(form->findChild<QPushButton*>("cmdSaveEducation")->text(), QStringLiteral("&Modify"));

    // A new address, saved, then made the default one: the card shows it, unmarked.
    chooseItem(form, QStringLiteral("Addresses"));
    ASSERT_TRUE(form->findChild<QFrame*>("FrameAddress")->isVisible());
    type(form, "txtAddressName", QStringLiteral("Home"));
    // The apostrophe would end a text literal in SQL, so this address checks that it passes whole
    // through the save and through the copy to the contact.
    type(form, "txtAddressLine1", QStringLiteral("12 O'Neil St"));
    type(form, "txtAddressCity", QStringLiteral("Laval"));
    type(form, "txtAddressZipCode", QStringLiteral("h7n 1a1"));
    // Read with the focus still in the box, so the capitals come from the typing itself and not
    // from leaving it.
    EXPECT_EQ(form->findChild<QLineEdit*>("txtAddressZipCode")->text(), QStringLiteral("H7N 1A1"));
    pick(form, "ComboAddressCountry", 2);
    click(form, "cmdSaveAddress");
    // Addresses share the Emergency table with other records and are told apart by RecordType.
    EXPECT_EQ(db->probe().count("Emergency", "RecordType = 'Address'"), 1);
    click(form, "cmdSetDefaultAddress");
    // Stops the test here if no question was asked, as back() on an empty list is undefined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              QStringLiteral("Do you really want to replace the default address of this contact "
                             "by the selected address?"));
    // The card was open all along and has not been reloaded, so the file itself must have passed
    // the new address on to it.
    EXPECT_EQ(card->findChild<QLineEdit*>("TxtAddressA(0)")->text(),
              QStringLiteral("12 O'Neil St"));
    EXPECT_EQ(card->findChild<QLineEdit*>("TxtCountry(0)")->text(), QStringLiteral("Canada"));
    // The address is already in the Contacts row, as the next check shows, so the card must not
    // show it as an edit waiting to be saved.
    EXPECT_FALSE(card->logic().isRed("TxtAddressA(0)"));
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT Postal_Code FROM Contacts")).toText(),
              QStringLiteral("H7N 1A1"));

    // Keys pass the window's filter: Esc brings the saved text back in black; a comment box
    // takes no more than 499 characters; a day picked while the caption is red fills its box.
    chooseItem(form, QStringLiteral("Experience"));
    auto* title = form->findChild<QLineEdit*>("txtJobTitle");
    type(form, "txtJobTitle", QStringLiteral("Cook"));
    EXPECT_TRUE(form->logic().isRed("txtJobTitle"));
    QTest::keyClick(title, Qt::Key_Escape);
    // No job has been saved, so the saved text that Esc brings back is empty.
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(title->palette().color(QPalette::Text), QColor(0, 0, 0));
    auto* description = form->findChild<QPlainTextEdit*>("txtJobDescription");
    description->setFocus();
    QTest::keyClicks(description, QString(250, QLatin1Char('a')));
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QString(260, QLatin1Char('b')));
    // The 250 letters and the line break make 251 characters, so 248 of the 260 that follow fit
    // before the limit of 499. The line break counts as one character.
    EXPECT_EQ(description->toPlainText().size(), 499);
    EXPECT_TRUE(description->toPlainText().contains(QLatin1Char('\n')));
    QTest::mouseClick(form->findChild<QLabel*>("lblEndDateJobs"), Qt::LeftButton);
    // Stands in for the calendar sending a day to the window known as HR, the name the session
    // took when the file opened. The caption clicked just before decides the box, so the start
    // date stays empty.
    shared_windows::DatePickerRoutes().push(*host, QStringLiteral("HR"),
                                            QStringLiteral("2003-04-05"));
    EXPECT_EQ(form->findChild<QLineEdit*>("txtEndDateJobs")->text(), QStringLiteral("2003-04-05"));
    EXPECT_EQ(form->findChild<QLineEdit*>("txtStartDateJobs")->text(), QString());

    // The equipment section takes the place of the record sections.
    messages.clear();
    chooseItem(form, QStringLiteral("Equipment"));
    EXPECT_EQ(messages.size(), 0u);
    EXPECT_FALSE(form->findChild<QFrame*>("FrameAddress")->isVisible());
    EXPECT_TRUE(form->findChild<QFrame*>("FrameAssets")->isVisible());
}

TEST_F(PersonnelWindow, ARefusedDateIsToldOnceWithItsFormsAndKeepsTheFocus)
{
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    contacts::ContactsForm* card = openCard();
    ASSERT_TRUE(card);
    FormHR* form = openFile(card);
    ASSERT_TRUE(form);
    // Real modal boxes, which take the focus from the window while they are open.
    realMessageBoxes(form->window());
    // The flag says whether the message must also give the accepted forms. It does when the text
    // is not shaped like a date, as with "hier". It does not when the shape is right but the day
    // is refused: 20040230 does not exist, and 1949-05-05 does but is refused all the same.
    const struct {
        const char* typed;
        bool forms;
    } bad[] = {{"15/03/2004", true}, {"20040230", false}, {"1949-05-05", false}, {"hier", true}};
    // The two sections word the refusal differently, so each carries its own text. It is compared
    // as a beginning because the accepted forms may follow it.
    const struct {
        const char* item;
        const char* box;
        const char* save;
        const char* told;
    } boxes[] = {
        {"Scolarité", "txtEndDateEducation", "cmdSaveEducation",
         "Cette date est invalide. Veuillez la corriger puis essayez à nouveau."},
        {"Expérience", "txtStartDateJobs", "cmdSaveJob",
         "Cette date est invalide. Veuillez la corriger SVP."},
    };
    for (const auto& where : boxes) {
        SCOPED_TRACE(where.box);
        chooseItem(form, QString::fromUtf8(where.item));
        QApplication::processEvents();
        auto* date = form->findChild<QLineEdit*>(where.box);
        ASSERT_TRUE(date && date->isVisible());
        for (const auto& b : bad) {
            SCOPED_TRACE(b.typed);
            // Both keys lead out of the box and must be refused alike. With two boxes, four texts
            // and two keys, this makes sixteen refusals.
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
                messages.clear();
                ASSERT_TRUE(quorvane::testing::TypeOverAndPress(date, b.typed, key));
                // Exactly one: the modal box takes the focus itself, and that second loss of focus
                // must not bring up a second message.
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
                EXPECT_TRUE(messages[0].text.startsWith(QString::fromUtf8(where.told)));
                EXPECT_EQ(messages[0].text.contains("aaaa-mm-jj"), b.forms);
                // The refused text stays as typed for the person to correct, with the focus back
                // on it.
                EXPECT_EQ(date->text(), b.typed);
                EXPECT_EQ(QApplication::focusWidget(), date);
            }
        }
        // The click on the save that leaves the refused box stores nothing, told once.
        messages.clear();
        // Pressing the button takes the focus from the date box, so the refusal and the save come
        // from the same click. The refusal must win, leaving both tables empty.
        QTest::mouseClick(form->findChild<QPushButton*>(where.save), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(db->probe().count("Education") + db->probe().count("Experience"), 0);
        // Emptied so that the refused date does not get in the way when the next round clicks
        // another section.
        date->clear();
    }
}

TEST_F(PersonnelWindow, APersonLinksAParentRecordsAQuantityAndKeepsEquipment)
{
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    const QString parent = QStringLiteral("ACME Client CT001");
    // Changed before the card opens, starting from the rights given in SetUp so that those are
    // kept.
    core::Session().UserPermissions =
        core::PadPermissions(core::WithRightsChar(core::Session().UserPermissions, 10, 127));
    // The name contains " - ", which the tree also puts between number and name, so the checks
    // below show that it is kept whole.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName) "
        "VALUES ('ACME', 'Client', 'CT001', ?, 'Smith - Jones')",
        {parent}));
    ASSERT_TRUE(db->probe().exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, "
                                 "IsGrouping, Obsolete) VALUES ('ACME', '00007', 'Board', 1, 0)"));
    // Ties the first contact to group 00007 with no quantity given. The test fills that in later
    // through the groupings section.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, Deleted) "
        "VALUES ('ACME', ?, '00007', '_Grouping_', 0)",
        {kNumber}));
    contacts::ContactsForm* card = openCard();
    ASSERT_TRUE(card);
    FormHR* form = openFile(card);
    ASSERT_TRUE(form);

    // The parent is the contact the card shows next.
    openCard(parent);
    // The file still belongs to the first contact while the card now shows the parent. The
    // hierarchy section takes the contact on the card as the one to link.
    form->activate();
    chooseItem(form, QStringLiteral("Hierarchy"));
    HierarchySection* hierarchy = form->hierarchySection();
    ASSERT_TRUE(hierarchy->isVisible());
    EXPECT_TRUE(hierarchy->OptionWhereUsed->isChecked());
    // The kind of link is typed before the button is pressed. It comes back in the grid's third
    // column and between brackets in the parent's tree.
    QTest::keyClicks(hierarchy->txtWhereUsedType, QStringLiteral("Supplier of"));
    EXPECT_EQ(hierarchy->cmdResetWhereUsed->text(), QStringLiteral("&Add a Parent"));
    messages.clear();
    QTest::mouseClick(hierarchy->cmdResetWhereUsed, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Do you really want to add Parent 'Smith - Jones'"));
    ASSERT_EQ(hierarchy->gridWhereUsed->model()->rowCount(), 1);
    EXPECT_EQ(hierarchy->gridWhereUsed->model()->index(0, 2).data().toString(),
              QStringLiteral("Supplier of"));

    // The parent's own file finds the child in its tree.
    FormHR* parentFile = openFile(openCard(parent));
    // The open window is reused for the parent and not replaced, so form and the hierarchy pointer
    // taken earlier stay valid for the rest of the test.
    ASSERT_EQ(parentFile, form);
    chooseItem(form, QStringLiteral("Hierarchy"));
    // Turns the section from the parents of the contact to the tree of what lies below it.
    QTest::mouseClick(hierarchy->OptionBOM, Qt::LeftButton);
    ASSERT_TRUE(hierarchy->SSTree1->isVisible());
    QTreeWidgetItem* top = hierarchy->SSTree1->topLevelItem(0);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->text(0).endsWith(QStringLiteral("CT001 - Smith - Jones")));
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_TRUE(top->child(0)->text(0).contains(QStringLiteral("FS001  [Supplier of]  Léa Roy")));

    // Back on the child's file: a grouping quantity, then an equipment item added and changed.
    openFile(openCard());
    chooseItem(form, QStringLiteral("Groups"));
    GroupingsSection* groupings = form->groupingsSection();
    ASSERT_TRUE(groupings->isVisible());
    EXPECT_FALSE(groupings->txtQuantity->isVisible());
    // The quantity box stays hidden until a cell of this column is clicked, so the click has to
    // come before any typing.
    clickCell(groupings->gridGroupings, 0, 3);
    ASSERT_TRUE(groupings->txtQuantity->isVisible());
    // A quantity that is not a number is refused as typed when it is left.
    groupings->txtQuantity->setFocus();
    messages.clear();
    // Two commas make no number, while a single one is taken as the decimal mark: "1,25" below is
    // stored as 1.25.
    QTest::keyClicks(groupings->txtQuantity, QStringLiteral("1,2,5"));
    QTest::keyClick(groupings->txtQuantity, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, core::MsgNotANumber(QStringLiteral("1,2,5")));
    EXPECT_EQ(groupings->txtQuantity->text(), QStringLiteral("1,2,5"));
    // The refused text was left in the box, and typed keys would be added to it.
    groupings->txtQuantity->clear();
    groupings->txtQuantity->setFocus();
    QTest::keyClicks(groupings->txtQuantity, QStringLiteral("1,25"));
    QTest::mouseClick(groupings->cmdSaveGroupings, Qt::LeftButton);
    // Formatted before comparing, so the check does not depend on how many decimals the database
    // gives back.
    EXPECT_EQ(core::FormatAmount(db->probe().value("SELECT Quantity FROM GroupMembers")),
              QStringLiteral("1.25"));

    chooseItem(form, QStringLiteral("Equipment"));
    EquipmentSection* equipment = form->equipmentSection();
    auto* name = qobject_cast<QLineEdit*>(equipment->box("txtAssetName"));
    ASSERT_TRUE(name && name->isVisible());
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Laptop"));
    EXPECT_EQ(equipment->cmdSaveAsset->text(), QStringLiteral("&Add"));
    QTest::mouseClick(equipment->cmdSaveAsset, Qt::LeftButton);
    // The item is now on file, so the next save changes it. The count of one row below proves that
    // no second item is added.
    EXPECT_EQ(equipment->cmdSaveAsset->text(), QStringLiteral("&Modify"));
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Laptop 2"));
    QTest::mouseClick(equipment->cmdSaveAsset, Qt::LeftButton);
    EXPECT_EQ(db->probe().count("Assets"), 1);
    EXPECT_EQ(db->probe().value("SELECT AssetName FROM Assets").toText(),
              QStringLiteral("Laptop 2"));
    EXPECT_EQ(equipment->gridAssets->model()->index(0, 2).data().toString(),
              QStringLiteral("Laptop 2"));
}

// The file's keys, in a record section and in the equipment section: Esc puts a box back as
// shown, black again; Enter moves on as Tab does, but in a text of several lines; a postal code
// takes typed letters as capitals and pasted text as it is; a date box tabbed into keeps its
// text unselected.
TEST_F(PersonnelWindow, TheFileTakesEscBackEnterAsTabAndCapitalsTypedInAPostalCode)
{
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    contacts::ContactsForm* card = openCard();
    ASSERT_TRUE(card);
    FormHR* form = openFile(card);
    ASSERT_TRUE(form);
    // The first check matters as much as the second: if neither key moved the focus, the two
    // results would be equal and the second check would still pass.
    const auto movesAsTab = [](QWidget* box) {
        QWidget* byTab = quorvane::testing::FocusAfterKey(box, Qt::Key_Tab);
        QWidget* byEnter = quorvane::testing::FocusAfterKey(box, Qt::Key_Return);
        EXPECT_NE(byEnter, box);
        EXPECT_EQ(byEnter, byTab);
    };

    chooseItem(form, QStringLiteral("Addresses"));
    // One plain box and the postal code box, whose letters are changed as they are typed, so that
    // Esc and Enter are shown to work in both.
    for (const char* name : {"txtAddressName", "txtAddressZipCode"}) {
        SCOPED_TRACE(name);
        type(form, name, QStringLiteral("x1"));
        EXPECT_TRUE(form->logic().isRed(name));
        auto* box = form->findChild<QLineEdit*>(name);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text(), QString());
        EXPECT_FALSE(form->logic().isRed(name));
        movesAsTab(box);
    }
    auto* zip = form->findChild<QLineEdit*>("txtAddressZipCode");
    zip->setFocus();
    // An accented letter is included because capitals must not stop at a to z: é has to become É.
    quorvane::testing::TypeKeys(zip, QString::fromUtf8("h7n\u00e9"));
    EXPECT_EQ(zip->text(), QString::fromUtf8("H7N\u00c9"));
    quorvane::testing::PasteOver(zip, QStringLiteral("h7n 1a1"));
    EXPECT_EQ(zip->text(), QStringLiteral("h7n 1a1"));

    chooseItem(form, QStringLiteral("Experience"));
    auto* start = form->findChild<QLineEdit*>("txtStartDateJobs");
    ASSERT_TRUE(start && start->isVisible());
    // Filled in by code so that there is text to select. A Qt line edit selects all its text when
    // Tab brings the focus, so the file has to undo that for date boxes.
    start->setText(QStringLiteral("2004-03-15"));
    start->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(start->hasSelectedText());
    start->clear();

    chooseItem(form, QStringLiteral("Equipment"));
    EquipmentSection* equipment = form->equipmentSection();
    auto* name = qobject_cast<QLineEdit*>(equipment->box("txtAssetName"));
    ASSERT_TRUE(name && name->isVisible());
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Laptop"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), QString());
    movesAsTab(name);
    auto* description = qobject_cast<QPlainTextEdit*>(equipment->box("txtAssetDescription"));
    ASSERT_TRUE(description && description->isVisible());
    description->setFocus();
    QTest::keyClicks(description, QStringLiteral("one"));
    // In a text of several lines Enter must stay in the box and add a line break, which the focus
    // and the text below both confirm.
    QTest::keyClick(description, Qt::Key_Return);
    QTest::keyClicks(description, QStringLiteral("two"));
    EXPECT_EQ(QApplication::focusWidget(), description);
    EXPECT_EQ(description->toPlainText(), QStringLiteral("one\ntwo"));
    QTest::keyClick(description, Qt::Key_Escape);
    EXPECT_EQ(description->toPlainText(), QString());
}

TEST_F(PersonnelWindow, ShowsItsTextsWholeAt1024By768InBothLanguages)
{
    // The test frame's client area is smaller than 1024 × 768 leaves it.
    QWidget* area = host->mdiArea()->viewport();
    // The card and the file are opened anew for each language, since their texts are set under the
    // language in force.
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        core::Session().UiLanguage = QString::fromLatin1(language);
        contacts::ContactsForm* card = openCard();
        ASSERT_TRUE(card);
        FormHR* form = openFile(card);
        ASSERT_TRUE(form);
        // The frame the MDI area puts round the file. Its width is checked as well as that of the
        // widgets inside it.
        QWidget* frame = form->parentWidget();
        for (int i = 0; i < form->ListHR->count(); ++i) {
            chooseItem(form, form->ListHR->item(i)->text());
            for (QWidget* w : form->findChildren<QWidget*>()) {
                // Widgets of the sections not chosen are hidden and are measured when their own
                // turn comes.
                if (!w->isVisible())
                    continue;
                // Positions are relative to each widget's parent, so they are mapped to the area
                // before being compared with its rectangle.
                const QRect r(w->mapTo(area, QPoint(0, 0)), w->size());
                EXPECT_TRUE(area->rect().contains(r))
                    << language << " " << w->objectName().toStdString();
                if (auto* l = qobject_cast<QLabel*>(w)) {
                    // Compares the width of the text in the label's own font with the label's
                    // width, so a caption that would be cut off fails by name and language.
                    EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                        << language << " " << l->text().toStdString();
                }
                if (auto* b = qobject_cast<QPushButton*>(w)) {
                    // The & marks the shortcut letter and is not drawn as such, so it is left out
                    // of the measure. text() returns a copy, so the button keeps its caption.
                    EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text().remove('&')))
                        << language << " " << b->text().toStdString();
                }
            }
        }
        EXPECT_LE(frame->width(), area->width());
        host->CloseChildWindow(form);
        host->CloseChildWindow(card);
        // Destroys both closed windows now, so the next language does not meet windows built under
        // the last one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
