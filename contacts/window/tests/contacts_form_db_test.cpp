// The contact window offscreen on a real engine: a person creates a supplier, edits it, saves
// it and opens it again, through the window's own controls.
#include "contacts/contacts_module.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/window/contacts_form.h"
#include "core/data/database_probe.h"
#include "core/data/sql_data_server.h"
#include "core/testing/forwarding_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "core/values/shell_services.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::contacts;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Gives each test a logged-in administrator of team ACME on a TestDatabase of its own, and helpers
// that drive the contact window through the object names of its controls. The tests look at three
// things: what the controls show, what the messages said, and what the database holds when read
// through db->probe(), apart from the window's own reading.
class ContactsWindow : public quorvane::testing::SharedWindowsFixture
{
protected:
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        // The registry is given both the schema and the window table, so the module registers
        // before the database is made and before openWindow() asks for a window by name.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        contacts::RegisterModule(registry);
        db = std::make_unique<TestDatabase>();
        // The second call starts from the first one's result, so positions 11 and 10 both differ
        // from the default rights. Tests on employees set position 12 themselves.
        QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 11, 127);
        rights = core::WithRightsChar(rights, 10, 3);
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .rights(rights)
                        .french(french())
                        .logIn());
        // As the login sets it: the type names and the window texts in one language.
        core::Session().UiLanguage =
            french() ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
        core::Session().UserFullName = QStringLiteral("Jeanne Doe");
    }
    // Read by SetUp(), which GoogleTest runs once the fixture is fully built, so an override in a
    // derived fixture decides the language of the login.
    virtual bool french() const { return false; }
    void TearDown() override
    {
        // The database goes last, after this thread's connections are closed and the session has
        // let go of its data server. The reset also drops a wrapper that a test put in the
        // server's place.
        SharedWindowsFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
    }

    ContactsForm* openWindow()
    {
        // The cast gives null both for no window and for a window of another class, so callers
        // assert the result before they use it.
        auto* form = qobject_cast<ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        if (form)
            form->activate();
        return form;
    }
    // The window on the card of a supplier "Before" stored beforehand.
    ContactsForm* openStoredSupplier()
    {
        // The row belongs to ACME, the team logged in, and leaves LastUpdatedBy empty, which lets
        // a test tell whether a save has touched it. A null result means that the row or the
        // window could not be made.
        if (!db->probe().exec(QStringLiteral(
                "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                "ContactName, Inactive, Obsolete) VALUES ('ACME', 'Fournisseur', 'FS001', "
                "'ACME Fournisseur FS001', 'Before', 0, 0)")))
            return nullptr;
        ContactsForm* form = openWindow();
        if (!form)
            return nullptr;
        // The full number is the team, the French type name and the short number. Setting the text
        // loads nothing by itself: the click on CmdShowDetails brings up the card.
        form->findChild<QLineEdit*>("TxtContactNumber")->setText("ACME Fournisseur FS001");
        click(form, "CmdShowDetails");
        return form;
    }
    static void typeInto(ContactsForm* form, const QString& name, const QString& text)
    {
        // Real key presses over the selected text replace it and count as a person's edit;
        // setText() would not emit textEdited. A missing box fails the test here, but the
        // assertion returns from this helper only and the caller goes on.
        auto* e = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(e) << name.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void leave(ContactsForm* form, const QString& name)
    {
        // The event goes straight to the box, so what it does on being left runs without another
        // control taking the focus. QApplication::focusWidget() stays as it was.
        auto* e = form->findChild<QLineEdit*>(name);
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(e, &out);
    }
    static void click(ContactsForm* form, const QString& name)
    {
        // QPushButton::click() runs the slots before it returns and does nothing on a disabled
        // button. It doesn't move the focus as a mouse click would, so tests about leaving a box
        // use QTest::mouseClick instead. When the button opens a modal dialog, the call comes back
        // once that dialog is closed.
        auto* b = form->findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->click();
    }

    // Made in SetUp() and destroyed in TearDown(), so it is valid through the whole test body.
    std::unique_ptr<TestDatabase> db;
};

