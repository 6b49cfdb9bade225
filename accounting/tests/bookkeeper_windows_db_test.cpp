// The accounting windows as a new bookkeeper meets them, in French and in English: a click
// after the account picker lands where it is made, a refused date is told once and says what
// is wanted, the journal's caption names the user, the cheque's date reads in the session's
// language, the chart's help never hides a field to fill, and an invoice printed to a PDF file
// stays a small file of text.
#include "accounting/chart/postes_gl_form.h"
#include "accounting/cheques/form_cheques.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/print_run/cheque_print_run.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/testing/web_page_probe.h"
#include "core/ui/web_view.h"
#include "core/values/date_refusal.h"
#include "core/values/money.h"
#include "core/values/typed_number.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tuple>

using namespace quorvane;
using accounting::FormFactures;
using core::Session;

namespace
{

bool French(const char* language)
{
    return QLatin1String(language) == QLatin1String("FRENCH");
}

class BookkeeperWindows : public quorvane::testing::InvoiceFixture,
                          public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        Session().UiLanguage = QString::fromLatin1(GetParam());
        Session().MsgInvalidDate =
            French(GetParam())
                ? QStringLiteral("Cette date est invalide. Veuillez la corriger puis essayez à "
                                 "nouveau.")
                : QStringLiteral("This date is invalid. Please correct it and try again.");
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        // Room for the whole of each window, so that every control is where the pointer goes.
        host->main().resize(1400, 1100);
        host->main().activateWindow();
        processEvents();
        for (const char* t : {"InvoiceTemplate.htm", "FactureFormat.htm"})
            QFile::copy(QStringLiteral(QUORVANE_SOURCE_DIR "/resources/") + QLatin1String(t),
                        programFolder() + QLatin1Char('/') + QLatin1String(t));
    }
    void TearDown() override
    {
        host.reset();
        InvoiceFixture::TearDown();
    }
    bool french() const { return French(GetParam()); }
    template <class W> W* open(const char* name)
    {
        auto* w = qobject_cast<W*>(host->ShowChildWindow(QString::fromLatin1(name)));
        EXPECT_TRUE(w);
        if (w) {
            w->activate();
            processEvents();
        }
        return w;
    }
    static void press(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisibleTo(b->window())) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        processEvents();
    }
    static void fill(QLineEdit* e, const QString& text, QWidget* next)
    {
        e->setFocus();
        type(e, text);
        next->setFocus();
        processEvents();
    }
    // The main window's own surface, where a person's pointer moves and clicks: the event goes
    // to whatever control lies on top at that point.
    QWindow* surface() { return host->main().windowHandle(); }
    QPoint at(QWidget* w) { return w->mapTo(&host->main(), w->rect().center()); }
    void pointerOver(QWidget* w)
    {
        // Two steps inside the control: a move to where the pointer already is moves nothing.
        QTest::mouseMove(surface(), at(w) - QPoint(2, 0));
        QTest::mouseMove(surface(), at(w));
        processEvents();
    }
    void clickOn(QWidget* w)
    {
        // A person scrolls a window larger than the screen to bring the control into view.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                area->ensureWidgetVisible(w);
                processEvents();
            }
        // What lies on top at that point gets the click: the control itself, nothing over it.
        QWidget* top = host->main().childAt(at(w));
        ASSERT_TRUE(top == w || w->isAncestorOf(top))
            << w->objectName().toStdString() << " lies under "
            << (top ? top->objectName().toStdString() : std::string("nothing"));
        QTest::mouseClick(surface(), Qt::LeftButton, {}, at(w));
        processEvents();
    }
    void realMessageBoxes() { WindowFixture::realMessageBoxes(&host->main()); }
    FormFactures* newInvoiceForRoy()
    {
        auto* w = open<FormFactures>("FormFactures");
        if (!w)
            return nullptr;
        press(w->CmdNewDuplicate);
        fill(w->TxtFindBeneficiaire, QStringLiteral("roy"), w->TxtFindNumero);
        press(w->CmdFindBeneficiaire);
        QTableView* g = w->gridContacts;
        int first = 0;
        while (g->isColumnHidden(first))
            ++first;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, first)).center());
        processEvents();
        return w;
    }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, BookkeeperWindows, ::testing::Values("FRENCH", "ENGLISH"));

