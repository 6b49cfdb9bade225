// The cheque window's print run offscreen on a real engine, as a person runs it: the cheques to
// issue printed from the shipped template into a PDF file, a spoiled form named in its dialog
// and printed again from a selection; the run's stops on the window; the register's report.
#include "accounting/check_error_form.h"
#include "accounting/tests/cheque_window_fixture.h"
#include "core/ui/recordset_model.h"
#include "core/values/program_folder_layout.h"
#include "core/values/session_state.h"
#include "shared_windows/savoir_form.h"

#include <QCheckBox>
#include <QDir>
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
    // A timer still waiting for a dialog that never showed is destroyed first, so it cannot fire
    // while the base fixture takes the window down.
    void TearDown() override
    {
        timers_.reset();
        ChequeWindowFixture::TearDown();
    }
    // Cheques to issue C1 to Cn, 10.00 more each.
    void toIssue(int n)
    {
        for (int i = 1; i <= n; ++i) {
            // The number has to be a named variable, because the cheque keeps only a pointer to
            // its text while add() runs. One digit after the nine zeros gives the eleven
            // characters the tests look up, so n should stay below 10.
            const QByteArray tn = "C000000000" + QByteArray::number(i);
            add({tn.data(), "", "À Émettre", 1000 * i, "", "1000", "", "ACME", "Fournisseur", ""});
        }
    }
    // Index 0 is the list of cheques to issue. A window that failed to open comes back as null,
    // which callers check before using it.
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
        // Cells show the amount with a trailing space, and the whole cell must match, so "20.00"
        // does not find "120.00 ". A missing amount gives -1.
        return int(shown(w->gridTransactions, "Check Amount").indexOf(amount + QLatin1Char(' ')));
    }
    // Names the range in the spoiled-numbers dialog as soon as it shows.
    void nameSpoiled(const QString& first, const QString& last)
    {
        // The press that starts the run does not return while the dialog is open, so the dialog
        // must be answered from inside its own event loop. Call this before the press; the timer
        // then looks for the dialog every 10 ms.
        auto* timer = new QTimer(timers_.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, first, last] {
            auto* dialog = qobject_cast<CheckErrorForm*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before the fields are filled, so that no later tick types into the dialog
            // again while the click is being handled. The deletion is deferred because the timer's
            // own handler is still running.
            timer->stop();
            timer->deleteLater();
            type(dialog->TxtCheckNo[1], first);
            type(dialog->TxtCheckNo[2], last);
            QTest::mouseClick(dialog->CmdCheckCancel, Qt::LeftButton);
        });
        timer->start();
    }
    QStringList pdfFiles() const
    {
        return QDir(programFolder()).entryList({QStringLiteral("Cheques *.pdf")}, QDir::Files);
    }
    int pdfPages(const QString& name) const
    {
        QFile pdf(QDir(programFolder()).filePath(name));
        // An unreadable file gives -1, which cannot be mistaken for a document without pages.
        if (!pdf.open(QIODevice::ReadOnly))
            return -1;
        // Pages are counted by their object type in the raw bytes; the pattern leaves out "/Type
        // /Pages", the node that groups them. Latin-1 maps each byte to one character, so binary
        // content does no harm.
        return int(QString::fromLatin1(pdf.readAll())
                       .count(QRegularExpression(QStringLiteral("/Type /Page\\b(?!s)"))));
    }

private:
    std::unique_ptr<QObject> timers_ = std::make_unique<QObject>();
};

TEST_F(ChequePrintWindow, APersonPrintsTheListNamesASpoiledFormAndPrintsItAgain)
{
    // Places the template the run needs; the test of the run's stops skips this call and meets the
    // missing-file message.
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
    // The first run's messages are dropped so that the exact list below holds only the second run.
    messages.clear();

    type(w->txtNextCheckNumber, "A-099");
    type(w->txtLastCheckNumber, "A-101");
    // The replies are used in the order of the questions: no list, forms installed, not all
    // printed correctly, and yes to recording the spoiled number.
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::No, MsgAnswer::Yes});
    nameSpoiled("A-100", "A-100");
    press(w->CmdPrintAll);
    // The prompt counts five cheques from A-099 and so names A-103, although the last number typed
    // is A-101 and the run ends there.
    EXPECT_EQ(texts(),
              (QStringList{"Do you want to view a LIST of the PAYMENTS that you are going to make?",
                           "Please install checks number A-099 to A-103 in your printer.",
                           "Did all checks print correctly?",
                           "Do you reakky want to memorise that checks number A-100 to A-100 have "
                           "been destroyed?"}));
    // Three forms: the loop stopped at the last one; the spoiled one is to issue again.
    EXPECT_EQ(column("C0000000001", "Trx_Number"), "A-099");
    // The second cheque was printed on the spoiled form A-100. It loses that number and can be
    // issued again, while the number itself lives on in a 'Destroyed' row.
    EXPECT_EQ(column("C0000000002", "Status"), QString::fromUtf8("À Émettre"));
    EXPECT_EQ(column("C0000000002", "Trx_Number"), "");
    EXPECT_EQ(column("C0000000003", "Trx_Number"), "A-101");
    EXPECT_EQ(db->probe().count("Transactions", "Status = 'Destroyed' AND Trx_Number = 'A-100'"),
              1);
    ASSERT_EQ(pdfFiles().size(), 1);
    // The spoiled form was printed too, so it counts among the three pages.
    EXPECT_EQ(pdfPages(pdfFiles().first()), 3);
    // The list searched again, the mode and the totals as the run leaves them.
    EXPECT_EQ(shown(w->gridTransactions, "Check Amount"),
              QStringList({"20.00 ", "40.00 ", "50.00 "}));
    // The next number has moved past the last one, so the range is used up; the test raises the
    // last number before printing again.
    EXPECT_EQ(w->txtNextCheckNumber->text(), "A-102");
    EXPECT_EQ(w->txtLastCheckNumber->text(), "A-101");
    EXPECT_FALSE(w->LblDue->isVisibleTo(w));
    EXPECT_TRUE(w->gridTransactions->selectionModel()->selectedRows().isEmpty());

    // The spoiled cheque again, alone, from a selection.
    messages.clear();
    type(w->txtLastCheckNumber, "A-999");
    press(w->CheckMultiplePrint);
    EXPECT_EQ(w->CmdPrintAll->text(), "&Print my selections");
    // The row is found by its amount because the list was searched again and positions have
    // changed.
    clickRow(w->gridTransactions, rowOfAmount(w, "20.00"));
    // This time all forms are reported as correct, so no spoiled-numbers dialog follows and no
    // timer is armed.
    answers.assign({MsgAnswer::No, MsgAnswer::Ok, MsgAnswer::Yes});
    press(w->CmdPrintAll);
    ASSERT_GE(messages.size(), 2u) << texts().join("|").toStdString();
    EXPECT_EQ(messages[1].text, "Please install checks number A-102 in your printer.")
        << texts().join("|").toStdString();
    EXPECT_EQ(column("C0000000002", "Status"), "En Circulation");
    EXPECT_EQ(column("C0000000002", "Trx_Number"), "A-102");
    // Still to issue although its number would fit the range: only the selected cheque was
    // printed.
    EXPECT_EQ(column("C0000000004", "Status"), QString::fromUtf8("À Émettre"));
    // Each run's pages in a file of their own.
    EXPECT_EQ(pdfFiles().size(), 2);
    // The end of the run also leaves selection mode: the box is cleared, the button has its first
    // caption again and the grid takes one row at a time.
    EXPECT_FALSE(w->CheckMultiplePrint->isChecked());
    EXPECT_EQ(w->CmdPrintAll->text(), "&Print all Checks");
    EXPECT_EQ(w->gridTransactions->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(shown(w->gridTransactions, "Check Amount"), QStringList({"40.00 ", "50.00 "}));
}