TEST_F(ContactsWindow, PersonCreatesEditsSavesAndFindsASupplier)
{
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contact List"));
    auto* types = form->findChild<QComboBox*>("ComboContactType");
    // The leading blank belongs to the list's text and findText() matches exactly, so "Supplier"
    // without it would give -1.
    const int supplier = types->findText(" Supplier");
    ASSERT_GE(supplier, 0);
    form->ComboContactType_Click(supplier);
    ASSERT_TRUE(form->findChild<QPushButton*>("cmdNewContact")->isVisibleTo(form));

    // The dialog: the next number of the type, then OK.
    QTimer::singleShot(0, [&]() {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->findChild<QPushButton*>("CmdNoSuivant")->click();
        // No supplier is stored yet, so the number comes from the type's prefix and not from a
        // highest number.
        EXPECT_EQ(dialog->findChild<QLineEdit*>("txtNoContact")->text(), QStringLiteral("FS001"));
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    // The dialog runs its own event loop inside this click, and the callback queued above runs
    // there. Queued after the click, it would come too late to answer the dialog.
    click(form, "cmdNewContact");
    EXPECT_EQ(form->logic().txtMode, QStringLiteral("AJOUTER"));
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Addition of a new Supplier having the number 'FS001' "));

    typeInto(form, "TxtContactName(0)", QStringLiteral("Fromagerie d'Oka"));
    typeInto(form, "TxtPostalCode(0)", QStringLiteral("j0n1p0"));
    leave(form, "TxtPostalCode(0)");
    // Leaving the box gives the code its usual form: j0n1p0 becomes J0N 1P0.
    EXPECT_EQ(form->findChild<QLineEdit*>("TxtPostalCode(0)")->text(), QStringLiteral("J0N 1P0"));
    click(form, "CmdSave");
    // The first save turns the addition into a modification, so the next CmdSave must update the
    // same row. The count of 1 near the end proves that no second row was added.
    EXPECT_EQ(form->logic().txtMode, QStringLiteral("MODIFIER"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Supplier - Fromagerie d'Oka"));

    // An edit, saved as an update.
    typeInto(form, "txtPhone(0)", QStringLiteral("4505551234"));
    leave(form, "txtPhone(0)");
    // Red marks a box whose value differs from the one last shown or saved; the save that follows
    // clears the card's changed state.
    EXPECT_TRUE(form->logic().isRed("txtPhone(0)"));
    click(form, "CmdSave");
    EXPECT_FALSE(form->logic().CardChanged);

    // Found again by its number, as any other window opens it.
    form->findChild<QLineEdit*>("TxtContactNumber")->setText("ACME Fournisseur FS001");
    // Left unsaved on purpose: when the stored name comes back, the card was truly read again from
    // the database and did not just keep its old contents.
    typeInto(form, "TxtContactName(0)", QStringLiteral("unsaved"));
    click(form, "CmdShowDetails");
    EXPECT_EQ(form->findChild<QLineEdit*>("TxtContactName(0)")->text(),
              QStringLiteral("Fromagerie d'Oka"));
    EXPECT_EQ(form->findChild<QLineEdit*>("txtPhone(0)")->text(), QStringLiteral("450-555-1234"));
    EXPECT_EQ(form->findChild<QLineEdit*>("TxtPostalCode(0)")->text(), QStringLiteral("J0N 1P0"));
    // The number holds "Fournisseur" although the window is in English, since the type is stored
    // under its French name.
    EXPECT_EQ(db->probe().count("Contacts", "ContactNumber = ?", {"ACME Fournisseur FS001"}), 1);
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(ContactsWindow, TheLastChangeNoteStandsBesideTheNameAndNeverOnANewCard)
{
    // The checks below compare positions on the screen, so the main window gets a fixed size that
    // decides how much room there is beside the name.
    host->main().resize(1024, 768);
    // Each note is stored as one text, a date and then a person's name, which the label splits
    // into "on ... by ...". The two rows of notes differ in both parts, so a label filled from the
    // wrong column would show.
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
        "AddressA, AddressB, Inactive, Obsolete, Name_Updated, Addr_Updated) VALUES ('ACME', "
        "'Fournisseur', 'FS001', 'ACME Fournisseur FS001', 'Before', '1 rue A', 'Bureau 2', 0, "
        "0, '2026-03-02 Jeanne Doe', '2026-03-01 Paul Roy')")));
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    form->findChild<QLineEdit*>("TxtContactNumber")->setText("ACME Fournisseur FS001");
    click(form, "CmdShowDetails");
    // Pending layout and show events must be handled before visibility and geometry mean anything.
    QApplication::processEvents();
    auto* name = form->findChild<QLineEdit*>("TxtContactName(0)");
    auto* address = form->findChild<QLineEdit*>("TxtAddressB(0)");
    auto* nameNote = form->findChild<QFrame*>("FrameName_Updated");
    auto* addressNote = form->findChild<QFrame*>("FrameAddr_Updated");
    ASSERT_TRUE(name && address && nameNote && addressNote);
    ASSERT_TRUE(name->isVisible());
    // The fields and notes may have different parents, so their rectangles are compared in screen
    // coordinates.
    const auto global = [](const QWidget* w) {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    // The pointer rests on the field once the field knows it (under a real display the move
    // comes back from the display server).
    const auto rest = [&](QWidget* w) {
        QTest::mouseMove(w, w->rect().center());
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->underMouse(); }, 2000))
            << w->objectName().toStdString();
        // What the hover has queued is handled here, before the caller looks at the notes.
        QApplication::processEvents();
    };

    const struct {
        QLineEdit* field;
        QFrame* note;
        const char* label;
        const char* text;
    } notes[] = {
        {name, nameNote, "LblName_Updated",
         "The name was last updated on 2026-03-02 by Jeanne Doe"},
        {address, addressNote, "LblAddr_Updated",
         "The address was last updated on 2026-03-01 by Paul Roy"},
    };
    // On the second round the pointer rests on the address, yet the note must still stand beside
    // the name and leave both fields uncovered.
    for (const auto& n : notes) {
        SCOPED_TRACE(n.label);
        rest(n.field);
        ASSERT_TRUE(n.note->isVisible());
        EXPECT_EQ(form->findChild<QLabel*>(n.label)->text(), n.text);
        // Beside the name field, within the card: neither the name nor the resting field under it.
        for (const QLineEdit* field : {name, n.field})
            EXPECT_FALSE(global(n.note).intersects(global(field)))
                << field->objectName().toStdString();
        // QRect::right() is the last pixel inside the field, so the note may begin there at the
        // earliest; the test above rules out any overlap.
        EXPECT_GE(global(n.note).left(), global(name).right());
        EXPECT_TRUE(global(form->findChild<QWidget*>("FrameDetail")).contains(global(n.note)));
        // The click a person makes on the name, the note shown, reaches the field.
        QWidget* top = name->window();
        // The click is sent to the top-level window at the name's centre, so Qt itself picks the
        // widget under that point. Sent to the name directly, it would arrive even with a note
        // lying over the field.
        const QPoint centre = name->mapTo(top, name->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, centre);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), name);
    }

    // A card never saved has no last change to tell.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        dialog->findChild<QLineEdit*>("txtNoContact")->setText("FS002");
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    // FS001 is taken by the stored supplier; FS002 is typed in the dialog and opens an empty card
    // in adding mode.
    click(form, "cmdNewContact");
    QApplication::processEvents();
    ASSERT_EQ(form->logic().txtMode, QStringLiteral("AJOUTER"));
    for (QLineEdit* field : {name, address}) {
        // The pointer goes to the country first so that it enters the tested field anew. Without
        // this step it could already be resting there and no hover would begin.
        rest(form->findChild<QLineEdit*>("TxtCountry(0)"));
        rest(field);
        EXPECT_FALSE(nameNote->isVisible()) << field->objectName().toStdString();
        EXPECT_FALSE(addressNote->isVisible()) << field->objectName().toStdString();
    }
}

