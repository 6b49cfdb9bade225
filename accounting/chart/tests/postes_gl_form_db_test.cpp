// The chart of accounts window offscreen on a real engine, driven as a person would: clicking
// rows and headings, typing into the card, pressing Add and Save.
#include "accounting/accounting_module.h"
#include "accounting/chart/postes_gl_form.h"
#include "accounting/chart/tests/chart_window_fixture.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/tests/failing_batches.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using core::FieldValue;
using core::Session;
using quorvane::testing::ChartWindow;
namespace
{

// Carries out a user's whole tasks in the accounts window and compares what the card and the list
// show, the messages given and the rows stored. A typical test fills the table, opens the window,
// clicks a row to load the card, edits it and presses Add or Save. The interface is English unless
// a test changes it while types and codes are stored in French, so a card showing Expense stands
// for a stored Dépense. Messages are collected in messages, and replies to questions are queued in
// answers beforehand. The ledger tests add posted lines and read the debit and credit page.
constexpr const char* kTeam = quorvane::testing::kChartTeam;

// Follows the main path: a row is loaded as a model, a new number turns the card into an account
// to add, and once added it can be edited and saved like the others.
TEST_F(ChartWindow, APersonAddsAnAccountLikeAnotherAndSavesItsComment)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "GL Accounts for team ACME");
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000"}));
    // Nothing is on the card until a row is clicked.
    EXPECT_TRUE(w->txtPosteGL->text().isEmpty());
    clickRow(w, "5000");
    // The click also moves the list's current row, yet the card must be filled once and not twice.
    EXPECT_EQ(w->logic().loads(), 1);
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
    EXPECT_EQ(w->cmbType->currentText(), "Expense");
    EXPECT_EQ(w->ComboCAP->currentText(), "2100");
    // An expense shows the payable account but not the receivable one.
    EXPECT_FALSE(w->ComboCAR->isVisibleTo(w));
    EXPECT_TRUE(w->CmdSave->isVisibleTo(w));

    // The gate closed with that load: moving the list by the keys loads nothing more.
    w->gridPosteGL->setFocus();
    // Moves the highlight from 5000 up to 2100; with the gate open this would have put 2100 on the
    // card.
    QTest::keyClick(w->gridPosteGL, Qt::Key_Up);
    EXPECT_EQ(w->logic().loads(), 1);
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
    // Letters typed in the number come out in capitals.
    retype(w->txtPosteGL, "5010b");
    EXPECT_EQ(w->txtPosteGL->text(), "5010B");
    EXPECT_TRUE(red(w->txtPosteGL));
    // The changed number alone swaps the buttons: Save would act on 5000, while the card now
    // describes an account that does not exist yet.
    EXPECT_TRUE(w->cmdNouveau->isVisibleTo(w));
    EXPECT_FALSE(w->CmdSave->isVisibleTo(w));
    retype(w->TxtDescription, "Entretien");
    press(w->cmdNouveau);
    EXPECT_EQ(accounts(), 4);
    // Neither the type nor the control account was typed; both come from the card of 5000 that was
    // still loaded.
    EXPECT_EQ(stored("5010B", "Type"), QString::fromUtf8("Dépense"));
    EXPECT_EQ(stored("5010B", "GL_CAP"), "2100");
    EXPECT_EQ(stored("5010B", "Description"), "Entretien");
    EXPECT_EQ(stored("5010B", "Obsolete"), "0");
    EXPECT_EQ(stored("5010B", "LastUpdatedBy"), "BOSS");
    // The card shows the new account, saved and black.
    EXPECT_EQ(w->txtPosteGL->text(), "5010B");
    EXPECT_FALSE(red(w->txtPosteGL));
    EXPECT_TRUE(w->CmdSave->isVisibleTo(w));
    EXPECT_FALSE(w->cmdNouveau->isVisibleTo(w));

    w->txtCommentaire->setFocus();
    QTest::keyClicks(w->txtCommentaire, "Chaque mois");
    EXPECT_TRUE(red(w->txtCommentaire));
    press(w->CmdSave);
    EXPECT_EQ(stored("5010B", "Commentaire"), "Chaque mois");
    // The model account must come out untouched, since after the Add the card belongs to 5010B.
    EXPECT_TRUE(stored("5000", "Commentaire").isEmpty());
    EXPECT_EQ(stored("5000", "Description"), "Loyer");
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000", "5010B"}));
    EXPECT_FALSE(red(w->txtCommentaire));
}

// The card's keys: Esc puts a box or a typed list back as shown; Enter moves on as Tab does,
// from the boxes and from the list of accounts; the number takes pasted text as it is.
TEST_F(ChartWindow, TheCardTakesEscBackAndEnterAsTabAndTheNumberKeepsAPastedCase)
{
    // The card of 5000 supplies the saved values that Esc has to bring back: its number, its name
    // and its control account 2100.
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    ASSERT_EQ(w->txtPosteGL->text(), "5000");
    w->txtPosteGL->setFocus();
    // Pasted text arrives in one piece, without the capitals that typed letters get.
    quorvane::testing::PasteOver(w->txtPosteGL, QStringLiteral("5010b"));
    EXPECT_EQ(w->txtPosteGL->text(), "5010b");
    QTest::keyClick(w->txtPosteGL, Qt::Key_Escape);
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
    EXPECT_FALSE(red(w->txtPosteGL));

    retype(w->TxtDescription, "Autre");
    EXPECT_TRUE(red(w->TxtDescription));
    QTest::keyClick(w->TxtDescription, Qt::Key_Escape);
    EXPECT_FALSE(red(w->TxtDescription));
    // The key is added after the text shown, so 2100 becomes 21009, a value that is in no list and
    // that Esc must still undo.
    QTest::keyClicks(w->ComboCAP->lineEdit(), "9");
    EXPECT_EQ(w->ComboCAP->currentText(), "21009");
    QTest::keyClick(w->ComboCAP->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(w->ComboCAP->currentText(), "2100");

    for (QWidget* from : std::initializer_list<QWidget*>{w->TxtDescription, w->gridPosteGL}) {
        SCOPED_TRACE(from->objectName().toStdString());
        // The widget that Tab reaches is taken as the reference, so the test holds if the order of
        // the fields changes.
        QWidget* byTab = quorvane::testing::FocusAfterKey(from, Qt::Key_Tab);
        QWidget* byEnter = quorvane::testing::FocusAfterKey(from, Qt::Key_Return);
        // Enter must also leave the widget; otherwise two keys that both did nothing would compare
        // equal.
        EXPECT_NE(byEnter, from);
        EXPECT_EQ(byEnter, byTab);
    }
    // Enter pressed in the list moved the focus without loading a row.
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
}

// Tab 1 sends the user back to the card silently, while tab 2 opens the ledger once an account is
// on the card and explains itself when there is none.
TEST_F(ChartWindow, TabsBounceBackAndTheLedgerWantsAnAccount)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->tabPostesGL->tabText(0), "Account Details ");
    EXPECT_EQ(w->tabPostesGL->tabText(2), "Debits and Credits for this GL Account ");
    w->tabPostesGL->setCurrentIndex(1);
    EXPECT_EQ(w->tabPostesGL->currentIndex(), 0);
    w->tabPostesGL->setCurrentIndex(2);
    EXPECT_EQ(w->tabPostesGL->currentIndex(), 0);
    // One message for two bounces: it came from the ledger tab, as the text below shows.
    ASSERT_EQ(messages.size(), 1u);
    // French whatever the interface language.
    EXPECT_EQ(messages[0].text, QString::fromUtf8("Veuillez choisir un poste comptable puis "
                                                  "essayez à nouveau"));
    clickRow(w, "1000");
    w->tabPostesGL->setCurrentIndex(2);
    EXPECT_EQ(w->tabPostesGL->currentIndex(), 2);
    EXPECT_EQ(messages.size(), 1u);
    // The reply is queued before the press because the question is asked while the click is being
    // handled. Cancel ends the command there, so the question stays the last text.
    answers.push_back(core::MsgAnswer::Cancel);
    press(w->CmdTrialBalance);
    EXPECT_EQ(texts().last(), "Do you also want to export your accounting data?");

    // The help panel of the interface language over the number, hidden again by the tabs.
    const auto moveOver = [](QWidget* target) {
        // The move is sent straight to the widget, since no real pointer passes over an offscreen
        // window.
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    };
    w->tabPostesGL->setCurrentIndex(0);
    moveOver(w->txtPosteGL);
    // Panel 0 is the one shown while the interface is English, and panel 1 has to stay hidden.
    EXPECT_TRUE(w->TxtToolTip[0]->isVisible());
    EXPECT_FALSE(w->TxtToolTip[1]->isVisible());
    EXPECT_TRUE(w->TxtToolTip[0]->toPlainText().startsWith(
        " \n TO MODIFY information about a GL Account\n"));
    moveOver(w->tabPostesGL->tabBar());
    EXPECT_FALSE(w->TxtToolTip[0]->isVisible());
}