TEST_P(BookkeeperWindows, AClickIntoTheDescriptionAfterTheAccountLandsThere)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    fill(w->txtInvoice_Total, QStringLiteral("11,55"), w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ASSERT_TRUE(ed->isVisibleTo(w));
    const QString quantity = ed->TxtQty_Paid->text();

    // A number typed in the search box, Tab, then a click into the description: Tab goes on
    // to the quantity, and the click and the words land in the description.
    ed->txtFindGL->setFocus();
    processEvents();
    typeKeys(ed->txtFindGL, QStringLiteral("4100"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtQty_Paid);
    clickOn(ed->TxtDescription1);
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtDescription1);
    typeKeys(ed->TxtDescription1, QStringLiteral("Consultation comptable"));
    EXPECT_EQ(ed->TxtDescription1->text(), "Consultation comptable");
    EXPECT_EQ(ed->TxtQty_Paid->text(), quantity);

    // The number and Enter take the account; the next click still lands where it is made.
    ed->txtFindGL->setFocus();
    type(ed->txtFindGL, QStringLiteral("4100"));
    QTest::keyClick(ed->txtFindGL, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(ed->txtPosteGL->text(), "4100");
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtQty_Paid);
    clickOn(ed->TxtDescription1);
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtDescription1);
    // Getting the focus selects what the description holds: the words typed replace it.
    typeKeys(ed->TxtDescription1, QStringLiteral("Tenue de livres"));
    EXPECT_EQ(ed->TxtDescription1->text(), "Tenue de livres");
    EXPECT_EQ(ed->TxtQty_Paid->text(), quantity);

    // Enter in the list still moves on to the quantity, as a keyboard user expects.
    ed->txtFindGL->setFocus();
    type(ed->txtFindGL, QStringLiteral("4"));
    ed->ComboGLReference->setFocus();
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Down);
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Return);
    processEvents();
    EXPECT_FALSE(ed->txtPosteGL->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtQty_Paid);
}

TEST_P(BookkeeperWindows, TheInvoiceLineTakesATypedAccountAndRefusesWhatIsNotANumber)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    fill(w->txtInvoice_Total, QStringLiteral("981,53"), w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ASSERT_TRUE(ed->isVisibleTo(w));
    realMessageBoxes();
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        processEvents();
    };

    // The account number typed and Tab: the line takes that account, the focus goes on.
    ed->txtFindGL->setFocus();
    processEvents();
    typeKeys(ed->txtFindGL, QStringLiteral("4000"));
    tab();
    EXPECT_EQ(ed->txtPosteGL->text(), "4000");
    EXPECT_EQ(QApplication::focusWidget(), ed->TxtQty_Paid);

    // A quantity or a price that is not wholly a number is refused as typed, the focus back in
    // its box; once mended, the amount is the one the person meant.
    messages.clear();
    for (const auto& [box, typed, mended] :
         {std::tuple{ed->TxtQty_Paid, "8S.00", "2"}, std::tuple{ed->txtUnitPrice, "42S", "425"}}) {
        SCOPED_TRACE(typed);
        box->setFocus();
        processEvents();
        type(box, QString::fromLatin1(typed));
        tab();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, core::MsgNotANumber(QString::fromLatin1(typed)));
        EXPECT_EQ(box->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), box);
        messages.clear();
        type(box, QString::fromLatin1(mended));
        tab();
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ(core::Money::fromText(ed->txtNoTaxAmount->text()), core::Money::fromCents(85000));
    press(ed->CmdAddDetailLine);
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
    EXPECT_EQ(w->gridDetail->model()->rowCount(), 1);
}

