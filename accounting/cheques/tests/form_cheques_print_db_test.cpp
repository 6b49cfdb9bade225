// The cheque window's print run offscreen on a real engine, as a person runs it: the cheques to
// issue printed from the shipped template into a PDF file, a spoiled form named in its dialog
// and printed again from a selection; the run's stops on the window; the register's report.
#include "accounting/cheques/tests/cheque_window_fixture.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/print_run/check_error_form.h"
#include "core/testing/answer_losing_server.h"
#include "core/ui/recordset_model.h"
#include "core/values/program_folder_layout.h"
#include "core/values/session_state.h"
#include "shared_windows/reports/savoir_form.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::CheckErrorForm;
using accounting::FormCheques;
using core::MsgAnswer;
using core::Session;

namespace
{

class ChequePrintWindow : public quorvane::testing::ChequeWindowFixture
{
protected:
    void TearDown() override
    {
        timers_.reset();
        ChequeWindowFixture::TearDown();
    }
    // Cheques to issue C1 to Cn, 10.00 more each.
    void toIssue(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const QByteArray tn = "C000000000" + QByteArray::number(i);
            add({tn.data(), "", "À Émettre", 1000 * i, "", "1000", "", "ACME", "Fournisseur", ""});
        }
    }
    FormCheques* openToIssue()
    {
        FormCheques* w = open();
        if (w) {
            w->ComboListType->setCurrentIndex(0);
            processEvents();
        }
        return w;
    }
    // The grid row of the cheque of that amount.
    static int rowOfAmount(FormCheques* w, const QString& amount)
    {
        return int(shown(w->gridTransactions, "Check Amount").indexOf(amount + QLatin1Char(' ')));
    }
    // Names the range in the spoiled-numbers dialog as soon as it shows.
    void nameSpoiled(const QString& first, const QString& last)
    {
        auto* timer = new QTimer(timers_.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, first, last] {
            auto* dialog = qobject_cast<CheckErrorForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            timer->stop();
            timer->deleteLater();
            type(dialog->TxtCheckNo[1], first);
            type(dialog->TxtCheckNo[2], last);
            QTest::mouseClick(dialog->CmdCheckCancel, Qt::LeftButton);
        });
        timer->start();
    }
    // The PDF files written anywhere under the program folder, by their paths there.
    QStringList pdfFiles() const
    {
        QStringList out;
        QDirIterator it(programFolder(), {QStringLiteral("*.pdf")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(programFolder()).relativeFilePath(it.next());
        out.sort();
        return out;
    }
    int pdfPages(const QString& name) const
    {
        QFile pdf(QDir(programFolder()).filePath(name));
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        return int(QString::fromLatin1(pdf.readAll())
                       .count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))));
    }

private:
    std::unique_ptr<QObject> timers_ = std::make_unique<QObject>();
};