// The first click on a heading sorts upwards and colours it red, the second sorts downwards in
// blue, and the third goes back upwards.
TEST_F(ChartWindow, HeadingClicksSortAndSaveStillWritesTheAccountShown)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "1000");
    const auto headingColour = [w](int c) {
        return w->gridPosteGL->model()->headerData(c, Qt::Horizontal, Qt::ForegroundRole);
    };
    clickHeading(w, 5);
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000"})); // Banque, Fournisseurs, Loyer
    EXPECT_EQ(headingColour(5).value<QBrush>().color(), QColor(255, 0, 0));
    clickHeading(w, 5);
    EXPECT_EQ(listed(w), QStringList({"5000", "2100", "1000"}));
    EXPECT_EQ(headingColour(5).value<QBrush>().color(), QColor(0, 0, 255));
    // A heading that does not rule the order gives no colour at all.
    EXPECT_FALSE(headingColour(0).isValid());
    clickHeading(w, 5);
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000"}));
    // Leaves the list in descending order, so that the order after the Save can be told from the
    // default one by number.
    clickHeading(w, 5);
    // The sort moved the rows, not the card: Save writes the account shown.
    EXPECT_EQ(w->txtPosteGL->text(), "1000");
    // The new name still sorts below Fournisseurs and Loyer, so the rows should come back exactly
    // as they were.
    retype(w->TxtDescription, "Banque Populaire");
    press(w->CmdSave);
    EXPECT_EQ(stored("1000", "Description"), "Banque Populaire");
    EXPECT_EQ(stored("5000", "Description"), "Loyer");
    // The re-read keeps the order chosen.
    EXPECT_EQ(listed(w), QStringList({"5000", "2100", "1000"}));
}

// The highlighted row and the account on the card are separate things: Find changes the first, and
// Save goes by the second.
TEST_F(ChartWindow, FindByNumberMovesTheListNotTheCard)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "1000");
    w->txtFindGL->setText("50");
    QTest::keyClick(w->txtFindGL, Qt::Key_Return);
    // 5000 is the only number that begins with 50, and it stands third in the list.
    EXPECT_EQ(w->gridPosteGL->currentIndex().row(), 2);
    EXPECT_EQ(w->txtPosteGL->text(), "1000");
    // Typed while 5000 is highlighted and 1000 is on the card, which would expose a Save that went
    // by the highlighted row.
    retype(w->TxtDescription, "Caisse");
    press(w->CmdSave);
    EXPECT_EQ(stored("1000", "Description"), "Caisse");
    EXPECT_EQ(stored("5000", "Description"), "Loyer");

    // The outer blanks are dropped before the search and the message, while the apostrophe is kept
    // as typed.
    w->txtFindGL->setText(" 9'x ");
    press(w->CmdFind);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "No GL Account starts with '9'x'.");
    EXPECT_EQ(w->gridPosteGL->currentIndex().row(), 0); // back on 1000, the account shown
}

// The text is searched literally, in any letter case, within the team's accounts and with the
// obsolete ones included.
TEST_F(ChartWindow, NameSearchMatchesAsTypedAndListsObsoleteAccounts)
{
    addChart();
    // Obsolete, so it is missing from the opening list; its percent sign is there for the wildcard
    // check.
    add({.number = "2300", .name = "Taxes 100% payées", .type = "Passif", .obsolete = 1});
    add({.number = "5100", .name = "Frais d'été"});
    // Belongs to another team and must not turn up in any result, even for an empty search.
    add({.number = "9999", .name = "Autre", .team = "OTHER"});
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000", "5100"}));
    const auto search = [w](const QString& part) {
        w->TxtFindPosteGL->setText(part);
        QTest::keyClick(w->TxtFindPosteGL, Qt::Key_Return);
        processEvents();
        EXPECT_TRUE(w->TxtFindPosteGL->text().isEmpty());
        return listed(w);
    };
    // Percent and underscore are wildcards in SQL's LIKE. Taken that way, each would match every
    // name here; taken literally, the first finds "Taxes 100% payées" and the second finds
    // nothing.
    EXPECT_EQ(search("%"), QStringList({"2300"}));
    EXPECT_EQ(search("'"), QStringList({"5100"}));
    EXPECT_EQ(search("_"), QStringList());
    EXPECT_EQ(search("TAXES"), QStringList({"2300"}));
    // An empty text matches every name, so this lists the team's whole chart, obsolete account
    // included.
    EXPECT_EQ(search(""), QStringList({"1000", "2100", "2300", "5000", "5100"}));
    // The search lists by number whatever order the list keeps.
    clickHeading(w, 5);
    // The second click makes the order descending by name, which would give 2300, 5100, 1000 for
    // the next search if the search followed it.
    clickHeading(w, 5);
    EXPECT_EQ(search("a"), QStringList({"1000", "2300", "5100"}));
    // Leaves an empty list behind, so the rows seen after the next click must come from a new
    // read.
    search("zzz");
    EXPECT_EQ(listed(w), QStringList());
    // The next include click brings the full list back.
    QTest::mouseClick(w->CheckIncludeObsoleteGLaccounts, Qt::LeftButton);
    // The click ticked the box, so 2300 is in the full list, and it comes first because Taxes is
    // the last name in the alphabet.
    processEvents();
    // By name, descending, as the headings last left it.
    EXPECT_EQ(listed(w), QStringList({"2300", "5000", "5100", "2100", "1000"}));
}