TEST_F(ContactsWindow, TheNextNumberGrowsFromTheHighestValueWhateverItsWidth)
{
    // In the second case 11 is the highest value, and it is written with four digits, so the
    // proposal keeps that width: FS0012. FS9 would win a comparison as text, and FS010 shares its
    // value with FS10.
    const struct {
        QStringList stored;
        const char* proposed;
    } cases[] = {{{"FS0098", "FS0099", "FS100"}, "FS101"},
                 {{"FS9", "FS10", "FS010", "FS0011"}, "FS0012"}};
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = form->findChild<QComboBox*>("ComboContactType");
    form->ComboContactType_Click(types->findText(" Supplier"));
    for (const auto& c : cases) {
        // The database lasts for the whole test, so the rows of the case before must go or they
        // would take part in finding the highest number.
        ASSERT_TRUE(db->probe().exec(QStringLiteral("DELETE FROM Contacts")));
        for (const QString& n : c.stored)
            ASSERT_TRUE(db->probe().exec(
                QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                               "ContactNumber, ContactName, Inactive, Obsolete) VALUES (?, ?, ?, "
                               "?, ?, 0, 0)"),
                {QStringLiteral("ACME"), QStringLiteral("Fournisseur"), n,
                 QStringLiteral("ACME Fournisseur ") + n, n}));
        // Filled by the callback while the dialog is open and checked after the click returns. The
        // dialog is then cancelled, so the proposal is never stored; if no dialog opened, the text
        // stays empty and the check fails.
        QString proposed;
        QTimer::singleShot(0, [&]() {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->findChild<QPushButton*>("CmdNoSuivant")->click();
            proposed = dialog->findChild<QLineEdit*>("txtNoContact")->text();
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        });
        click(form, "cmdNewContact");
        EXPECT_EQ(proposed, QString::fromLatin1(c.proposed)) << c.stored.join(' ').toStdString();
    }
}