TEST_F(ChequePrintWindow, APersonPrintsTheListNamesASpoiledFormAndPrintsItAgain)
{
    core::LayOutProgramFolder();
    toIssue(5);
    FormCheques* w = openToIssue();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->gridTransactions->model()->rowCount(), 5);
    EXPECT_EQ(w->CmdPrintAll->text(), "&Print all Checks");
    // The list of payments first: shown from the shipped template, nothing printed.
    answers.assign({MsgAnswer::Yes});
    press(w->CmdPrintAll);
    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(host->FindChildWindow("SavoirForm"));
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->windowTitle().startsWith("List of payments to be made on "));
    EXPECT_EQ(db->probe().count("Transactions", "Status = 'En Circulation'"), 0);
    messages.clear();

    type(w->txtNextCheckNumber, "A-099");
    type(w->txtLastCheckNumber, "A-101");
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::No, MsgAnswer::Yes});
    nameSpoiled("A-100", "A-100");
    press(w->CmdPrintAll);
    // Without a printer the forms go to a PDF file of the user's cheque lists, named after the
    // run's forms, and the person is told where.
    const QString pdf = QStringLiteral("ACME/BOSS/Check Lists/ACME - Checks A-099 to A-101.pdf");
    EXPECT_EQ(texts(),
              (QStringList{"Do you want to view a LIST of the PAYMENTS that you are going to make?",
                           "Please install checks number A-099 to A-103 in your printer.",
                           "No printer is installed on this computer.\nYou can print to this PDF "
                           "file:\n" +
                               QDir(programFolder()).filePath(pdf),
                           "Did all checks print correctly?",
                           "Do you reakky want to memorise that checks number A-100 to A-100 have "
                           "been destroyed?"}));
    // Three forms: the loop stopped at the last one; the spoiled one is to issue again.
    EXPECT_EQ(column("C0000000001", "Trx_Number"), "A-099");
    EXPECT_EQ(column("C0000000002", "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(column("C0000000002", "Trx_Number"), "");
    EXPECT_EQ(column("C0000000003", "Trx_Number"), "A-101");
    EXPECT_EQ(db->probe().count("Transactions", "Status = 'Destroyed' AND Trx_Number = 'A-100'"),
              1);
    ASSERT_EQ(pdfFiles(), QStringList{pdf});
    EXPECT_EQ(pdfPages(pdf), 3);
    // The list searched again, the mode and the totals as the run leaves them.
    EXPECT_EQ(shown(w->gridTransactions, "Check Amount"),
              QStringList({"20.00 ", "40.00 ", "50.00 "}));
    EXPECT_EQ(w->txtNextCheckNumber->text(), "A-102");
    EXPECT_EQ(w->txtLastCheckNumber->text(), "A-101");
    EXPECT_FALSE(w->LblDue->isVisibleTo(w));
    EXPECT_TRUE(w->gridTransactions->selectionModel()->selectedRows().isEmpty());

    // The spoiled cheque again, alone, from a selection.
    messages.clear();
    type(w->txtLastCheckNumber, "A-999");
    press(w->CheckMultiplePrint);
    EXPECT_EQ(w->CmdPrintAll->text(), "&Print my selections");
    clickRow(w->gridTransactions, rowOfAmount(w, "20.00"));
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Yes});
    press(w->CmdPrintAll);
    ASSERT_GE(messages.size(), 2u) << texts().join("|").toStdString();
    EXPECT_EQ(messages[1].text, "Please install checks number A-102 in your printer.")
        << texts().join("|").toStdString();
    EXPECT_EQ(column("C0000000002", "Status"), "En Circulation");
    EXPECT_EQ(column("C0000000002", "Trx_Number"), "A-102");
    EXPECT_EQ(column("C0000000004", "Status"), QString::fromUtf8("À Émettre"));
    // Each run's pages in a file of their own.
    EXPECT_EQ(pdfFiles(),
              (QStringList{pdf, QStringLiteral("ACME/BOSS/Check Lists/ACME - Checks A-102.pdf")}));
    EXPECT_FALSE(w->CheckMultiplePrint->isChecked());
    EXPECT_EQ(w->CmdPrintAll->text(), "&Print all Checks");
    EXPECT_EQ(w->gridTransactions->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(shown(w->gridTransactions, "Check Amount"), QStringList({"40.00 ", "50.00 "}));

    // The spoiled number is found as spoiled in the register's whole table.
    w->ComboListType->setCurrentIndex(1);
    processEvents();
    ASSERT_EQ(w->ComboListType->currentText(), " NotCashed");
    messages.clear();
    answers.assign({MsgAnswer::Yes});
    w->txtFindCheckNumber->setFocus();
    type(w->txtFindCheckNumber, "A-100");
    QTest::keyClick(w->txtFindCheckNumber, Qt::Key_Return);
    processEvents();
    ASSERT_EQ(messages.size(), 2u) << texts().join("|").toStdString();
    EXPECT_EQ(messages[1].text, QString::fromUtf8("Le chèque numéro 'A-100' a été détruit."));
}