// Each case blocks the run at a different point, and after each one the cheque must still be to
// issue with no PDF written. One cheque therefore serves all the cases.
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
        // Empty when the case requires some message but does not check its wording.
        QString message;
        // Early stops leave the selection box ticked. The template case runs without selection
        // mode, so its box is expected clear in any event.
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
        // rights() lacks the cheque right that chequeRights() adds, which is the only difference
        // for the case without it.
        logIn(c.mayPrint ? chequeRights() : rights(), c.user);
        FormCheques* w = openToIssue();
        ASSERT_TRUE(w);
        type(w->txtNextCheckNumber, "0001");
        if (c.selectionMode)
            press(w->CheckMultiplePrint);
        messages.clear();
        answers.assign(c.replies);
        press(w->CmdPrintAll);
        // Even the case without a stated text must tell the user something; this also allows
        // back() below.
        ASSERT_FALSE(messages.empty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.back().text, c.message);
        }
        EXPECT_EQ(w->CheckMultiplePrint->isChecked(), c.selectionMode && c.modeKept);
        EXPECT_EQ(column("C0000000001", "Status"), QString::fromUtf8("À Émettre"));
        EXPECT_TRUE(pdfFiles().isEmpty());
        // The window is closed so that the next case starts from a new one opened under its own
        // login.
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
    // Two clicks on the same heading leave the amounts in descending order, which both the file's
    // name and the rows must reflect.
    for (int i = 0; i < 2; ++i) {
        // The header takes mouse events on its viewport, so the point is measured there: 5 pixels
        // into the amount column, at half height.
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
    // The file name carries the list's status, the sort direction and the heading, with the
    // heading's accent dropped: "Chèque" becomes "Cheque".
    EXPECT_TRUE(written.first().endsWith("En Circulation'En ordre descendant de 'Montant du "
                                         "Cheque'.htm"))
        << written.first().toStdString();
    EXPECT_FALSE(QDir(programFolder()).entryList({QStringLiteral("*.htm")}, QDir::Files).isEmpty());
    QFile report(QDir(programFolder()).filePath(written.first()));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(report.readAll());
    // Descending order puts the 300-cent cheque before the 100-cent one.
    EXPECT_LT(html.indexOf("3.00"), html.indexOf("1.00"));
    EXPECT_TRUE(html.contains(QString::fromUtf8(">2 chèques<")));
    auto* viewer = qobject_cast<shared_windows::SavoirForm*>(host->FindChildWindow("SavoirForm"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QString::fromUtf8("Liste des chèques 'En Circulation'"));

    // The list to issue reports its own count, not the last other list's.
    Session().CurrentTeam = QStringLiteral("ACME");
    // The row is added while the window is open; changing the list type afterwards makes the
    // window search again and find it.
    add({"C3", "", "À Émettre", 700});
    w->ComboListType->setCurrentIndex(0);
    processEvents();
    press(w->cmdgridTransactionsReport);
    // Only the second report begins with the plain team code, so one match is expected although
    // the first report is still in the folder.
    const QStringList both =
        QDir(programFolder()).entryList({QStringLiteral("ACME - *.htm")}, QDir::Files);
    ASSERT_EQ(both.size(), 1);
    QFile issued(QDir(programFolder()).filePath(both.first()));
    ASSERT_TRUE(issued.open(QIODevice::ReadOnly));
    // One cheque is to issue; the two in circulation must not be counted.
    EXPECT_TRUE(QString::fromUtf8(issued.readAll()).contains(QString::fromUtf8(">1 chèques<")));
}

} // namespace