TEST_F(ContactsWindow, ATypeListedWithoutTheViewRightSaysSoWhenChosen)
{
    // Follow-ups on employees, but not the right to view them: the type is listed.
    core::Session().UserPermissions = core::WithRightsChar(core::Session().UserPermissions, 12, 8);
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = form->findChild<QComboBox*>("ComboContactType");
    const int employee = types->findText(" Employee");
    ASSERT_GE(employee, 0);
    // Anything said while the window opened is dropped, so the comparison sees only what choosing
    // the type says. The message names the type without the leading blank of the list.
    messages.clear();
    form->ComboContactType_Click(employee);
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("You are not allowed to view the contacts of type "
                                         "'Employee'.")});
    // A type he may view says nothing.
    messages.clear();
    form->ComboContactType_Click(types->findText(" Supplier"));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(ContactsWindow, PersonListsSortsByAHeadingAndOpensARow)
{
    // FS002 goes in first, so finding FS001 in the first row proves that the list is sorted and
    // not shown in the order of insertion. Each name ends with the last digit of its number, which
    // ties a card to its row.
    for (const char* n : {"FS002", "FS001", "FS003"}) {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, Inactive, Obsolete) VALUES (?, ?, ?, ?, ?, 0, 0)"),
            {QStringLiteral("ACME"), QStringLiteral("Fournisseur"), QString::fromLatin1(n),
             QStringLiteral("ACME Fournisseur ") + QString::fromLatin1(n),
             QStringLiteral("Name ") + QString::fromLatin1(n).right(1)}));
    }
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = form->findChild<QComboBox*>("ComboContactType");
    form->ComboContactType_Click(types->findText(" Supplier"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Supplier List"));
    auto* grid = form->findChild<QTableView*>("gridContacts");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->model()->rowCount(), 3);
    // The grid's heading uses the same index as the model, so this one number serves for the data,
    // the hidden check and the click on the heading. Column 35 is in the model too, but hidden
    // from view.
    const int numero = 2;
    EXPECT_EQ(grid->model()->index(0, numero).data().toString(), QStringLiteral("FS001"));
    EXPECT_FALSE(grid->isColumnHidden(numero));
    EXPECT_TRUE(grid->isColumnHidden(35));

    // A click on the ascending number heading turns it descending.
    grid->horizontalHeader()->sectionClicked(numero);
    EXPECT_EQ(grid->model()->index(0, numero).data().toString(), QStringLiteral("FS003"));

    // A click on a row, then the change of cell it causes, opens that contact's card.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 5)).center());
    // Row 1 is the middle one of FS003, FS002 and FS001, hence FS002 and "Name 2".
    EXPECT_EQ(form->findChild<QLineEdit*>("TxtContactNumber")->text(),
              QStringLiteral("ACME Fournisseur FS002"));
    EXPECT_EQ(form->findChild<QLineEdit*>("TxtContactName(0)")->text(), QStringLiteral("Name 2"));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

TEST_F(ContactsWindow, RelatedWindowsNotBuiltAnswerAvailableSoon)
{
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    form->cmdAgenda_Click();
    form->cmdProfilRH_Click();
    form->CmdSuivis_Click();
    // One message for each of the three commands. They are compared with one another and not with
    // a fixed wording, so the text may change as long as it stays the same for all and isn't
    // empty.
    ASSERT_EQ(texts().size(), 3);
    for (const QString& t : texts())
        EXPECT_EQ(t, texts().first());
    EXPECT_FALSE(texts().first().isEmpty());
}

TEST_F(ContactsWindow, WebFieldIsOnlyHandedToTheDesktop)
{
    QList<QUrl> opened;
    // The opener is replaced by one that notes the address and reports success, so nothing is
    // really opened during the test.
    core::SetUrlOpener([&](const QUrl& u) {
        opened << u;
        return true;
    });
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    form->logic().setText("txtWebSite", QStringLiteral("  C:\\Windows\\evil.bat  "));
    form->txtWebSite_DblClick();
    // The noting opener refers to this test's own list, so it is taken out before the results are
    // checked.
    core::SetUrlOpener({});
    ASSERT_EQ(opened.size(), 1);
    // A Windows path must arrive as a file address: read as an ordinary URL, "C:" would pass for a
    // scheme. The blanks around the text are gone from the box as well, and the box is marked as
    // changed.
    EXPECT_TRUE(opened.first().isLocalFile());
    EXPECT_EQ(form->logic().text("txtWebSite"), QStringLiteral("C:\\Windows\\evil.bat"));
    EXPECT_TRUE(form->logic().isRed("txtWebSite"));
}

} // namespace

