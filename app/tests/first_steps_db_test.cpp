// The README's first steps, walked in the built program as a new team's chief takes them: the
// team created at the login, the chief's own rights given in the user window (accounting, the
// procurement frame behind the note, contact types), then every everyday job found where the
// README says it starts.
#include "admin/users/admin_usager_form.h"
#include "app/tests/database_login_fixture.h"
#include "contacts/window/contacts_form.h"
#include "core/frame/splash_form.h"
#include "purchasing/inventory/inventory_frm.h"

#include "core/ui/menu_permissions_hook.h"
#include "core/values/menu_names.h"
#include "core/values/rights_string.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::admin::AdminUsagerForm;
using quorvane::contacts::ContactsForm;

namespace
{

class FirstSteps : public quorvane::testing::DatabaseLoginFixture,
                   public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        DatabaseLoginFixture::SetUp();
        app::ConnectMenuPermissions(*main);
        if (GetParam()) {
            QTest::mouseClick(form->OptionFrench, Qt::LeftButton, {},
                              QPoint(6, form->OptionFrench->height() / 2));
            QApplication::processEvents();
        }
    }
    void TearDown() override
    {
        SetMenuPermissionsHook({});
        DatabaseLoginFixture::TearDown();
    }

    // Brings the control's tab to the front, as a person would, and clicks it.
    static void click(AdminUsagerForm& w, QAbstractButton* b)
    {
        for (int tab = 0; tab < w.SSTab1->count(); ++tab)
            if (w.SSTab1->widget(tab)->isAncestorOf(b))
                w.SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        const bool box = qobject_cast<QCheckBox*>(b) != nullptr;
        QTest::mouseClick(b, Qt::LeftButton, {},
                          box ? QPoint(6, b->height() / 2) : b->rect().center());
        QApplication::processEvents();
    }
    // A main-menu entry chosen as a person would; the window it opened.
    QWidget* choose(QLatin1String entry, const char* window)
    {
        QAction* a = main->menuEntry(QString(entry));
        EXPECT_TRUE(a && a->isVisible() && a->isEnabled()) << entry.data();
        if (!a || !a->isVisible() || !a->isEnabled())
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        QWidget* w = main->FindChildWindow(QString::fromLatin1(window));
        EXPECT_TRUE(w) << window;
        return w;
    }
    void execute(const QString& sql, const QList<FieldValue>& params)
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        checker->ExecuteSQL(envelope(SqlStatement(sql, params)), elapsed, QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
    }
    void addContact(const char* type, const char* numero, const char* name)
    {
        execute(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                               "ContactNumber, ContactName, Inactive, Obsolete) VALUES ('ACME', "
                               "?, ?, ?, ?, 0, 0)"),
                {QString::fromUtf8(type), QString::fromUtf8(numero), number(type, numero),
                 QString::fromUtf8(name)});
    }
    static QString number(const char* type, const char* numero)
    {
        return QStringLiteral("ACME ") + QString::fromUtf8(type) + QLatin1Char(' ') +
               QString::fromUtf8(numero);
    }
    // The card of a contact, shown as the card's own entry command shows one.
    QWidget* card(const char* type, const char* numero)
    {
        QWidget* c = main->FindChildWindow(QStringLiteral("ContactsForm"));
        if (!c)
            c = choose(menu::kFiches, "ContactsForm");
        if (!c)
            return nullptr;
        c->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber"))->setText(number(type, numero));
        c->findChild<QPushButton*>(QStringLiteral("CmdShowDetails"))->click();
        QApplication::processEvents();
        return c;
    }
    static QPushButton* button(QWidget* window, const char* name)
    {
        auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(b && b->isVisibleTo(window)) << name;
        return b && b->isVisibleTo(window) ? b : nullptr;
    }
    void press(QPushButton* b)
    {
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }

    // The team created at the login, the chief's own rights given in the user window as the
    // README says, and LOGIN again, so that every window reads them.
    void createTeamAndGiveOwnRights()
    {
        // The team is created at the login; the user window opens by itself.
        login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
        ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Session().isFrench(), GetParam());
        auto* w = qobject_cast<AdminUsagerForm*>(main->FindChildWindow("AdminUsagerForm"));
        ASSERT_TRUE(w);
        if (w->logic().users().rowCount() == 0)
            w->activate();
        QApplication::processEvents();
        const QAbstractItemModel* m = w->gridEmployee->model();
        int row = 0;
        while (row < m->rowCount() && m->index(row, 0).data().toString() != QLatin1String("BOSS"))
            ++row;
        ASSERT_LT(row, m->rowCount());
        QTest::mouseClick(w->gridEmployee->viewport(), Qt::LeftButton, {},
                          w->gridEmployee->visualRect(m->index(row, 0)).center());
        QApplication::processEvents();
        ASSERT_EQ(w->TxtUserID->text(), "BOSS");

        // 1. The names, saved first.
        type(w->txtFirstName, QStringLiteral("Big"));
        type(w->TxtContactName, QStringLiteral("Boss"));
        click(*w, w->cmdSave);
        // 2. The four accounting boxes: the menu follows at once.
        for (QCheckBox* b :
             {w->CheckPostesGL, w->CheckCheques, w->CheckFactures, w->CheckEcritures})
            click(*w, b);
        EXPECT_TRUE(menuVisible(menu::kAccounting.data()));
        // 3. The procurement frame behind the note of the same tab.
        EXPECT_FALSE(w->FrameBeta->isVisible());
        QTest::mouseDClick(w->lblToolTip, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(w->FrameBeta->isVisible());
        for (QCheckBox* b : {w->CheckCanChangeItems, w->CheckCanAddItems, w->CheckCanIssuePO,
                             w->CheckCanReceiveItems, w->CheckCanInputPaymentRequests})
            click(*w, b);
        // 4. Contact types of the category "Standard": clients, suppliers, employees.
        w->SSTab1->setCurrentIndex(2);
        QApplication::processEvents();
        QTest::mouseClick(w->txtContactCategory[0], Qt::LeftButton);
        QApplication::processEvents();
        enum Column { View, Change, Add, FollowUps, Cheques, Invoices, Orders };
        const auto tick = [&](int typeRow, std::initializer_list<Column> columns) {
            for (Column c : columns) {
                QCheckBox* b = w->contactRightBoxes[size_t(typeRow)][size_t(c)];
                if (!b->isChecked())
                    click(*w, b);
            }
        };
        tick(0, {View, Change, Add, Invoices});
        tick(1, {View, Change, Add, Cheques, Orders});
        tick(2, {View, Change, Add});
        // Document files: a type of the category "Documents".
        QTest::mouseClick(w->txtContactCategory[7], Qt::LeftButton);
        QApplication::processEvents();
        tick(0, {View, Change, Add});
        click(*w, w->cmdSave);
        EXPECT_TRUE(messages.empty() || messages.back().icon != MsgIcon::Critical)
            << texts().join(QLatin1Char('\n')).toStdString();

        // LOGIN again, so that every window reads the rights as given.
        main->menuLogin_Click();
        form = SplashForm::instance();
        login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
        ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Session().isFrench(), GetParam());
    }

    // Keys typed as a person types them: into the widget that holds the focus.
    static void keys(const QString& text)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClicks(focus, text);
        QApplication::processEvents();
    }
    static void key(Qt::Key k)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QTest::keyClick(focus, k);
        QApplication::processEvents();
    }
    static void clickInto(QWidget* w)
    {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        QApplication::processEvents();
    }
};