// The card stays while its account is still listed. When the filter removes that account, the
// first remaining row is loaded in its place.
TEST_F(ChartWindow, UntickingTheBoxOnAnObsoleteAccountLoadsTheFirstOne)
{
    addChart();
    // Sorts ahead of 1000, so row 0 holds a different account before and after the box is
    // unticked.
    add({.number = "0500", .name = "Ancienne caisse", .type = "Actif", .obsolete = 1});
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    QTest::mouseClick(w->CheckIncludeObsoleteGLaccounts, Qt::LeftButton);
    processEvents();
    // Still listed: the card stays.
    EXPECT_EQ(w->txtPosteGL->text(), "5000");
    EXPECT_EQ(listed(w).first(), "0500");
    // Puts on the card the one account that the next click will take out of the list.
    clickRow(w, "0500");
    EXPECT_TRUE(w->CheckPosteGLObsolete->isChecked());
    QTest::mouseClick(w->CheckIncludeObsoleteGLaccounts, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(w->txtPosteGL->text(), "1000");
    // The highlight follows the card to the new first row.
    EXPECT_EQ(w->gridPosteGL->currentIndex().row(), 0);
}

// Each refusal gives its message, writes nothing and leaves the typed number on the card.
TEST_F(ChartWindow, AddRefusesANumberTakenInAnyCaseOrBlank)
{
    addChart();
    // Not in the list, as it is obsolete, so looking through the rows shown would not be enough to
    // find the clash.
    add({.number = "ABC", .name = "Retraite", .obsolete = 1});
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    // A pasted number keeps its case; the obsolete "ABC" still holds it.
    w->txtPosteGL->setText("abc");
    press(w->cmdNouveau);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "This GL Account nummber is already used. Please select a "
                                    "different number and try again.");
    w->txtPosteGL->setText("2100");
    press(w->cmdNouveau);
    // 2100 is in the list and ABC is not, yet both are refused in the same words.
    EXPECT_EQ(messages.back().text, messages.front().text);
    w->txtPosteGL->setText("   ");
    press(w->cmdNouveau);
    EXPECT_EQ(messages.back().text,
              QString::fromUtf8("Veuillez enter un niméro de Poste GL, puis essayez à nouveau"));
    // The three accounts of the usual chart and ABC; none of the three presses added a row.
    EXPECT_EQ(accounts(), 4);
    // The card keeps what was typed.
    EXPECT_EQ(w->txtPosteGL->text(), "   ");
}

// A field the user did not touch has to go back as it was stored, even if its value is not among
// the choices offered.
TEST_F(ChartWindow, ValuesTheListsCannotShowAreKeptThroughASave)
{
    addChart();
    // A payable control account now retired, which an account still in use goes on naming.
    add({.number = "2200",
         .name = "Ancien fournisseur",
         .type = "Passif",
         .code = "CAP",
         .obsolete = 1});
    add({.number = "5200", .name = "Sous-traitance", .cap = "2200"});
    // A tax account keeps its rate in GL_CAP, the column that holds the payable account for
    // others.
    add({.number = "1300",
         .name = "Taxe provinciale",
         .type = "Actif",
         .code = "TAX3",
         .cap = "9.9750"});
    add({.number = "3000", .name = "Surplus accumulé", .type = "Surplus"});
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5200");
    EXPECT_EQ(w->ComboCAP->currentText(), "2200");
    // Changing just the name makes the Save pass over the other fields, where a value missing from
    // the lists could be lost.
    retype(w->TxtDescription, "Sous-traitants");
    press(w->CmdSave);
    EXPECT_EQ(stored("5200", "GL_CAP"), "2200");

    clickRow(w, "1300");
    EXPECT_EQ(w->cmbCode->currentText(), "TAX3");
    EXPECT_TRUE(w->txtTaxRate->isVisibleTo(w));
    // The rate appears in its own box, with the four decimals it is stored with.
    EXPECT_EQ(w->txtTaxRate->text(), "9.9750");
    retype(w->TxtDescription, "TVQ");
    press(w->CmdSave);
    EXPECT_EQ(stored("1300", "Code"), "TAX3");
    EXPECT_EQ(stored("1300", "GL_CAP"), "9.9750");

    clickRow(w, "3000");
    EXPECT_EQ(w->cmbType->currentText(), "Surplus");
    retype(w->TxtDescription, "Surplus");
    press(w->CmdSave);
    EXPECT_EQ(stored("3000", "Type"), "Surplus");
    // An account added from it keeps the type too.
    retype(w->txtPosteGL, "3100");
    press(w->cmdNouveau);
    EXPECT_EQ(stored("3100", "Type"), "Surplus");
}

TEST_F(ChartWindow, EnglishCodesAreShownTranslatedAndSavedInFrench)
{
    addChart();
    add({.number = "1100", .name = "Clients", .type = "Actif", .code = "CAR"});
    auto* w = open();
    ASSERT_TRUE(w);
    auto* m = w->gridPosteGL->model();
    // Column 2 is the code and column 1 the type. Row 0 is 1000, stored as Banque and Actif.
    EXPECT_EQ(m->index(0, 2).data().toString(), "Bank");
    EXPECT_EQ(m->index(0, 1).data().toString(), "Asset");
    EXPECT_EQ(m->index(1, 2).data().toString(), "AR");
    clickRow(w, "1000");
    EXPECT_EQ(w->cmbCode->currentText(), "Bank");
    // isHidden tells whether the box itself was hidden. isVisibleTo would be false here anyway,
    // because the ledger page is not the current tab.
    EXPECT_FALSE(w->CheckExclureCheques->isHidden()); // on the ledger page
    retype(w->TxtDescription, "Bank of the North");
    press(w->CmdSave);
    // Only the name was edited, and the English text in the code box must not replace the stored
    // French code.
    EXPECT_EQ(stored("1000", "Code"), "Banque");
    clickRow(w, "1100");
    EXPECT_EQ(w->cmbCode->currentText(), "AR");
    w->CheckPosteGLObsolete->click();
    press(w->CmdSave);
    EXPECT_EQ(stored("1100", "Code"), "CAR");
    EXPECT_EQ(stored("1100", "Obsolete"), "1");
    // A typed code is normalised when the user changed it.
    clickRow(w, "5000");
    w->cmbType->setCurrentIndex(w->cmbType->findText("Asset"));
    // Qt raises activated just for a user's choice, not for setCurrentIndex, so the test raises it
    // for the window to react.
    w->cmbType->activated(w->cmbType->currentIndex());
    w->cmbCode->setFocus();
    w->cmbCode->lineEdit()->selectAll();
    // Blanks around the typed word must not prevent it from being recognised as the code stored as
    // Banque.
    QTest::keyClicks(w->cmbCode->lineEdit(), " Bank ");
    retype(w->txtPosteGL, "1050");
    press(w->cmdNouveau);
    EXPECT_EQ(stored("1050", "Code"), "Banque");
    EXPECT_EQ(stored("1050", "Type"), "Actif");
    // The card came from 5000, whose payable account is 2100. A bank account does not show that
    // field, so the value is not carried over.
    EXPECT_EQ(stored("1050", "GL_CAP"), "");
}