namespace
{

TEST_F(ContactsWindow, SearchingFromAChangedCardAsksToSaveItFirst)
{
    ContactsForm* form = openStoredSupplier();
    ASSERT_TRUE(form);
    typeInto(form, "TxtContactName(0)", QStringLiteral("After"));
    // Typing alone marks the card as changed; the box has not been left yet.
    ASSERT_TRUE(form->logic().CardChanged);
    // Cleared so that the first message after the click is the question about saving. Later
    // messages are allowed.
    messages.clear();
    click(form, "CmdChercher"); // answered Yes: saved, then listed
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text, QStringLiteral("Do you want to save your changes ?"));
    EXPECT_EQ(messages.front().icon, core::MsgIcon::Question);
    // Read from the database, because the window's own state would not prove that the save took
    // place before the search frame appeared.
    EXPECT_EQ(db->probe().count("Contacts", "ContactName = 'After'"), 1);
    EXPECT_FALSE(form->logic().CardChanged);
    EXPECT_TRUE(form->findChild<QWidget*>("FrameFind")->isVisibleTo(form));
}

// The card's keys: Esc puts a box back as shown, black again; Enter moves on as Tab does, but
// in the comments, which take it as a line; the postal code takes typed letters as capitals and
// pasted text as it is.
TEST_F(ContactsWindow, TheCardTakesEscBackEnterAsTabAndCapitalsTypedInThePostalCode)
{
    ContactsForm* form = openStoredSupplier();
    ASSERT_TRUE(form);
    for (const char* name : {"TxtContactName(0)", "TxtAddressA(0)", "TxtPostalCode(0)"}) {
        SCOPED_TRACE(name);
        auto* box = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(box && box->isVisible());
        const QString before = box->text();
        box->setFocus();
        // Puts the cursor at the end with nothing selected, so "x1" is added to the text and Esc
        // has a real change to undo.
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("x1"));
        EXPECT_TRUE(form->logic().isRed(name));
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text(), before);
        EXPECT_FALSE(form->logic().isRed(name));
        // Tab serves as the measure for Enter, so the test needn't name the next box. The check
        // that the focus left the box is needed too: if neither key moved it, the two results
        // would also be equal.
        QWidget* byTab = quorvane::testing::FocusAfterKey(box, Qt::Key_Tab);
        QWidget* byEnter = quorvane::testing::FocusAfterKey(box, Qt::Key_Return);
        EXPECT_NE(byEnter, box);
        EXPECT_EQ(byEnter, byTab);
    }

    auto* comments = form->findChild<QPlainTextEdit*>("txtComments");
    ASSERT_TRUE(comments && comments->isVisible());
    comments->setFocus();
    QTest::keyClicks(comments, QStringLiteral("one"));
    QTest::keyClick(comments, Qt::Key_Return);
    QTest::keyClicks(comments, QStringLiteral("two"));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), comments);
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("one\ntwo"));
    QTest::keyClick(comments, Qt::Key_Escape);
    // The stored supplier has no comments, so the text as shown was empty and Esc takes away both
    // lines at once.
    EXPECT_EQ(comments->toPlainText(), QString());

    auto* postal = form->findChild<QLineEdit*>("TxtPostalCode(0)");
    postal->setFocus();
    // The accented letter shows that capitals aren't limited to A to Z. The box isn't left between
    // typing and pasting, so only the handling of the input itself is tested.
    quorvane::testing::TypeKeys(postal, QString::fromUtf8("h7n\u00e9"));
    EXPECT_EQ(postal->text(), QString::fromUtf8("H7N\u00c9"));
    quorvane::testing::PasteOver(postal, QStringLiteral("j0n 1p0"));
    EXPECT_EQ(postal->text(), QStringLiteral("j0n 1p0"));
}