INSTANTIATE_TEST_SUITE_P(FrenchAndEnglish, FirstSteps, ::testing::Values(true, false));

TEST_P(FirstSteps, TheChiefGivesHimselfTheRightsAndFindsEveryJob)
{
    createTeamAndGiveOwnRights();
    if (HasFatalFailure())
        return;

    // Every accounting and procurement job opens from its menu entry.
    struct Job {
        QLatin1String entry;
        const char* window;
    };
    for (const Job& j :
         {Job{menu::kGLaccounts, "PostesGLForm"}, Job{menu::kFactures, "FormFactures"},
          Job{menu::kCheques, "FormCheques"}, Job{menu::kEcritures, "EcrituresForm"},
          Job{menu::kInventory, "InventoryFrm"}, Job{menu::kPO, "POform"},
          Job{menu::kShipping, "ReceptionFrm"}, Job{menu::kPaymentRequests, "PayRequestFrm"}}) {
        SCOPED_TRACE(j.window);
        choose(j.entry, j.window);
    }
    // The invoice window offers its new invoice; the cheque window its print run; the chart
    // of accounts its statements, which offer the export.
    const bool french = GetParam();
    if (QWidget* invoices = main->FindChildWindow(QStringLiteral("FormFactures")))
        button(invoices, "CmdNewDuplicate");
    if (QWidget* cheques = main->FindChildWindow(QStringLiteral("FormCheques"))) {
        auto* printAll = cheques->findChild<QPushButton*>(QStringLiteral("CmdPrintAll"));
        ASSERT_TRUE(printAll);
        EXPECT_EQ(printAll->text(), french ? QStringLiteral("&Imprimer tous les Chèques")
                                           : QStringLiteral("&Print all Checks"));
    }
    if (QWidget* chart = main->FindChildWindow(QStringLiteral("PostesGLForm"))) {
        auto* statements = chart->findChild<QPushButton*>(QStringLiteral("CmdTrialBalance"));
        ASSERT_TRUE(statements);
        EXPECT_EQ(statements->text(),
                  french ? QStringLiteral("États Financiers") : QStringLiteral("Financial Stmts"));
    }

    // A customer added as the README says: the type chosen first, then "Ajouter un Contact".
    {
        auto* contacts = qobject_cast<ContactsForm*>(choose(menu::kFiches, "ContactsForm"));
        ASSERT_TRUE(contacts);
        auto* types = contacts->findChild<QComboBox*>(QStringLiteral("ComboContactType"));
        const int client = types->findText(QStringLiteral(" Client"));
        ASSERT_GE(client, 0);
        contacts->ComboContactType_Click(client);
        QApplication::processEvents();
        QPushButton* add = button(contacts, "cmdNewContact");
        ASSERT_TRUE(add);
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            dialog->findChild<QLineEdit*>(QStringLiteral("txtNoContact"))
                ->setText(QStringLiteral("0042"));
            dialog->findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
        });
        press(add);
        auto* name = contacts->findChild<QLineEdit*>(QStringLiteral("TxtContactName(0)"));
        ASSERT_TRUE(name && name->isVisible());
        type(name, QStringLiteral("Roy"));
        press(button(contacts, "CmdSave"));
        EXPECT_EQ(query(QStringLiteral("SELECT ContactName FROM Contacts WHERE NoOrganisme = "
                                       "'ACME' AND ContactNumber = ?"),
                        {number("Client", "0042")})
                      .value(0, 0)
                      .toText(),
                  QStringLiteral("Roy"));
    }

    // The card's jobs: the customer's receipt, the supplier's cheques and order, the
    // employee's personnel file.
    addContact("Fournisseur", "0044", "Papier inc");
    addContact("Employé", "E001", "Tremblay");
    QWidget* c = card("Client", "0042");
    ASSERT_TRUE(c);
    press(button(c, "CmdListFactures"));
    button(c, "CmdFacture");
    press(button(c, "CmdEncaisser"));
    EXPECT_TRUE(main->FindChildWindow(QStringLiteral("FormEncaisseFactures")));

    c = card("Fournisseur", "0044");
    ASSERT_TRUE(c);
    press(button(c, "cmdListPO"));
    button(c, "CmdCommandes");
    press(button(c, "CmdListCheques"));
    button(c, "CmdCheque");

    c = card("Employé", "E001");
    ASSERT_TRUE(c);
    press(button(c, "cmdProfilRH"));
    EXPECT_TRUE(main->FindChildWindow(QStringLiteral("FormHR")));

    // A document file's card sends, receives and lists its files.
    addContact("DocumentsA", "D001", "Contrats");
    c = card("DocumentsA", "D001");
    ASSERT_TRUE(c);
    for (const char* command : {"cmdUpload", "cmdDownload", "cmdFTPlog"})
        button(c, command);
}