// The rate is compared by value and not by text, takes a comma as the decimal sign, and gets its
// four decimals when the box is left.
TEST_F(ChartWindow, TheRateIsWrittenWithFourDecimalsAndComparedAsANumber)
{
    add({.number = "1200", .name = "TPS", .type = "Actif", .code = "TAX1", .cap = "5.0000"});
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "1200");
    // 5.00 and the saved 5.0000 are the same number, so the box is not marked as changed.
    retype(w->txtTaxRate, "5.00");
    EXPECT_FALSE(red(w->txtTaxRate));
    retype(w->txtTaxRate, "7,5");
    EXPECT_TRUE(red(w->txtTaxRate));
    // Leaving the box is what rewrites 7,5 as 7.5000.
    w->TxtDescription->setFocus();
    processEvents();
    EXPECT_EQ(w->txtTaxRate->text(), "7.5000");
    press(w->CmdSave);
    EXPECT_EQ(stored("1200", "GL_CAP"), "7.5000");
}

// Limits are checked both on leaving a box and on saving. A refused value stays visible for
// correction, and the stored one is not touched.
TEST_F(ChartWindow, ARateOrBalanceBeyondWhatIsKeptIsRefusedAndNotSaved)
{
    add({.number = "1200", .name = "TPS", .type = "Actif", .code = "TAX1", .cap = "5.0000"});
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "1200");
    // An exponent counts as it does in every other number box.
    retype(w->txtTaxRate, "75e-1");
    // 75e-1 is 7.5, well within range, so the box is left without a message.
    w->TxtDescription->setFocus();
    processEvents();
    EXPECT_EQ(w->txtTaxRate->text(), "7.5000");
    EXPECT_TRUE(texts().isEmpty());

    // Reads as a valid number but is larger than a rate may be.
    retype(w->txtTaxRate, "1e15");
    w->TxtDescription->setFocus();
    processEvents();
    EXPECT_EQ(texts(), QStringList({core::MsgNumberTooLarge()}));
    EXPECT_EQ(w->txtTaxRate->text(), "1e15");
    // The focus is brought back to the box, so the user is where the correction has to be made.
    EXPECT_TRUE(w->txtTaxRate->hasFocus());
    // Save pressed without leaving the box again: told once more, nothing written.
    QTest::keyClick(w->txtTaxRate, Qt::Key_End);
    // click() leaves the focus in the box, so the check made on leaving it does not run and the
    // Save has to refuse the rate by itself.
    w->CmdSave->click();
    processEvents();
    EXPECT_EQ(texts().size(), 2);
    EXPECT_EQ(stored("1200", "GL_CAP"), "5.0000");
    // Esc gives the saved rate back, which leaves the box freely.
    QTest::keyClick(w->txtTaxRate, Qt::Key_Escape);
    // With the saved rate back in the box, nothing holds the focus there and another row can be
    // loaded.
    EXPECT_EQ(w->txtTaxRate->text(), "5.0000");

    clickRow(w, "5000");
    // The initial balance can be edited, and its Save button shows, just while the ledger has no
    // start date.
    w->txtDateDebut->clear();
    w->tabPostesGL->setCurrentIndex(2);
    ASSERT_TRUE(w->CmdSave2->isVisibleTo(w));
    retype(w->TxtSoldeInitial, "99999999999999999999");
    press(w->CmdSave2);
    // One more message than before, so this press was answered once.
    EXPECT_EQ(texts().size(), 3) << texts().join("|").toStdString();
    EXPECT_EQ(w->TxtSoldeInitial->text(), "99999999999999999999");
    EXPECT_TRUE(core::Money::fromValue(
                    db->probe().value("SELECT SoldeInitial FROM PostesGL WHERE PosteGL = ?",
                                      {QStringLiteral("5000")}))
                    .isZero());
}

// Text that cannot be read as a number must not pass as 0, which would wipe out the stored rate
// without a word.
TEST_F(ChartWindow, ARateThatIsNotANumberIsRefusedAndNeverSavedAsZero)
{
    add({.number = "1200", .name = "TPS", .type = "Actif", .code = "TAX1", .cap = "5.0000"});
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "1200");
    // Letters, two decimal signs, a lone minus and a number followed by other text.
    for (const char* typed : {"abc", "7,5,0", "-", "7.5 %"}) {
        SCOPED_TRACE(typed);
        // Cleared in each round, so the comparison below sees just the message for the current
        // text.
        messages.clear();
        retype(w->txtTaxRate, QString::fromLatin1(typed));
        w->TxtDescription->setFocus();
        processEvents();
        EXPECT_EQ(texts(), QStringList({core::MsgNotANumber(QString::fromLatin1(typed))}));
        EXPECT_EQ(w->txtTaxRate->text(), typed);
        EXPECT_TRUE(w->txtTaxRate->hasFocus());
        // The save refuses it as well, naming it, and writes nothing.
        messages.clear();
        // The messages were cleared just before, so the text compared next comes from the Save and
        // not from leaving the box.
        w->CmdSave->click();
        processEvents();
        EXPECT_EQ(texts(), QStringList({core::MsgNotANumber(QString::fromLatin1(typed))}));
        EXPECT_EQ(stored("1200", "GL_CAP"), "5.0000");
        // Gives 5.0000 back, so the next text starts from an unchanged card.
        QTest::keyClick(w->txtTaxRate, Qt::Key_Escape);
    }
}

// The balance has its own Save on the ledger page. It is stored in cents, and the box then shows
// the stored figure.
TEST_F(ChartWindow, TheInitialBalanceIsSavedRoundedFromTheLedgerPage)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    // With a start date the balance would be a computed, read-only figure and CmdSave2 would be
    // hidden.
    w->txtDateDebut->clear();
    w->tabPostesGL->setCurrentIndex(2);
    ASSERT_TRUE(w->CmdSave2->isVisibleTo(w));
    retype(w->TxtSoldeInitial, "0.125");
    press(w->CmdSave2);
    // Compared as money, so the number of decimals the database returns does not matter.
    EXPECT_EQ(core::Money::fromValue(
                  db->probe().value("SELECT SoldeInitial FROM PostesGL WHERE PosteGL = ?",
                                    {QStringLiteral("5000")}))
                  .toText(),
              "0.13");
    EXPECT_EQ(w->TxtSoldeInitial->text(), "0.13");
}

TEST_F(ChartWindow, TheReadOnlyUserWritesNothing)
{
    addChart();
    // Set after the login and before the window opens; the writes are refused because of this
    // name.
    Session().CurrentUserID = QStringLiteral("READONLY");
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    retype(w->TxtDescription, "Changed");
    press(w->CmdSave);
    // Brings up the ledger page's Save button, so that the third way of writing can be tried as
    // well.
    w->txtDateDebut->clear();
    w->tabPostesGL->setCurrentIndex(2);
    press(w->CmdSave2);
    w->tabPostesGL->setCurrentIndex(0);
    retype(w->txtPosteGL, "5999");
    press(w->cmdNouveau);
    // One refusal for each of the three commands: Save, the ledger's Save and Add.
    ASSERT_EQ(messages.size(), 3u);
    for (const auto& m : messages)
        EXPECT_TRUE(m.text.startsWith("Update cancelled.")) << m.text.toStdString();
    EXPECT_EQ(accounts(), 3);
    // The name typed on the card did not reach the table.
    EXPECT_EQ(stored("5000", "Description"), "Loyer");
}