TEST_F(ContactsWindow, ARefusedUserDateIsToldOnceWithItsFormsAndKeepsTheFocus)
{
    ContactsForm* form = openStoredSupplier();
    ASSERT_TRUE(form);
    // Real modal boxes, which take the focus from the window while they are open.
    realMessageBoxes(form->window());
    // The flag tells whether the message must also list the accepted forms. 31/12/2026 and
    // "demain" are in none of them, so the list helps; 20250230 is well formed but February has no
    // 30th, so the list is left out.
    const struct {
        const char* typed;
        bool forms;
    } bad[] = {{"31/12/2026", true}, {"20250230", false}, {"demain", true}};
    for (const char* name : {"txtUserDate(1)", "txtUserDate(2)"}) {
        SCOPED_TRACE(name);
        auto* date = form->findChild<QLineEdit*>(name);
        ASSERT_TRUE(date && date->isVisible() && date->isEnabled());
        for (const auto& b : bad) {
            SCOPED_TRACE(b.typed);
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
                messages.clear();
                ASSERT_TRUE(quorvane::testing::TypeOverAndPress(date, b.typed, key));
                // The message box takes the focus from the date box, which leaves it a second
                // time. Exactly one message shows that this second leaving doesn't repeat the
                // refusal.
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
                EXPECT_TRUE(messages[0].text.startsWith(
                    "This date is invalid. Please correct it and try again."));
                EXPECT_EQ(messages[0].text.contains("yyyy-mm-dd"), b.forms);
                // The refused text stays in the box to be corrected, and the focus comes back to
                // it whichever key was pressed.
                EXPECT_EQ(date->text(), b.typed);
                EXPECT_EQ(QApplication::focusWidget(), date);
            }
        }
        // The click on the save that leaves the refused box saves nothing: the date is never
        // stored empty in place of what was typed.
        messages.clear();
        // A true mouse click, since it moves the focus off the date box before the button acts.
        // The click() helper would skip that step and the refusal with it.
        QTest::mouseClick(form->findChild<QPushButton*>("CmdSave"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), date);
        // The supplier was inserted without LastUpdatedBy, so a count of 0 means that no save has
        // written to the row.
        EXPECT_EQ(db->probe().count("Contacts", "LastUpdatedBy IS NOT NULL"), 0);
        // Emptied so that the refused date doesn't hold the focus when the loop goes on to the
        // other date box.
        date->clear();
    }
}