// A click on the line's "Ajouter" that leaves a box holding what is not a number is one press:
// the box's refusal is told once and no line is added, whether the click goes to the button,
// comes through the window, or the refusal shows as a real message box. The window closed with
// the box still refused closes without a message.
TEST_P(BookkeeperWindows, AnAddClickThatLeavesARefusedLineBoxTellsItOnce)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    fill(w->txtInvoice_Total, QStringLiteral("981,53"), w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ASSERT_TRUE(ed->isVisibleTo(w));
    ed->txtFindGL->setFocus();
    processEvents();
    typeKeys(ed->txtFindGL, QStringLiteral("4000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    processEvents();
    ASSERT_EQ(ed->txtPosteGL->text(), "4000");
    enum Way { OnTheButton, ThroughTheWindow, RealBox };
    for (const Way way : {OnTheButton, ThroughTheWindow, RealBox}) {
        if (way == RealBox)
            realMessageBoxes();
        for (const auto& [box, typed] :
             {std::pair{ed->txtNoTaxAmount, "8S.00"}, std::pair{ed->TxtQty_Paid, "12,34,56"}}) {
            SCOPED_TRACE(std::to_string(int(way)) + " " + typed);
            box->setFocus();
            processEvents();
            type(box, QString::fromLatin1(typed));
            messages.clear();
            if (way == ThroughTheWindow)
                clickOn(ed->CmdAddDetailLine);
            else
                QTest::mouseClick(ed->CmdAddDetailLine, Qt::LeftButton);
            processEvents();
            processEvents();
            EXPECT_EQ(texts(), QStringList({core::MsgNotANumber(QString::fromLatin1(typed))}));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(w->gridDetail->model()->rowCount(), 0);
            type(box, QString());
        }
    }
    ed->txtNoTaxAmount->setFocus();
    processEvents();
    type(ed->txtNoTaxAmount, QStringLiteral("8S.00"));
    messages.clear();
    host->CloseChildWindow(w);
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(host->FindChildWindows(QStringLiteral("FormFactures")).isEmpty());
}

TEST_P(BookkeeperWindows, ARefusedChequeLineDateLeftWithTabIsToldOnce)
{
    Session().UserPermissions = core::WithRightsChar(
        Session().UserPermissions, core::kAccountingPosition, core::kAccountingCheques);
    auto* w = open<accounting::FormCheques>(accounting::FormCheques::kWindowName);
    ASSERT_TRUE(w);
    press(w->CmdNewDuplicate);
    w->TxtFindBeneficiaire->setFocus();
    type(w->TxtFindBeneficiaire, QStringLiteral("inc"));
    QTest::keyClick(w->TxtFindBeneficiaire, Qt::Key_Return);
    processEvents();
    QTableView* g = w->gridContacts;
    if (g->model()->rowCount() > 0) {
        int first = 0;
        while (g->isColumnHidden(first))
            ++first;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(0, first)).center());
        processEvents();
    }
    fill(w->txtInvoice_Total, QStringLiteral("10"), w->TxtReason);
    QLineEdit* date = w->FrameTrxDetail_->TxtInvoice_Date;
    ASSERT_TRUE(date->isVisibleTo(w)) << w->LblContactNumber->text().toStdString();
    realMessageBoxes();
    for (const char* typed : {"040230", "12345"}) {
        SCOPED_TRACE(typed);
        date->setFocus();
        processEvents();
        type(date, QString::fromLatin1(typed));
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            messages.clear();
            QTest::keyClick(date, key);
            processEvents();
            // One message for one key, worded alike on Enter and on leaving, and the date
            // keeps the focus to be corrected.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("This date is invalid")) ||
                        messages[0].text.startsWith(QStringLiteral("Cette date est invalide")));
            EXPECT_EQ(messages[0].text.contains(french() ? "aaaa-mm-jj" : "yyyy-mm-dd"),
                      QByteArray(typed) == "12345");
            EXPECT_EQ(QApplication::focusWidget(), date);
            EXPECT_EQ(date->text(), typed);
        }
    }
    // Corrected before the window closes.
    date->clear();
}

TEST_P(BookkeeperWindows, ARefusedInvoiceDateIsToldOnceWithTheFormsItReads)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    realMessageBoxes();
    const QString words = french() ? QStringLiteral("Cette date est invalide. Veuillez la "
                                                    "corriger SVP.")
                                   : QStringLiteral("This date is invalid. Please correct it.");
    const QString forms =
        french() ? QStringLiteral("Formes acceptées : aaaa-mm-jj, aaaammjj, aammjj ou mmjj (par "
                                  "exemple 2026-12-31, 20261231, 261231 ou 1231).")
                 : QStringLiteral("Accepted forms: yyyy-mm-dd, yyyymmdd, yymmdd or mmdd (for "
                                  "example 2026-12-31, 20261231, 261231 or 1231).");
    struct Case {
        const char* typed;
        bool namesForms;
    };
    // A form the program does not read, one it reads for a day that does not exist, and one
    // out of the range an invoice takes.
    for (const Case& c : {Case{"31/02/2026", true}, Case{"10/12/2026", true},
                          Case{"20260231", false}, Case{"1950-01-01", false}}) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        w->txtTrx_Date->setFocus();
        processEvents();
        type(w->txtTrx_Date, QString::fromLatin1(c.typed));
        clickOn(w->txtReason);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.namesForms ? words + QStringLiteral("\n\n") + forms : words);
        // The field is emptied and keeps the focus, as an invoice date does.
        EXPECT_EQ(w->txtTrx_Date->text(), "");
        EXPECT_EQ(QApplication::focusWidget(), w->txtTrx_Date);
    }
    // A date it reads is taken in its stored form, without a word.
    messages.clear();
    type(w->txtTrx_Date, QStringLiteral("20261210"));
    clickOn(w->txtReason);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->txtTrx_Date->text(), "2026-12-10");
}