// When the write fails, the card keeps its text and its changed marks, so the user can press again
// without typing anything twice.
TEST_F(ChartWindow, AFailedAddSaysSoAndKeepsTheCardRed)
{
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    // A single try, so the failure is reported without being repeated.
    Session().MaxRetries = 1;
    // Every command-and-read fails as a lost connection would.
    auto failing = std::make_shared<quorvane::testing::FailingBatches>(Session().dataServer);
    // Put in place after the list and the card were read, so only what follows meets the failure.
    // The probe does not go through it and can still count the rows.
    failing->failingWrites = true;
    Session().dataServer = failing;
    retype(w->txtPosteGL, "5050");
    press(w->cmdNouveau);
    EXPECT_EQ(texts().last(), "The GL Account could not be saved. Your changes are kept.");
    EXPECT_TRUE(red(w->txtPosteGL));
    EXPECT_EQ(w->txtPosteGL->text(), "5050");
    EXPECT_EQ(accounts(), 3);
    // The list keeps its last good rows and neither shows 5050 nor goes empty.
    EXPECT_EQ(listed(w), QStringList({"1000", "2100", "5000"}));
}

TEST_F(ChartWindow, TheHtmlListHoldsWhatTheListShows)
{
    addChart();
    // Markup in a name must appear in the page as text, so its angle brackets have to be escaped.
    add({.number = "5300", .name = "Frais <b>divers</b>"});
    auto* w = open();
    ASSERT_TRUE(w);
    // A team code is data: it names no folder outside the reports' own.
    Session().CurrentTeam = QStringLiteral("AC/../ME");
    // The window was opened for ACME; only the report's path is made from the altered code.
    press(w->cmdPostesGLReport);
    const QString found = lastReport();
    ASSERT_FALSE(found.isEmpty());
    // The slashes of the team code must not become folders. The report still lands in its usual
    // folder, under a name that begins with AC.
    EXPECT_FALSE(found.contains("/../"));
    EXPECT_TRUE(found.contains("/GLAccount - Lists/AC")) << found.toStdString();
    QFile f(found);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("GL Account List"));
    EXPECT_TRUE(html.contains("Fournisseurs"));
    EXPECT_TRUE(html.contains("&lt;b&gt;divers")) << html.toStdString();
}

// A team's first account is added from an empty card, with no row to load and Add offered from the
// start.
TEST_F(ChartWindow, AnEmptyChartOffersAdd)
{
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(listed(w).isEmpty());
    // The gate opens on accounts found by the first read, so with none it stays closed.
    EXPECT_FALSE(w->logic().cardLoadPending());
    w->txtFindGL->setText("1");
    press(w->CmdFind);
    EXPECT_EQ(texts().last(), "No GL Account starts with '1'.");
    ASSERT_TRUE(w->cmdNouveau->isVisibleTo(w));
    QTest::keyClicks(w->txtPosteGL, "1000");
    // The first type is the one stored as Actif. The change is announced by hand, as
    // setCurrentIndex does not raise activated.
    w->cmbType->setCurrentIndex(0);
    w->cmbType->activated(0);
    press(w->cmdNouveau);
    EXPECT_EQ(stored("1000", "Type"), "Actif");
    EXPECT_EQ(listed(w), QStringList({"1000"}));
}

// Which control accounts are stored depends on the fields that the type and code on screen bring
// up, not on what the row held before.
TEST_F(ChartWindow, TheTypeAndCodeShownDecideTheControlAccountsStored)
{
    addChart();
    // XAP makes a payable control account just as CAP does, so it is offered too and, coming last,
    // it is the one preselected.
    add({.number = "2110", .name = "Fournisseurs divers", .type = "Passif", .code = "XAP"});
    add({.number = "1100", .name = "Clients", .type = "Actif", .code = "CAR"});
    // Names both control accounts, so the test can see both being cleared later.
    add({.number = "1010", .name = "Petite caisse", .type = "Actif", .cap = "2100", .car = "1100"});
    auto* w = open();
    ASSERT_TRUE(w);
    // The choice lists and the lists the control ledgers read, in list order.
    EXPECT_EQ(listed(w), QStringList({"1000", "1010", "1100", "2100", "2110", "5000"}));
    const auto items = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(items(w->ComboCAP), QStringList({"2100", "2110"}));
    EXPECT_EQ(items(w->ComboCAR), QStringList({"1100"}));
    // These lists run parallel to the account list, with a dash where an account names none.
    // Position 1 is 1010 and position 5 is 5000, and both name 2100. A missing dash would shift
    // the entries after it onto other accounts.
    EXPECT_EQ(items(w->ComboAllCAPaccounts), QStringList({"-", "2100", "-", "-", "-", "2100"}));
    EXPECT_EQ(items(w->ComboAllCARaccounts), QStringList({"-", "1100", "-", "-", "-", "-"}));
    EXPECT_EQ(w->logic().allAccounts(), items(w->ComboAllGLaccounts));

    // An expense turned into an asset keeps its type but stores the fields an asset shows.
    clickRow(w, "5000");
    const int asset = w->cmbType->findText("Asset");
    w->cmbType->setCurrentIndex(asset);
    // Announces the choice as a user's pick, on which the window shows the asset's fields and
    // fills them.
    emit w->cmbType->activated(asset);
    EXPECT_TRUE(red(w->cmbType));
    EXPECT_TRUE(w->ComboCAR->isVisibleTo(w));
    EXPECT_EQ(w->ComboCAP->currentText(), "2110"); // the last of each list
    EXPECT_EQ(w->ComboCAR->currentText(), "1100");
    press(w->CmdSave);
    // The type box is red, yet the Save leaves the stored type as it was and writes the two
    // control accounts.
    EXPECT_EQ(stored("5000", "Type"), QString::fromUtf8("Dépense"));
    EXPECT_EQ(stored("5000", "GL_CAP"), "2110");
    EXPECT_EQ(stored("5000", "GL_CAR"), "1100");

    // Choosing "AR" on an asset without a code hides both account fields: neither is stored.
    clickRow(w, "1010");
    EXPECT_EQ(w->ComboCAP->currentText(), "2100");
    // The code stored as CAR, offered under its English name.
    const int ar = w->cmbCode->findText("AR");
    w->cmbCode->setCurrentIndex(ar);
    emit w->cmbCode->activated(ar);
    EXPECT_FALSE(w->ComboCAP->isVisibleTo(w));
    EXPECT_FALSE(w->ComboCAR->isVisibleTo(w));
    press(w->CmdSave);
    EXPECT_EQ(stored("1010", "Code"), "CAR");
    // Both accounts were on the card a moment ago; their fields are hidden now, so empty text
    // replaces them.
    EXPECT_EQ(stored("1010", "GL_CAP"), "");
    EXPECT_EQ(stored("1010", "GL_CAR"), "");
    // Emptying the code again preselects the last control accounts.
    clickRow(w, "1010");
    // Item 0 is the empty code, with which an asset shows both account fields again.
    w->cmbCode->setCurrentIndex(0);
    emit w->cmbCode->activated(0);
    EXPECT_EQ(w->ComboCAP->currentText(), "2110");
    EXPECT_EQ(w->ComboCAR->currentText(), "1100");

    // A changed type resets the code: the bank becomes a liability without a code.
    clickRow(w, "1000");
    // Picking another type clears the code Banque on the card, and the Save then stores the empty
    // code.
    const int liability = w->cmbType->findText("Liability");
    w->cmbType->setCurrentIndex(liability);
    emit w->cmbType->activated(liability);
    press(w->CmdSave);
    EXPECT_EQ(stored("1000", "Code"), "");
    // As with 5000 above, the stored type does not change.
    EXPECT_EQ(stored("1000", "Type"), "Actif");
}