// The real data access, with a look at the report files of the program folder at each list
// read: what a printed list has written by then.
class WatchesReports : public core::testing::ForwardingDataServer
{
public:
    // Shares ownership of the real server, which therefore stays alive when the session's pointer
    // is changed to this wrapper.
    WatchesReports(std::shared_ptr<core::DataServer> inner, QString folder)
        : ForwardingDataServer(std::move(inner)), folder_(std::move(folder))
    {
    }
    std::optional<core::Recordset> ReturnRs(const QString& sql, int& ms, const QString& contact,
                                            QString& debug) override
    {
        // Gathers the text of each readable .htm file under the folder, subfolders included,
        // before the read is passed on. What it notes is thus the state of the report just before
        // that page is fetched.
        QString written;
        QDirIterator it(folder_, {QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                written += QString::fromUtf8(f.readAll());
        }
        writtenAtEachRead << written;
        return inner().ReturnRs(sql, ms, contact, debug);
    }
    // One entry for each ReturnRs call, in order. Entry 0 is taken before the first page is read,
    // and entry 1 when the first page should already be written.
    QStringList writtenAtEachRead;

private:
    QString folder_;
};

// The numbers of the rows of a printed list, in their order.
QStringList PrintedNumbers(const QString& html)
{
    QStringList numbers;
    // The number must fill the whole space between two tags, so a full number such as "ACME
    // Fournisseur FS001" isn't counted and a row is not taken twice.
    static const QRegularExpression number(QStringLiteral(">(FS00[0-9])<"));
    for (auto it = number.globalMatch(html); it.hasNext();)
        numbers << it.next().captured(1);
    return numbers;
}

TEST_F(ContactsWindow, ThePrintedListIsWrittenAPageAtATimeInTheGridsOrder)
{
    // AddressB holds the same telling text in each row; its absence from the report shows that
    // hidden columns are left out.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, AddressB, Inactive, Obsolete) VALUES ('ACME', "
                           "'Fournisseur', ?, ?, ?, 'Hidden street', 0, 0)"),
            {QStringLiteral("FS00%1").arg(i), QStringLiteral("ACME Fournisseur FS00%1").arg(i),
             QStringLiteral("Name %1").arg(i)}));
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    form->ComboContactType_Click(
        form->findChild<QComboBox*>("ComboContactType")->findText(" Supplier"));
    auto* grid = form->findChild<QTableView*>("gridContacts");
    grid->horizontalHeader()->sectionClicked(2); // the number, descending
    auto* panel = form->findChild<ContactListPanel*>();
    ASSERT_TRUE(panel);
    // Pages of two rows make the five suppliers take three reads: two, two and one.
    panel->search().readAllPageRows = 2;
    // The report is written and not shown: the viewer is the shared windows' own.
    panel->host = nullptr;
    // Put in place after the list is on the screen, so the reads that filled the grid aren't
    // counted among the three of the printing.
    auto watch = std::make_shared<WatchesReports>(core::Session().dataServer, programFolder());
    core::Session().dataServer = watch;
    messages.clear();

    click(form, "cmdPrintContactList");

    // Three pages of two rows: each page's rows are in the file before the next is read.
    ASSERT_EQ(watch->writtenAtEachRead.size(), 3);
    // The second read finds one page written and the third finds two. A report built in memory and
    // written at the end would leave these entries without numbers.
    EXPECT_EQ(PrintedNumbers(watch->writtenAtEachRead[1]), (QStringList{"FS005", "FS004"}));
    EXPECT_EQ(PrintedNumbers(watch->writtenAtEachRead[2]),
              (QStringList{"FS005", "FS004", "FS003", "FS002"}));
    QDirIterator it(programFolder(), {QStringLiteral("*.htm")}, QDir::Files,
                    QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    QFile report(it.next());
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(report.readAll());
    // The first match was taken above, so this says that the printing left a single report file.
    EXPECT_FALSE(it.hasNext());
    // FS001 shows up only here: no read follows the last page, so none of the noted entries can
    // hold it.
    EXPECT_EQ(PrintedNumbers(html), (QStringList{"FS005", "FS004", "FS003", "FS002", "FS001"}));
    EXPECT_TRUE(html.contains(QStringLiteral(">Name 3<")));
    // A hidden column is neither headed nor filled.
    EXPECT_FALSE(html.contains(QStringLiteral("Hidden street")));
    EXPECT_FALSE(html.contains(QStringLiteral("AddressB")));
    // The closing tags come after the last page, which shows that the report was finished and not
    // just filled.
    EXPECT_TRUE(html.trimmed().endsWith(QStringLiteral("</body></html>")));
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();
}

} // namespace