TEST_F(ChequePrintWindow, TheRunStopsOnTheWindowWhereItMust)
{
    toIssue(1);
    const QString templatePath = QDir(programFolder()).filePath("CheckTemplate.txt");
    struct Case {
        const char* name;
        QString user;
        bool mayPrint;
        bool selectionMode; // ticked and nothing selected
        std::initializer_list<MsgAnswer> replies;
        QString message;
        bool modeKept; // the run ended at once, without its common end
    } cases[] = {
        {"read-only user", "READONLY", true, true, {}, "", true},
        {"no cheques right",
         "BOSS",
         false,
         true,
         {},
         "Your security profile does not allow you to print checks.",
         true},
        {"nothing selected", "BOSS", true, true, {}, "There are no checks to print.", true},
        {"no template",
         "BOSS",
         true,
         false,
         {MsgAnswer::No},
         "The file that is used to specify the format of your checks was not found. The "
         "required file is " +
             templatePath +
             ". Please re-install this file, then try again. The checks cannot "
             "be printed.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logIn(c.mayPrint ? chequeRights() : rights(), c.user);
        FormCheques* w = openToIssue();
        ASSERT_TRUE(w);
        type(w->txtNextCheckNumber, "0001");
        if (c.selectionMode)
            press(w->CheckMultiplePrint);
        messages.clear();
        answers.assign(c.replies);
        press(w->CmdPrintAll);
        ASSERT_FALSE(messages.empty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.back().text, c.message);
        }
        EXPECT_EQ(w->CheckMultiplePrint->isChecked(), c.selectionMode && c.modeKept);
        EXPECT_EQ(column("C0000000001", "Status"), QString::fromUtf8("À Émettre"));
        EXPECT_TRUE(pdfFiles().isEmpty());
        host->CloseChildWindow(w);
        processEvents();
    }
}