// The balance belongs to the stored account, so it must not be shown for a number that would make
// a new one.
TEST_F(ChartWindow, ANewNumberSetsTheInitialBalanceAsideUntilTheNumberComesBack)
{
    addChart();
    ASSERT_TRUE(
        db->probe().exec("UPDATE PostesGL SET SoldeInitial = 1234.5 WHERE PosteGL = '5000'"));
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    EXPECT_EQ(w->TxtSoldeInitial->text(), "1234.50");
    retype(w->txtPosteGL, "5001");
    // 5001 is an account still to be added, so the balance of 5000 is put aside rather than
    // carried over to it.
    EXPECT_TRUE(w->TxtSoldeInitial->text().isEmpty());
    // With the original number back, the card is again the stored account: the balance returns,
    // the red mark goes and Save replaces Add.
    retype(w->txtPosteGL, "5000");
    EXPECT_EQ(w->TxtSoldeInitial->text(), "1234.50");
    EXPECT_TRUE(w->CmdSave->isVisibleTo(w));
    EXPECT_FALSE(red(w->txtPosteGL));
}

// The picker is a window of its own that can be closed or hidden, so each activation has to bring
// it back.
TEST_F(ChartWindow, TheDatePickerIsShownAtEachActivation)
{
    auto* w = open();
    ASSERT_TRUE(w);
    QWidget* picker = host->FindChildWindow("FormCalendar");
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isVisible());
    // The picker sits in a frame, and hiding that frame hides the picker as well.
    picker->parentWidget()->hide();
    w->activate();
    processEvents();
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(Session().CurrentWindowName, "PostesGL");
    // The period: today by the server clock, the start of its fiscal year.
    EXPECT_EQ(w->txtDateFin->text(), core::FormatDateSql(FieldValue(core::ServerNow(Session()))));
}

// Looks for labels and buttons that are cut short or pushed out of the window, in each language
// and at the size of a small screen.
TEST_F(ChartWindow, EveryTextIsWholeAndWithinReachInBothLanguages)
{
    addChart();
    // Resized before the form opens, so the form has to fit into this space.
    host->main().resize(1024, 768);
    for (const char* language : {"FRENCH", "ENGLISH"}) {
        // Set before the window is made, because each round opens a new one to get its texts in
        // that language.
        Session().UiLanguage = QString::fromLatin1(language);
        auto* w = open();
        ASSERT_TRUE(w);
        clickRow(w, "5000");
        QWidget* frame = w->parentWidget();
        ASSERT_LE(frame->width(), 1024);
        ASSERT_LE(frame->height(), 768);
        // Tab 1 is left out because it bounces back to tab 0.
        for (int tab : {0, 2}) {
            w->tabPostesGL->setCurrentIndex(tab);
            processEvents();
            for (QWidget* c : w->findChildren<QWidget*>()) {
                // Hidden widgets are passed over, as they may not have been laid out and the user
                // does not see them.
                if (!c->isVisible() ||
                    !(qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c)))
                    continue;
                // A widget narrower than its minimum size hint would cut its text.
                EXPECT_GE(c->width(), c->minimumSizeHint().width())
                    << language << " " << c->objectName().toStdString();
                // The position is turned into window coordinates, as nested widgets are placed
                // relative to their own parents.
                const QRect inWindow(c->mapTo(w, QPoint(0, 0)), c->size());
                EXPECT_TRUE(w->rect().contains(inWindow))
                    << language << " " << c->objectName().toStdString();
            }
        }
        EXPECT_EQ(w->tabPostesGL->tabText(2).startsWith(language[0] == 'F' ? "D" : "Debits"), true);
        // Closing the window makes the next round build a fresh one instead of finding this one in
        // the other language.
        host->CloseChildWindow(w);
        processEvents();
    }
}

TEST_F(ChartWindow, PrintScreenWritesAPdfWhereNoPrinterIsInstalled)
{
    // With a printer installed the print would not have to end up as a file, so there would be
    // nothing to check.
    if (!shared_windows::ProgramPrinter::instance().installed().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    auto* w = open();
    ASSERT_TRUE(w);
    press(w->CmdPrintScreen);
    const QString pdf = shared_windows::ProgramPrinter::instance().outputFile();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.startsWith(programFolder())) << pdf.toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The printer object is shared by the whole program, so the choice is cleared for the tests
    // that follow.
    shared_windows::ProgramPrinter::instance().choose(QString());
}

} // namespace