TEST_P(BookkeeperWindows, TheJournalNamesItsUserAndRefusesADateOnceKeepingIt)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A new team's chief is "NONE" until named: the caption names the user by the user ID.
    Session().UserFullName = QStringLiteral("NONE");
    auto* j = open<accounting::EcrituresForm>(accounting::EcrituresForm::kWindowName);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), french()
                                    ? QString::fromUtf8("Écriture au Journal Général par "
                                                        "BOSS le ") +
                                          today
                                    : QStringLiteral("General Journal Entry by BOSS on ") + today);

    realMessageBoxes();
    j->txtDate->setFocus();
    processEvents();
    type(j->txtDate, QStringLiteral("10/12/2026"));
    clickOn(j->txtReference);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(Session().MsgInvalidDate + QStringLiteral("\n\n")));
    EXPECT_TRUE(messages[0].text.contains(french() ? "aaaa-mm-jj" : "yyyy-mm-dd"));
    // The journal keeps the text for the person to correct.
    EXPECT_EQ(j->txtDate->text(), "10/12/2026");
    EXPECT_EQ(QApplication::focusWidget(), j->txtDate);
    host->CloseChildWindow(j);
    processEvents();

    // A named user is named.
    Session().UserFullName = QStringLiteral("Anne Roy");
    j = open<accounting::EcrituresForm>(accounting::EcrituresForm::kWindowName);
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->windowTitle().contains(french() ? " par Anne Roy le " : " by Anne Roy on "));
}

TEST_P(BookkeeperWindows, TheChartsHelpGoesAwayAndTheFirstNameTypedIsKept)
{
    auto* w = open<accounting::PostesGLForm>("PostesGLForm");
    ASSERT_TRUE(w);
    QTableView* g = w->gridPosteGL;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->model()->index(0, 0)).center());
    processEvents();
    QPlainTextEdit* help = w->TxtToolTip[french() ? 1 : 0];

    // The pointer on the number shows the help; a new number is typed under it.
    clickOn(w->txtPosteGL);
    pointerOver(w->txtPosteGL);
    EXPECT_TRUE(help->isVisible());
    w->txtPosteGL->selectAll();
    typeKeys(w->txtPosteGL, QStringLiteral("4200"));
    ASSERT_TRUE(w->cmdNouveau->isVisible());
    // Moving to the name takes the help away; the click and the words land in the name.
    pointerOver(w->TxtDescription);
    EXPECT_FALSE(help->isVisible());
    clickOn(w->TxtDescription);
    EXPECT_EQ(QApplication::focusWidget(), w->TxtDescription);
    // The name of the account shown is replaced, as the number was.
    w->TxtDescription->selectAll();
    typeKeys(w->TxtDescription, QStringLiteral("Honoraires"));
    EXPECT_EQ(w->TxtDescription->text(), "Honoraires");

    // Shown again, Tab alone takes it away too.
    pointerOver(w->txtPosteGL);
    clickOn(w->txtPosteGL);
    pointerOver(w->txtPosteGL);
    EXPECT_TRUE(help->isVisible());
    QTest::keyClick(w->txtPosteGL, Qt::Key_Tab);
    processEvents();
    EXPECT_FALSE(help->isVisible());

    // With the help shown again, Add still takes the click and stores the name typed.
    pointerOver(w->txtPosteGL);
    QTest::mouseClick(w->cmdNouveau, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT Description FROM PostesGL WHERE NoOrganisme = ? "
                                        "AND PosteGL = '4200'"),
                         {QString::fromLatin1(kTeam)})
                  .toText(),
              "Honoraires");
}