// An item added from the item list as the README says: a new number typed in the item box and
// taken by Enter or by "Details", the card filled and "Mémoriser"; the question names the
// number's absence, and a number of 51 characters is kept to the 50 its column holds.
TEST_P(FirstSteps, TheChiefAddsAnItemFromTheItemList)
{
    createTeamAndGiveOwnRights();
    if (HasFatalFailure())
        return;
    auto* inventory =
        qobject_cast<purchasing::InventoryFrm*>(choose(menu::kInventory, "InventoryFrm"));
    ASSERT_TRUE(inventory);
    const QString longNumber = QStringLiteral("PAPA") + QString(47, QLatin1Char('7'));
    const struct {
        const char* name;
        QString typed, stored;
        bool details; // "Details" clicked, else Enter
    } cases[] = {{"Enter", "PAPA4", "PAPA4", false},
                 {"Details", "PAPA5", "PAPA5", true},
                 {"51 characters and Enter", longNumber, longNumber.left(50), false}};
    const QString question = QString::fromUtf8(
        "Cet item n'existe pas dans les données Inventaire. Voulez-vous l'ajouter?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clickInto(inventory->ComboItemNumber->lineEdit());
        inventory->ComboItemNumber->lineEdit()->selectAll();
        keys(c.typed);
        messages.clear();
        if (c.details)
            press(inventory->cmdShowDetail);
        else
            key(Qt::Key_Return);
        EXPECT_EQ(texts(), QStringList({question})) << "the fixture answers Yes";
        ASSERT_TRUE(inventory->FrameDetail->isVisible());
        ASSERT_FALSE(inventory->FrameFind->isVisible());
        clickInto(inventory->boxes.value("TxtItemDescription"));
        keys(QStringLiteral("Papier A4"));
        clickInto(inventory->boxes.value("txtSellingPrice0"));
        keys(QStringLiteral("7,5"));
        key(Qt::Key_Return);
        EXPECT_EQ(inventory->boxes.value("txtSellingPrice0")->text(), "7.5000");
        messages.clear();
        press(inventory->CmdSave);
        EXPECT_EQ(texts(), QStringList());
        const Recordset rs =
            query(QStringLiteral("SELECT Description, SellingPrice0 FROM Inventory WHERE "
                                 "NoOrganisme = 'ACME' AND Item_Number = ?"),
                  {c.stored});
        ASSERT_EQ(rs.rowCount(), 1);
        EXPECT_EQ(rs.value(0, 0).toText(), "Papier A4");
        EXPECT_EQ(inventory->txtItemNumber->text(), c.stored);
        EXPECT_TRUE(inventory->windowTitle().contains(c.stored));
    }
    // Known numbers are shown at once, without a question.
    clickInto(inventory->ComboItemNumber->lineEdit());
    inventory->ComboItemNumber->lineEdit()->selectAll();
    keys(QStringLiteral("PAPA4"));
    messages.clear();
    key(Qt::Key_Enter);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(inventory->txtItemNumber->text(), "PAPA4");
    EXPECT_EQ(inventory->boxes.value("TxtItemDescription")->text(), "Papier A4");
}

} // namespace