// The ledger page as a person uses it: an account picked, the period typed, the rows and the
// balances read, a row clicked and the report written.
class LedgerWindow : public ChartWindow
{
protected:
    void line(const char* number, const char* type, const char* date, const char* account,
              double debit, const char* reference)
    {
        // Posts a debit straight into the ledger table, with the credit at 0. RecordType tells a
        // journal line, GL, from a cheque's line, AP.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditAmount, Reference, Description1) "
            "VALUES (?, ?, ?, 'N/A', ?, ?, ?, 0, ?, 'Rent')",
            {QString::fromLatin1(kTeam), QString::fromLatin1(number), QString::fromLatin1(type),
             QString::fromLatin1(date), QString::fromLatin1(account), debit,
             QString::fromLatin1(reference)}))
            << db->probe().lastError().toStdString();
    }
    // The chart window with that account's ledger page shown.
    accounting::PostesGLForm* openLedgerOf(const char* account)
    {
        // Set before the window opens, as the fiscal year is worked out from it. An end on
        // December 31 makes each year begin on January 1.
        Session().TeamAccountingPeriodEnd = QStringLiteral("2020-12-31");
        auto* w = open();
        if (w) {
            clickRow(w, account);
            w->tabPostesGL->setCurrentIndex(2);
        }
        return w;
    }
    static QStringList gridRows(accounting::PostesGLForm* w)
    {
        QStringList out;
        auto* m = w->gridImputations->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList cells;
            // Hidden columns are left out, so the expected rows hold just what a user can read.
            for (int c = 0; c < m->columnCount(); ++c)
                if (!w->gridImputations->isColumnHidden(c))
                    cells << m->index(r, c).data().toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

// Covers the ledger from end to end: the period, the rows, the balances, the documents behind the
// rows, the starting balance and the printed report.
TEST_F(LedgerWindow, APersonReadsTheLedgerOfAnExpenseAccountAndPrintsIt)
{
    addChart();
    // The afternoon hour matters: a limit of midnight at the start of 2024-12-31 would drop this
    // line from a period that ends that day.
    line("G000001", "GL", "2024-12-31 14:30:00", "5000", 100.0, "G000001");
    // Falls before the start date typed below, so it appears only once that date is removed.
    line("G000002", "GL", "2023-06-01", "5000", 7.0, "JE2");
    line("C1", "AP", "2024-03-10", "5000", 40.0, "");
    // A cancelled cheque gives two ledger rows: its amount on its own date, and the same amount
    // reversed on the date held in Trx_Cashed_Date.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, Trx_Cashed_Date, Invoice_Number) VALUES (?, 'C1', 'AP', ?, '1001', "
        "'2024-04-02', 'N/A')",
        {QString::fromLatin1(kTeam), QString::fromUtf8("Annulé")}));
    Session().TeamAccountingPeriodEnd = QStringLiteral("2020-12-31");
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    w->tabPostesGL->setCurrentIndex(2);
    ASSERT_EQ(w->tabPostesGL->currentIndex(), 2);

    // Six digits are read as year, month and day, so 240101 becomes 2024-01-01. Enter also moves
    // on to the end date.
    retype(w->txtDateDebut, "240101");
    QTest::keyClick(w->txtDateDebut, Qt::Key_Return);
    EXPECT_TRUE(w->txtDateFin->hasFocus());
    EXPECT_EQ(w->txtDateDebut->text(), "2024-01-01");
    retype(w->txtDateFin, "20241231");
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->txtDateFin->text(), "2024-12-31");
    // The cheque's number 1001 comes from its transaction, the journal line shows its own number,
    // and the rows follow their dates.
    EXPECT_EQ(gridRows(w), (QStringList{"Check|1001|NotCashed|2024-03-10|40.00|0.00|Rent",
                                        "Check|1001|Cancelled|2024-04-02|-40.00|0.00|Rent",
                                        "GLentry|G000001||2024-12-31|100.00|0.00|Rent"}))
        << gridRows(w).join("\n").toStdString();
    // An expense account starts afresh with the fiscal year.
    EXPECT_EQ(w->TxtSoldeInitial->text(), "0.00");
    // 40 less the reversed 40, plus 100 from the journal.
    EXPECT_EQ(w->txtTotalDebit->text(), "100.00");
    EXPECT_EQ(w->txtTotalCredit->text(), "0.00");
    EXPECT_EQ(w->txtSolde->text(), "100.00");
    // Debits raise the balance of an expense account and credits lower it, and the labels show
    // this.
    EXPECT_EQ(w->LblDebit->text(), "+");
    EXPECT_EQ(w->LblCredit->text(), "-");
    // While a start date is set the opening balance is worked out for the period, so it can be
    // neither edited nor saved.
    EXPECT_TRUE(w->TxtSoldeInitial->isReadOnly());
    EXPECT_FALSE(w->CmdSave2->isVisibleTo(w));

    // A row opens its document; a heading click opens nothing.
    const size_t before = messages.size();
    QTableView* g = w->gridImputations;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 0)).center());
    processEvents();
    // A cheque's line opens that cheque in the cheque window.
    ASSERT_EQ(messages.size(), before) << texts().join("\n").toStdString();
    QWidget* cheques = host->FindChildWindow("FormCheques");
    ASSERT_TRUE(cheques);
    EXPECT_TRUE(find<QWidget>(cheques, "FrameDetail")->isVisibleTo(cheques));
    EXPECT_EQ(find<QLineEdit>(cheques, "TxtTransaction_Number")->text(), "C1");
    // The cheque window came to the front, so the chart window is brought back before the next
    // click.
    w->activate();
    // A journal line opens its entry in the journal entry window, for a user who may post one.
    Session().UserPermissions = core::WithRightsChar(
        Session().UserPermissions, core::kAccountingPosition, core::kAccountingJournalEntries);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(2, 0)).center());
    processEvents();
    auto* entry = qobject_cast<accounting::EcrituresForm*>(host->FindChildWindow("EcrituresForm"));
    ASSERT_TRUE(entry);
    // The entry window opens with the number of the journal entry that was clicked.
    EXPECT_EQ(entry->txtCopyOf->text(), "G000001");
    EXPECT_EQ(entry->gridImputations->model()->rowCount(), 1);
    EXPECT_EQ(messages.size(), before);
    w->activate();
    QHeaderView* h = g->horizontalHeader();
    // Heading clicks go to another viewport than row clicks and must not open the first row's
    // document.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionSize(0) / 2, 5));
    processEvents();
    EXPECT_EQ(messages.size(), before);

    // An impossible date is refused and the ledger kept.
    retype(w->txtDateFin, "20230229");
    // 2023 is not a leap year, so February 29 does not exist in it.
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);
    EXPECT_EQ(texts().last(), "This date is invalid. Please correct it and try again.");
    EXPECT_EQ(gridRows(w).size(), 3);
    retype(w->txtDateFin, "2024-12-31");
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);

    // Without a start date the stored balance opens the ledger and can be edited.
    retype(w->txtDateDebut, "");
    // Enter is not pressed here: emptying the start date and moving on is enough for the ledger to
    // be read again.
    w->TxtSoldeInitial->setFocus();
    processEvents();
    EXPECT_FALSE(w->TxtSoldeInitial->isReadOnly());
    // The line of 2023 joins the other three, and its 7 brings the debits from 100 to 107.
    EXPECT_EQ(gridRows(w).size(), 4);
    EXPECT_EQ(w->txtTotalDebit->text(), "107.00");
    retype(w->TxtSoldeInitial, "10.125");
    EXPECT_TRUE(red(w->TxtSoldeInitial));
    // Leaving the box rounds 10.125 to 10.13, and the balance becomes 10.13 + 107.00 = 117.13
    // before anything is saved.
    w->gridImputations->setFocus();
    processEvents();
    EXPECT_EQ(w->TxtSoldeInitial->text().toStdString(), "10.13");
    EXPECT_EQ(w->txtSolde->text().toStdString(), "117.13");

    press(w->cmdImputationsReport);
    const QString found = lastReport();
    ASSERT_FALSE(found.isEmpty());
    // The shared writer trims the name before its extension.
    EXPECT_TRUE(found.endsWith("/GLAccounts - Debits and Credits/ACME - Journal Entries for "
                               "GLaccount '5000 - Loyer' as of 2024-12-31 - .htm"))
        << found.toStdString();
    QFile f(found);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("Journal Entries for GLaccount '5000 - Loyer' as of 2024-12-31"));
    EXPECT_TRUE(html.contains("NotCashed"));
    EXPECT_TRUE(html.contains(
        "    <TD align=\"CENTER\" valign=\"MIDDLE\" bgcolor=\"#C0C0C0\" width=\"20%\"><font "
        "color=\"#000000\" face=\"MS Sans Serif\" size=\"-1\" weight=\"1\">+ Debits</font></TD>"));
    // The page carries the balance worked out from the edited opening figure, which has not been
    // stored.
    EXPECT_TRUE(html.contains("      <td width=\"20%\" align=\"center\"><font color=\"#000000\" "
                              "face=\"MS Sans Serif\" size=\"-1\" weight=\"1\">117.13</font></TD>"))
        << html.toStdString();
    // The report is also shown in a viewer window inside the program.
    EXPECT_TRUE(host->FindChildWindow("SavoirForm"));
}