TEST_P(BookkeeperWindows, AnInvoicePrintedToAPdfFileIsSmallAndKeepsItsText)
{
    FormFactures* w = newInvoiceForRoy();
    ASSERT_TRUE(w);
    fill(w->TxtTrx_Number, QStringLiteral("A-1043"), w->txtReason);
    fill(w->txtInvoice_Total, QStringLiteral("11,55"), w->txtReason);
    accounting::FrameTrxDetail* ed = w->FrameTrxDetail_;
    ed->ComboGLReference->setFocus();
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Down);
    QTest::keyClick(ed->ComboGLReference, Qt::Key_Return);
    ed->txtNoTaxAmount->setFocus();
    typeKeys(ed->txtNoTaxAmount, QStringLiteral("10"));
    press(ed->CmdAddDetailLine);
    press(w->CmdSave);
    press(w->cmdPrintInvoice);
    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(host->FindChildWindow("SavoirForm"));
    ASSERT_TRUE(viewer);

    // The viewer's print, on the PDF file the printer chooser offers.
    shared_windows::ProgramPrinter::instance().chooseFile(programFolder() +
                                                          QStringLiteral("/invoice.pdf"));
    answerNextDialog(QStringLiteral("cmdOK"));
    auto* print = viewer->findChild<QToolButton*>(
        QStringLiteral("CmdToolbar%1").arg(int(shared_windows::SavoirFormLogic::Print)));
    ASSERT_TRUE(print);
    // The invoice's page must be there before it is printed: the blank page the view starts
    // with is "complete" too, and printed it has no text.
    ASSERT_EQ(quorvane::testing::EvaluateUntil(
                  viewer->browser(),
                  QStringLiteral("(location.href === 'about:blank' ? 'blank ' : '') + "
                                 "document.readyState"),
                  QStringLiteral("complete")),
              "complete");
    QSignalSpy printed(viewer->browser(), &core::WebView::printFinished);
    print->click();
    // The file the chooser settled on (its own one when the computer has no printer).
    const QString pdf = shared_windows::ProgramPrinter::instance().outputFile();
    ASSERT_FALSE(pdf.isEmpty());
    // The engine says when the file is whole; a pause in its growth does not.
    ASSERT_TRUE(!printed.isEmpty() || printed.wait(120000));
    EXPECT_TRUE(printed.first().first().toBool());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pdf.toStdString();
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_LT(bytes.size(), 300 * 1024);
    // Kept as text in fonts, not as a picture of the page.
    EXPECT_TRUE(bytes.contains("/Font"));
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
}

// ---- The cheque date, as the computer forms a short date, in the session's words.

TEST(ChequeDate, TheComputersShortFormInTheSessionsLanguage)
{
    const QDate d(2026, 12, 16);
    struct Case {
        QLocale computer;
        bool french;
        const char* shown;
    };
    const QLocale c = QLocale::c();
    const QLocale fr(QLocale::French, QLocale::Canada);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const Case& k :
         {Case{c, true, "16 déc. 2026"}, Case{c, false, "16 Dec 2026"},
          Case{fr, true, "2026-12-16"}, Case{us, false, "12/16/26"}, Case{us, true, "12/16/26"}}) {
        SCOPED_TRACE(k.computer.name().toStdString() + (k.french ? " FR" : " EN"));
        EXPECT_EQ(accounting::ChequeDateText(d, k.french, k.computer), QString::fromUtf8(k.shown));
    }
}

// ---- What a refused date's message adds.

TEST(DateRefusal, OnlyATextInNoFormTheProgramReadsGetsTheForms)
{
    struct Case {
        const char* typed;
        bool read;
    };
    for (const Case& c :
         {Case{"1231", true}, Case{"261231", true}, Case{"20261231", true},
          Case{"2026-12-31", true}, Case{"2026/12/31", true}, Case{" 20260231 ", true},
          Case{"31/12/2026", false}, Case{"10/12/2026", false}, Case{"2026-1-31", false},
          Case{"abcd", false}, Case{"2026x12x31", false}, Case{"12345", false}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(core::DateFormRead(QString::fromLatin1(c.typed)), c.read);
        const QString said =
            core::DateRefusal(QStringLiteral("Non."), QString::fromLatin1(c.typed), true);
        EXPECT_EQ(said == QStringLiteral("Non."), c.read);
    }
    EXPECT_EQ(core::DateRefusal(QStringLiteral("No."), QString(), false), "No.");
    EXPECT_TRUE(core::DateRefusal(QStringLiteral("No."), QStringLiteral("31/12/2026"), false)
                    .startsWith("No.\n\nAccepted forms: yyyy-mm-dd"));
}

} // namespace