TEST_F(ChequePrintWindow, TheReportWritesTheListShownIntoTheProgramFolder)
{
    Session().UiLanguage = QStringLiteral("FRENCH");
    add({"C1", "0101", "En Circulation", 300});
    add({"C2", "0102", "En Circulation", 100});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    QHeaderView* heading = w->gridTransactions->horizontalHeader();
    const int amount = 2;
    ASSERT_EQ(w->gridTransactions->model()->headerData(amount, Qt::Horizontal).toString(),
              QString::fromUtf8("Montant du Chèque"));
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(
            heading->viewport(), Qt::LeftButton, {},
            QPoint(heading->sectionViewportPosition(amount) + 5, heading->height() / 2));
        processEvents();
    }
    EXPECT_EQ(w->cmdgridTransactionsReport->text(), "Rapport HTML");
    // A team code that would name another folder is made safe in the file's name.
    Session().CurrentTeam = QStringLiteral("../ACME");
    press(w->cmdgridTransactionsReport);
    const QStringList written =
        QDir(programFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written.first().endsWith("En Circulation'En ordre descendant de 'Montant du "
                                         "Cheque'.htm"))
        << written.first().toStdString();
    EXPECT_FALSE(QDir(programFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    QFile report(QDir(programFolder()).filePath(written.first()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(report.readAll());
    EXPECT_LT(html.indexOf("3.00"), html.indexOf("1.00"));
    EXPECT_TRUE(html.contains(QString::fromUtf8(">2 chèques<")));
    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(host->FindChildWindow("SavoirForm"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8("Liste des chèques 'En Circulation'"));

    // The list to issue reports its own count, not the last other list's.
    Session().CurrentTeam = QStringLiteral("ACME");
    add({"C3", "", "À Émettre", 700});
    w->ComboListType->setCurrentIndex(0);
    processEvents();
    press(w->cmdgridTransactionsReport);
    const QStringList both =
        QDir(programFolder()).entryList({QStringLiteral("ACME - *.htm")}, QDir::Files);
    ASSERT_EQ(both.size(), 1);
    QFile issued(QDir(programFolder()).filePath(both.first()));
    ASSERT_TRUE(issued.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(issued.readAll()).contains(QString::fromUtf8(">1 chèques<")));
}

// From the supplier to the register: two cheques written as a person writes them, printed to a
// PDF file, one form named spoiled and printed again, the other cancelled.
TEST_F(ChequePrintWindow, APersonWritesTwoChequesPrintsThemReprintsASpoiledOneAndCancelsTheOther)
{
    core::LayOutProgramFolder();
    addAccount("5100", "Fournitures", "Dépense", "", "");
    addContact("Fournisseur", "0045", "Bureau O'Neil", "Rita");
    FormCheques* w = open();
    ASSERT_TRUE(w);
    const auto key = [](QWidget* box, Qt::Key k) {
        box->setFocus();
        QTest::keyClick(box, k);
        processEvents();
    };
    // A supplier found by part of its name, the amount, and two dated lines with both taxes.
    const auto write = [&](const char* part, const char* shownName) {
        // From the register, where the window returns after a save.
        w->CmdChercher->click();
        processEvents();
        press(w->CmdNewDuplicate);
        type(w->TxtFindBeneficiaire, QString::fromUtf8(part));
        key(w->TxtFindBeneficiaire, Qt::Key_Return);
        EXPECT_EQ(w->LblContactName->text(), QString::fromUtf8(shownName));
        type(w->txtInvoice_Total, "115.47");
        key(w->txtInvoice_Total, Qt::Key_Tab);
        accounting::FrameTrxDetail* lines = w->FrameTrxDetail_;
        for (const char* typed : {"0315 60", "040229 40"}) {
            const QStringList dateAndAmount = QString::fromLatin1(typed).split(' ');
            type(lines->TxtInvoice_Date, dateAndAmount[0]);
            key(lines->TxtInvoice_Date, Qt::Key_Return);
            type(lines->txtFindGL, "51");
            key(lines->txtFindGL, Qt::Key_Return);
            type(lines->txtNoTaxAmount, dateAndAmount[1]);
            press(lines->CmdAddDetailLine);
        }
        EXPECT_EQ(w->LblStatut->text(), " ToBeIssued");
        press(w->cmdSave);
        EXPECT_TRUE(messages.empty()) << texts().join("|").toStdString();
        return w->TxtTransaction_Number->text();
    };
    const QString paper = write("inc", " Papier inc");
    const QString office = write("neil", " Rita Bureau O'Neil");
    ASSERT_NE(paper, office);
    EXPECT_EQ(header(office, "Invoice_Total").toDouble(), 115.47);

    // Both printed, in the list's order; the first form spoiled.
    press(w->CmdChercher);
    w->ComboListType->setCurrentIndex(0);
    processEvents();
    ASSERT_EQ(w->gridTransactions->model()->rowCount(), 2);
    EXPECT_EQ(w->txtNextCheckNumber->text(), "0001");
    answers.assign({MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::No,
                    MsgAnswer::Yes});
    nameSpoiled("0001", "0001");
    press(w->CmdPrintAll);
    EXPECT_EQ(messages[1].text, "Do you have enough forms to print all the checks?");
    EXPECT_EQ(w->txtLastCheckNumber->text(), "9999");
    EXPECT_EQ(header(paper, "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(header(office, "Trx_Number"), "0002");
    EXPECT_EQ(header(office, "ContactName"), "Rita Bureau O'Neil");

    // The spoiled one again, under the next form.
    messages.clear();
    EXPECT_EQ(w->txtNextCheckNumber->text(), "0003");
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Ok, MsgAnswer::Yes});
    press(w->CmdPrintAll);
    EXPECT_EQ(header(paper, "Trx_Number"), "0003");
    ASSERT_EQ(pdfFiles().size(), 2);
    EXPECT_EQ(pdfPages(pdfFiles()[0]) + pdfPages(pdfFiles()[1]), 3);

    // The other one cancelled from its own screen, opened by a click in the register.
    w->ComboListType->setCurrentIndex(1);
    processEvents();
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0002", "0003"}));
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0002"));
    ASSERT_EQ(w->TxtTransaction_Number->text(), office);
    EXPECT_EQ(w->LblStatut->text(), " NotCashed");
    messages.clear();
    answers.assign({MsgAnswer::Yes});
    press(w->CmdCancelCheck);
    EXPECT_EQ(header(office, "Status"), QString::fromUtf8("Annulé"));

    // In the register: the reprinted cheque outstanding, the cancelled one found by its number.
    press(w->CmdChercher);
    w->ComboListType->setCurrentIndex(1);
    processEvents();
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0003"}));
    messages.clear();
    answers.assign({MsgAnswer::Yes});
    type(w->txtFindCheckNumber, "0002");
    key(w->txtFindCheckNumber, Qt::Key_Return);
    EXPECT_EQ(w->TxtTransaction_Number->text(), office);
    EXPECT_EQ(w->LblStatut->text(), " Cancelled");
}

// A cheque whose save lost every answer is settled before the print run numbers and prints the
// list: while the service is still out of reach nothing is run, and once it answers the cheque
// stands once, with its two lines.
TEST_F(ChequePrintWindow, ThePrintRunAfterALostSaveSettlesItFirst)
{
    core::LayOutProgramFolder();
    addAccount("5100", "Fournitures", "Dépense", "", "");
    addContact("Fournisseur", "0045", "Bureau O'Neil", "Rita");
    FormCheques* w = open();
    ASSERT_TRUE(w);
    const auto key = [](QWidget* box, Qt::Key k) {
        box->setFocus();
        QTest::keyClick(box, k);
        processEvents();
    };
    w->CmdChercher->click();
    processEvents();
    press(w->CmdNewDuplicate);
    type(w->TxtFindBeneficiaire, QStringLiteral("neil"));
    key(w->TxtFindBeneficiaire, Qt::Key_Return);
    type(w->txtInvoice_Total, "115.47");
    key(w->txtInvoice_Total, Qt::Key_Tab);
    accounting::FrameTrxDetail* lines = w->FrameTrxDetail_;
    for (const char* typed : {"0315 60", "040229 40"}) {
        const QStringList dateAndAmount = QString::fromLatin1(typed).split(' ');
        type(lines->TxtInvoice_Date, dateAndAmount[0]);
        key(lines->TxtInvoice_Date, Qt::Key_Return);
        type(lines->txtFindGL, "51");
        key(lines->txtFindGL, Qt::Key_Return);
        type(lines->txtNoTaxAmount, dateAndAmount[1]);
        press(lines->CmdAddDetailLine);
    }
    auto real = core::Session().dataServer;
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(real);
    core::Session().dataServer = losing;
    losing->lose = core::Session().MaxRetries;
    messages.clear();
    press(w->cmdSave);
    EXPECT_TRUE(texts().join("|").contains("The save may have been stored; press again"))
        << texts().join("|").toStdString();
    const QString number = w->TxtTransaction_Number->text();
    const auto rows = [&] {
        return db->probe().count("TrxDetail", "Transaction_Number = ?", {number});
    };
    EXPECT_EQ(rows(), 2);
    // The search asks about the cheque whose save is not known: not now, the run settles it.
    answers.assign({MsgAnswer::No});
    press(w->CmdChercher);
    w->ComboListType->setCurrentIndex(0);
    processEvents();

    // The service down while the person starts the run: nothing is numbered or printed.
    losing->down = core::Session().MaxRetries;
    messages.clear();
    press(w->CmdPrintAll);
    EXPECT_TRUE(texts().join("|").contains("Whether the earlier save was stored is still not "
                                           "known; nothing new was sent."))
        << texts().join("|").toStdString();
    EXPECT_FALSE(texts().join("|").contains("enough forms"));
    EXPECT_TRUE(pdfFiles().isEmpty());
    EXPECT_EQ(losing->down, 0);

    // Back: the save is settled as stored, and the run goes on from there (stopped at its
    // first question here).
    messages.clear();
    answers.assign({MsgAnswer::No, MsgAnswer::No, MsgAnswer::No});
    press(w->CmdPrintAll);
    core::Session().dataServer = real;
    EXPECT_FALSE(texts().join("|").contains("still not known"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(db->probe().count("Transactions", "Transaction_Number = ?", {number}), 1);
}

} // namespace