// An end date left without Enter reads nothing: the lines shown are still those of the last
// run, and the report and its window name that run's date, not the box's.
TEST_F(LedgerWindow, TheReportNamesTheDateItsLinesWereReadFor)
{
    addChart();
    // The two lines fall in different fiscal years, so each end date used below brings up exactly
    // one of them.
    line("G000001", "GL", "2024-12-20", "5000", 100.0, "G000001");
    line("G000002", "GL", "2025-01-15", "5000", 7.0, "G000002");
    auto* w = openLedgerOf("5000");
    ASSERT_TRUE(w);
    retype(w->txtDateFin, "2024-12-31");
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);
    processEvents();
    const QStringList december{"GLentry|G000001||2024-12-20|100.00|0.00|Rent"};
    ASSERT_EQ(gridRows(w), december) << gridRows(w).join("\n").toStdString();
    retype(w->txtDateFin, "2025-01-31");
    // Tab leaves the date in the box without running the ledger, so the box and the rows now
    // disagree on purpose.
    QTest::keyClick(w->txtDateFin, Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(w->txtDateFin->text(), "2025-01-31");
    EXPECT_EQ(gridRows(w), december) << "leaving the box runs nothing";

    press(w->cmdImputationsReport);
    const QString found = lastReport();
    ASSERT_FALSE(found.isEmpty());
    EXPECT_TRUE(found.contains("as of 2024-12-31")) << found.toStdString();
    QFile f(found);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("Journal Entries for GLaccount '5000 - Loyer' as of 2024-12-31"));
    // The date waiting in the box must not appear anywhere in the page, whose rows were read for
    // the other one.
    EXPECT_FALSE(html.contains("2025-01-31")) << html.toStdString();
    QWidget* viewer = host->FindChildWindow("SavoirForm");
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->windowTitle().endsWith("as of 2024-12-31"))
        << viewer->windowTitle().toStdString();

    // Enter runs the ledger for the date typed, and the report follows it.
    w->txtDateFin->setFocus();
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);
    processEvents();
    // The December line is gone as well: for an expense account, the ledger to this date begins
    // with the fiscal year 2025.
    EXPECT_EQ(gridRows(w), QStringList{"GLentry|G000002||2025-01-15|7.00|0.00|Rent"})
        << gridRows(w).join("\n").toStdString();
    press(w->cmdImputationsReport);
    // The window found earlier shows the new report too, so its title has to change with it.
    EXPECT_TRUE(viewer->windowTitle().endsWith("as of 2025-01-31"))
        << viewer->windowTitle().toStdString();
}

TEST_F(LedgerWindow, TheBankLedgerLeavesOutOutstandingChequesWhenTicked)
{
    addChart();
    // The status also serves as the cheque's number, which lets the rows tell the two cheques
    // apart. Both are for 25 and drawn on account 1000.
    for (const char* status : {"En Circulation", "Encaissé"})
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Number, Trx_Date, Trx_Amount, Invoice_Number, BankAccountGL, ContactName) "
            "VALUES (?, ?, 'AP', ?, ?, '2024-03-01', 25, 'N/A', '1000', 'Hydro')",
            {QString::fromLatin1(kTeam), QString::fromUtf8(status), QString::fromUtf8(status),
             QString::fromUtf8(status)}));
    auto* w = openLedgerOf("1000");
    ASSERT_TRUE(w);
    retype(w->txtDateDebut, "2024-01-01");
    QTest::keyClick(w->txtDateDebut, Qt::Key_Return);
    retype(w->txtDateFin, "2024-12-31");
    QTest::keyClick(w->txtDateFin, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(gridRows(w).size(), 2) << gridRows(w).join("\n").toStdString();
    // Both cheques count at first, 25 + 25, whether or not the bank has paid them.
    EXPECT_EQ(w->txtTotalCredit->text(), "50.00");
    ASSERT_TRUE(w->CheckExclureCheques->isVisibleTo(w));
    // Clicked near the left edge, over the tick box itself, because the middle of a wide check box
    // may lie past its text, where a click does nothing.
    QTest::mouseClick(w->CheckExclureCheques, Qt::LeftButton, {},
                      QPoint(8, w->CheckExclureCheques->height() / 2));
    processEvents();
    EXPECT_EQ(gridRows(w), QStringList{"Check|Encaissé|Cashed|2024-03-01|0.00|25.00|Hydro"})
        << gridRows(w).join("\n").toStdString();
    EXPECT_EQ(w->txtTotalCredit->text(), "25.00");
    // The cashed cheque alone remains, and a credit lowers a bank account: 0 less 25.
    EXPECT_EQ(w->txtSolde->text(), "-25.00");
    press(w->cmdImputationsReport);
    EXPECT_TRUE(host->FindChildWindow("SavoirForm"));
}

// Every answer of an Add lost: the person is told the account may have been stored, and the
// next press, after an edit, stores it once with the edit instead of refusing its own number.
TEST_F(ChartWindow, AnAddWhoseAnswerWasLostIsStoredOnceWithTheEditThatFollows)
{
    // Three accounts to start with, so a fourth row means that the Add was stored, and a fifth
    // that it was stored twice.
    addChart();
    auto* w = open();
    ASSERT_TRUE(w);
    clickRow(w, "5000");
    retype(w->txtPosteGL, "5020");
    retype(w->TxtDescription, "Entretien");
    auto real = Session().dataServer;
    // Wraps the working server: the statements run on the real database, but their answers do not
    // come back.
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
    Session().dataServer = losing;
    // Loses the answer to each try of the first press, so the press ends without knowing the
    // result, while a later one gets its answers again.
    losing->lose = Session().MaxRetries;
    messages.clear();
    press(w->cmdNouveau);
    const QString told = texts().join(QLatin1Char('|'));
    EXPECT_TRUE(told.contains(QLatin1String("The save may have been stored; press again")))
        << told.toStdString();
    // A repeated try meets the number stored by the first one. That must not be reported as
    // somebody else's account.
    EXPECT_FALSE(told.contains(QLatin1String("already used")));
    EXPECT_EQ(accounts(), 4);
    // Still shown as an account to add, with a comment typed since.
    ASSERT_TRUE(w->cmdNouveau->isVisibleTo(w));
    w->txtCommentaire->setFocus();
    QTest::keyClicks(w->txtCommentaire, "Chaque mois");
    messages.clear();
    // This press first finds out that 5020 is its own earlier Add, then writes the card to it as
    // an edit, which is how the new comment gets stored.
    press(w->cmdNouveau);
    Session().dataServer = real;
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(accounts(), 4);
    EXPECT_EQ(stored("5020", "Description"), "Entretien");
    EXPECT_EQ(stored("5020", "Commentaire"), "Chaque mois");
    // The card now edits a stored account, so Save has taken the place of Add.
    EXPECT_TRUE(w->CmdSave->isVisibleTo(w));
}