// A new contact of any type opens its own empty card, whatever frame the previous card showed.
class NewContactCard : public ContactsWindow
{
protected:
    // The language must agree with french() of the fixture that calls it: SetUp() has already
    // logged in with that one, and here it only picks the expected texts.
    void check(bool inFrench)
    {
        // The case with an employee needs the rights at position 12, and they are set before the
        // window opens.
        core::Session().UserPermissions =
            core::WithRightsChar(core::Session().UserPermissions, 12, 127);
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName) VALUES ('ACME', 'Fournisseur', 'FS001', "
                           "'ACME Fournisseur FS001', 'Fromagerie')")));
        ContactsForm* form = openWindow();
        ASSERT_TRUE(form);
        auto* types = form->findChild<QComboBox*>("ComboContactType");
        struct Case {
            const char* name;
            const char* type;   // the type chosen in the list before the new contact, if any
            const char* number; // typed in the dialog
            const char* caption;
            const char* stored; // the stored type
        };
        // The captions end with a blank, which is part of the expected title. The stored type is
        // the French name in both tables, accent included, so these texts are read as UTF-8.
        const Case english[] = {
            {"the supplier's own type", nullptr, "FS002",
             "Addition of a new Supplier having the number 'FS002' ", "Fournisseur"},
            {"another type chosen", " Employee", "E001",
             "Addition of a new Employee having the number 'E001' ", "Employé"},
        };
        const Case french[] = {
            {"the supplier's own type", nullptr, "FS002",
             "Ajout d'un nouveau Fournisseur ayant le numéro 'FS002' ", "Fournisseur"},
            {"another type chosen", " Employé", "E001",
             "Ajout d'un nouveau Employé ayant le numéro 'E001' ", "Employé"},
        };
        const QString supplier =
            inFrench ? QStringLiteral(" Fournisseur") : QStringLiteral(" Supplier");
        // Both tables must have the same number of rows: the conditional yields an array to loop
        // over only when the two array types are the same.
        for (const Case& c : inFrench ? french : english) {
            SCOPED_TRACE(c.name);
            // The round before left a newly saved card open, so each one goes back to the supplier
            // type and to the card of FS001.
            form->ComboContactType_Click(types->findText(supplier));
            form->findChild<QLineEdit*>("TxtContactNumber")->setText("ACME Fournisseur FS001");
            click(form, "CmdShowDetails");
            // Makes sure that the old card really shows a name; otherwise the empty name expected
            // on the new card would prove nothing.
            ASSERT_EQ(form->findChild<QLineEdit*>("TxtContactName(0)")->text(),
                      QStringLiteral("Fromagerie"));
            // The supplier's orders take the card's place.
            click(form, "cmdListPO");
            ASSERT_TRUE(form->findChild<QWidget*>("FrameCommandes")->isVisible());
            // With no type given the supplier stays chosen and the orders frame is still showing
            // when the new contact is asked for.
            if (c.type)
                form->ComboContactType_Click(types->findText(QString::fromUtf8(c.type)));
            const QString number = QString::fromLatin1(c.number);
            QTimer::singleShot(0, [&]() {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_TRUE(dialog);
                dialog->findChild<QLineEdit*>("txtNoContact")->setText(number);
                dialog->findChild<QPushButton*>("cmdAccept")->click();
            });
            click(form, "cmdNewContact");
            EXPECT_EQ(form->windowTitle(), QString::fromUtf8(c.caption));
            for (const char* frame : {"FrameCommandes", "FrameFactures", "FrameCheques"})
                EXPECT_FALSE(form->findChild<QWidget*>(frame)->isVisible()) << frame;
            auto* name = form->findChild<QLineEdit*>("TxtContactName(0)");
            ASSERT_TRUE(name->isVisible());
            // The name of the supplier shown before must not carry over to the new card.
            EXPECT_TRUE(name->text().isEmpty());
            typeInto(form, "TxtContactName(0)", QStringLiteral("New one"));
            click(form, "CmdSave");
            EXPECT_EQ(form->logic().txtMode, QStringLiteral("MODIFIER"));
            // Both rounds save the name "New one", so the number is what finds the row of this
            // round.
            EXPECT_EQ(db->probe()
                          .value(QStringLiteral("SELECT ContactType FROM Contacts WHERE Numero = ? "
                                                "AND ContactName = 'New one'"),
                                 {number})
                          .toText(),
                      QString::fromUtf8(c.stored));
        }
    }
};

// Runs the same check after a French login, where the list, the captions and the stored type names
// all use French words.
class NewContactCardInFrench : public NewContactCard
{
protected:
    bool french() const override { return true; }
};

TEST_F(NewContactCard, FromASuppliersOrdersInEnglish)
{
    check(false);
}

TEST_F(NewContactCardInFrench, FromASuppliersOrders)
{
    check(true);
}
