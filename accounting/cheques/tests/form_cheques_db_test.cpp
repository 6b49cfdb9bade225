// The cheque window offscreen on a real engine, as a person uses it: the outstanding list, a
// cheque cashed by a click and two cancelled as a selection, then found again in the month's
// cashed and cancelled lists; the panel's options per list, the date guards, the read-only
// user, a second user's change, the find by number and the bank accounts.
#include "accounting/cheques/form_cheques.h"
#include "accounting/cheques/tests/cheque_window_fixture.h"
#include "core/testing/forwarding_data_server.h"
#include "core/ui/recordset_model.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::FormCheques;
using core::Session;
using quorvane::testing::Cheque;

namespace
{

// An engine that refuses every change, as one whose table is locked would.
class ChangesRefused : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    // Swaps each statement for one naming an unknown column, so the engine itself raises the error
    // and the window meets a genuine failure. Reads are not overridden and still reach the wrapped
    // server.
    int ExecuteBatch(const core::SessionState& s, const core::SqlBatch& b, int& ms,
                     const QString& c, QString& debug) override
    {
        core::SqlBatch spoiled;
        for (int i = 0; i < b.size(); ++i)
            spoiled << core::SqlStatement("UPDATE Transactions SET NoSuchColumn = 1");
        return ForwardingDataServer::ExecuteBatch(s, spoiled, ms, c, debug);
    }
};

// An engine that refuses the read of the cheque numbers.
class NumbersRefused : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    std::optional<core::Recordset> ReturnRs(const QString& sql, int& ms, const QString& c,
                                            QString& debug) override
    {
        // Only a query holding this exact condition is spoiled; any other read passes unchanged,
        // so the lists still load.
        QString spoiled = sql;
        spoiled.replace(QStringLiteral("Trx_Number IS NOT NULL"),
                        QStringLiteral("NoSuchColumn IS NOT NULL"));
        return ForwardingDataServer::ReturnRs(spoiled, ms, c, debug);
    }
};

// Read once when the program starts, so the dates below agree with each other within a run. They
// are initialised in the order written, each from those above it.
const QDate kToday = QDate::currentDate();
// First of this month, plus a month, less a day, which suits any month length: from 1 February
// 2024 to 1 March, then back to 29 February.
const QDate kMonthEnd = QDate(kToday.year(), kToday.month(), 1).addMonths(1).addDays(-1);
// Kept as byte arrays that live as long as the program, because the tests hand their data()
// pointers on as plain C strings.
const QByteArray kFirst = QDate(kToday.year(), kToday.month(), 1).toString(Qt::ISODate).toUtf8();
// Three days past the month's end, so later than the date the window proposes: for 31 May it is 3
// June.
const QByteArray kAfter = kMonthEnd.addDays(3).toString(Qt::ISODate).toUtf8();

class ChequeWindow : public quorvane::testing::ChequeWindowFixture
{
protected:
    // An outstanding cheque of this month, printed and dated on its first day.
    void outstanding(const char* tn, const char* number, int cents, const char* printed = nullptr,
                     const char* dated = nullptr)
    {
        // A null printed or dated stands for the first of the month, whereas an empty string is
        // passed on as it is and means no date.
        add({tn, number, "En Circulation", cents, "", "1000", printed ? printed : kFirst.data(),
             "ACME", "Fournisseur", dated ? dated : kFirst.data()});
    }

    // The search again, as the filters and the return from a cheque press it.
    static void CmdChercherAgain(FormCheques* w)
    {
        // click() fires the command directly, without press()'s checks that the button is visible
        // and enabled.
        w->CmdChercher->click();
        processEvents();
    }
};

// One long sitting: each step starts from the list, option and mode the previous one left, so the
// order of the steps matters.
TEST_F(ChequeWindow, APersonCashesOneChequeCancelsTwoAndFindsThemInTheMonthsLists)
{
    outstanding("C1", "0101", 12345);
    // The -1 stores no amount, which gives the blank cell and the count of three below.
    outstanding("C2", "0102", -1);
    outstanding("C3", "0103", 5000);
    outstanding("C4", "0104", 700);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "List of Checks that are 'NotCashed'");
    EXPECT_EQ(w->ComboListType->currentText(), " NotCashed");
    // The date list opens on the end of the current month, the date that a cashing or cancelling
    // writes unless the person picks another.
    EXPECT_EQ(w->ListDates->currentText(), kMonthEnd.toString(Qt::ISODate) + "  " +
                                               QLocale(QLocale::English).monthName(kToday.month()));
    // The month list opens on its last entry but one. The End key further down therefore changes
    // the choice, to the entry that holds cheques cashed at this month's end.
    EXPECT_EQ(w->ComboMois->currentIndex(), w->ComboMois->count() - 2);
    EXPECT_EQ(w->ComboMois->itemText(0), "1990-01  January");
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"),
              QStringList({"0101", "0102", "0103", "0104"}));
    // "#0.00 ;\ ;\ ": the null amount blank.
    EXPECT_EQ(shown(w->gridTransactions, "Check Amount"),
              QStringList({"123.45 ", "", "50.00 ", "7.00 "}));
    EXPECT_EQ(shown(w->gridTransactions, "Contact Number"), QStringList(4, "0044"));
    // The totals count the amounts: the cheque without one is listed, not counted.
    EXPECT_EQ(w->lblEnCirculation->text(), "Total - 3 checks");
    // The amounts shown add up to 180.45, yet the total reads 0.00: on this list it is not the sum
    // of the Check Amount column.
    EXPECT_EQ(w->lblTotalEnCirculation->text(), "0.00");
    EXPECT_TRUE(w->OptionVisionner->isChecked());
    // isVisibleTo asks whether the control would show if the window did, so the answer does not
    // depend on a real display.
    EXPECT_FALSE(w->ListDates->isVisibleTo(w));
    EXPECT_FALSE(w->CmdPrintAll->isVisibleTo(w));
    EXPECT_FALSE(w->ComboBanqueCopy->isVisibleTo(w));

    press(w->OptionEncaisser);
    EXPECT_TRUE(w->ListDates->isVisibleTo(w));
    choose(w->ListDates, Qt::Key_End);
    // Outside the multiple mode one click writes at once. The list is then read again, so the
    // cashed cheque is gone from it.
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0101"));
    // The stored status is the French word even though the window runs in English; only the
    // display is translated.
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("Encaissé"));
    EXPECT_EQ(column("C1", "Trx_Cashed_Date"), kMonthEnd.toString(Qt::ISODate));
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102", "0103", "0104"}));
    // The option survives the re-read, so a person can go on cashing cheque after cheque.
    EXPECT_TRUE(w->OptionEncaisser->isChecked());

    // Chosen before the mode is entered, because the mode keeps a cancel choice and would
    // otherwise select cashing.
    press(w->OptionAnnuler);
    press(w->CheckMultipleMode);
    EXPECT_TRUE(w->OptionAnnuler->isChecked());
    EXPECT_EQ(w->CmdAdvanced->text(), "Cancel my selections");
    EXPECT_FALSE(w->txtFindCheckNumber->isVisibleTo(w));
    // Clicks in this mode select; nothing is written until the button is pressed.
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0102"));
    // Control adds this row to the selection; a plain click would replace 0102 with 0103.
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0103"), Qt::ControlModifier);
    EXPECT_EQ(column("C2", "Status"), "En Circulation");
    EXPECT_EQ(w->gridTransactions->selectionModel()->selectedRows().size(), 2);
    press(w->CmdAdvanced);
    EXPECT_TRUE(messages.empty()) << messages.back().text.toStdString();
    for (const char* tn : {"C2", "C3"}) {
        EXPECT_EQ(column(tn, "Status"), QString::fromUtf8("Annulé")) << tn;
        // A cancelled cheque keeps its date in the same column as a cashed one; Status alone tells
        // the two apart.
        EXPECT_EQ(column(tn, "Trx_Cashed_Date"), kMonthEnd.toString(Qt::ISODate)) << tn;
        EXPECT_EQ(column(tn, "LastUpdatedBy"), "BOSS") << tn;
    }
    EXPECT_EQ(column("C4", "Status"), "En Circulation");
    // A run that succeeds leaves the multiple mode by itself and hides its button.
    EXPECT_FALSE(w->CheckMultipleMode->isChecked());
    EXPECT_FALSE(w->CmdAdvanced->isVisibleTo(w));
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0104"}));

    choose(w->ComboListType, Qt::Key_Down);
    EXPECT_EQ(w->ComboListType->currentText(), " Cashed");
    // Picks the month before reading the rows: the cheque was cashed at this month's end and is
    // listed under the last entry.
    choose(w->ComboMois, Qt::Key_End);
    EXPECT_EQ(w->windowTitle(),
              "List of Checks that were Cashed during the month of " + w->ComboMois->currentText());
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0101"}));
    EXPECT_EQ(shown(w->gridTransactions, "Date Cashed"),
              QStringList({kMonthEnd.toString(Qt::ISODate)}));
    // The cashed list does total the cheque's amount, unlike the outstanding list above, which
    // read 0.00 with the same cheque in it.
    EXPECT_EQ(w->lblTotalEnCirculation->text(), "123.45");
    EXPECT_EQ(w->lblEnCirculation->text(), "Total - 1 checks");
    // The month is not chosen again: the cancelled list uses the one picked for the cashed list.
    choose(w->ComboListType, Qt::Key_Down);
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102", "0103"}));
    EXPECT_EQ(shown(w->gridTransactions, "Date Canccelled"),
              QStringList(2, kMonthEnd.toString(Qt::ISODate)));
}

// Two cheques of one order, neither naming an invoice: the one clicked in the list is shown.
TEST_F(ChequeWindow, AClickedChequeOfAnOrderIsTheOneShown)
{
    // Both rows share one Transaction_Number, so only the cheque number tells them apart.
    outstanding("PP-000040", "0101", 12000);
    outstanding("PP-000040", "0102", 3000);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->OptionVisionner->isChecked());
    // The second cheque goes first: a window that looked up the order alone and took its first row
    // would show 0101 and fail at once.
    for (const char* number : {"0102", "0101"}) {
        SCOPED_TRACE(number);
        const int row = rowOf(w->gridTransactions, QString::fromLatin1(number));
        // Stops here when the number is not listed, since clickRow needs an existing row.
        ASSERT_GE(row, 0);
        clickRow(w->gridTransactions, row);
        EXPECT_EQ(w->TxtTrx_Number->text(), QString::fromLatin1(number));
        // Returns from the document to the list, where the next pass has its click to make.
        w->CmdChercher->click();
        processEvents();
    }
}

TEST_F(ChequeWindow, TheOptionsFollowTheListAndTheMultipleMode)
{
    outstanding("C1", "0101", 100);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // Each case is one list with the state expected after its search, within the multiple mode and
    // after leaving it. The member pointer lets the table name a radio button that is looked up on
    // the open window.
    struct Case {
        const char* name;
        int listIndex;
        bool preferCancel;
        // After the search: cash, cancel, put back enabled.
        bool cash, cancel, putBack;
        // In multiple mode: the option selected, and cancel enabled after leaving it.
        QRadioButton* FormCheques::*selected;
        bool cancelAfter;
    } cases[] = {
        {"outstanding", 1, false, true, true, false, &FormCheques::OptionEncaisser, true},
        {"outstanding, cancel kept", 1, true, true, true, false, &FormCheques::OptionAnnuler, true},
        {"cashed", 2, false, false, true, true, &FormCheques::OptionCirculer, true},
        // Leaving the mode offers cancel on the cancelled list too.
        {"cancelled", 3, false, false, false, true, &FormCheques::OptionCirculer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting a combo box to the index it already has signals no change and would start no
        // search. The detour makes sure it changes: list 1 is reached by way of 0, the others by
        // way of 1.
        w->ComboListType->setCurrentIndex(c.listIndex == 1 ? 0 : 1);
        w->ComboListType->setCurrentIndex(c.listIndex);
        processEvents();
        // Every search falls back to the viewing option, so no case inherits the choice of the one
        // before.
        EXPECT_TRUE(w->OptionVisionner->isChecked());
        EXPECT_TRUE(w->FrameClic->isVisibleTo(w));
        EXPECT_EQ(w->OptionEncaisser->isEnabled(), c.cash);
        EXPECT_EQ(w->OptionAnnuler->isEnabled(), c.cancel);
        EXPECT_EQ(w->OptionCirculer->isEnabled(), c.putBack);
        // With cancel pressed first the mode keeps it; without it the outstanding list selects
        // cashing. The other two lists select putting back.
        if (c.preferCancel)
            press(w->OptionAnnuler);
        press(w->CheckMultipleMode);
        EXPECT_TRUE((w->*c.selected)->isChecked());
        EXPECT_FALSE(w->OptionVisionner->isEnabled());
        EXPECT_TRUE(w->CmdAdvanced->isVisibleTo(w));
        EXPECT_EQ(w->gridTransactions->selectionMode(), QAbstractItemView::ExtendedSelection);
        // The mode switches cancel off on these lists. For the cashed one it goes from enabled to
        // disabled and back to enabled; for the cancelled one from disabled to disabled to
        // enabled.
        if (c.listIndex > 1) {
            EXPECT_FALSE(w->OptionAnnuler->isEnabled());
            EXPECT_EQ(w->CmdAdvanced->text(), "Reset to 'NotCashed'");
        }
        press(w->CheckMultipleMode);
        // Leaving the mode keeps the option it had selected and does not return to viewing.
        EXPECT_TRUE((w->*c.selected)->isChecked());
        EXPECT_TRUE(w->OptionVisionner->isEnabled());
        EXPECT_EQ(w->OptionAnnuler->isEnabled(), c.cancelAfter);
        EXPECT_FALSE(w->CmdAdvanced->isVisibleTo(w));
        EXPECT_TRUE(w->txtFindCheckNumber->isVisibleTo(w));
    }
    // The list to issue: no panel, the print run's controls and the next number.
    w->ComboListType->setCurrentIndex(0);
    processEvents();
    EXPECT_FALSE(w->FrameClic->isVisibleTo(w));
    EXPECT_FALSE(w->txtFindCheckNumber->isVisibleTo(w));
    EXPECT_TRUE(w->CmdPrintAll->isVisibleTo(w));
    // The one cheque stored has 0101, so 0102 is proposed, with its leading zero kept.
    EXPECT_EQ(w->txtNextCheckNumber->text(), "0102");
    EXPECT_EQ(w->LblDue->text(), "Total - 0 checks");
    EXPECT_EQ(w->LblTotalDue->text(), "0.00");
    // With no cheque due, the print command ends in a message.
    press(w->CmdPrintAll);
    EXPECT_EQ(messages.back().text, "There are no checks to print.");
}

TEST_F(ChequeWindow, AClickIsGuardedByThePrintAndChequeDates)
{
    outstanding("C1", "0101", 100, kAfter.data(), kFirst.data()); // printed after the month end
    outstanding("C2", "0102", 200, kFirst.data(), kAfter.data()); // dated after it
    outstanding("C3", "0103", 300, "", "");                       // no dates at all
    FormCheques* w = open();
    ASSERT_TRUE(w);
    const QString end = kMonthEnd.toString(Qt::ISODate);

    // No date is picked in this test, so each click is judged against the month's end that the
    // window proposes.
    press(w->OptionEncaisser);
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0101"));
    // A print date after the cashing date is a plain refusal: one warning, no question, nothing
    // written.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back().text,
              "Ce chèque a été imprimé le " + QString::fromUtf8(kAfter) +
                  ". Un chèque ne peut pas être encaissé avant d'avoir été imprimé. Veuillez "
                  "corriger cette erreur puis essayez à nouveau.");
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Warning);
    EXPECT_EQ(column("C1", "Status"), "En Circulation");

    // A cheque dated later is only questioned. The queued No answers the first click; the second
    // click has no queued answer and goes through.
    answers.push_back(core::MsgAnswer::No);
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0102"));
    EXPECT_EQ(messages.back().text,
              "Ce chèque est daté du " + QString::fromUtf8(kAfter) +
                  ". Sauf erreur de la banque, la date d'encaisse du chèque ne peut pas précéder "
                  "cette date. Voulez-vous vraiment encaisser ce chèque en date du " +
                  end + ".");
    EXPECT_EQ(column("C2", "Status"), "En Circulation");
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0102"));
    EXPECT_EQ(column("C2", "Status"), QString::fromUtf8("Encaissé"));

    press(w->OptionAnnuler);
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0101"));
    // Cancelling checks the print date as cashing does, with its own wording.
    EXPECT_TRUE(messages.back().text.contains("ne peut pas être annulé avant"));
    EXPECT_EQ(column("C1", "Status"), "En Circulation");
    // The count is remembered so that both later checks can show that no further message came: for
    // the cheque without dates, and for the selection.
    const size_t before = messages.size();
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0103"));
    EXPECT_EQ(column("C3", "Status"), QString::fromUtf8("Annulé"));
    EXPECT_EQ(messages.size(), before);

    // A selection compares no date.
    press(w->OptionEncaisser);
    press(w->CheckMultipleMode);
    // The same cheque that was refused twice on a single click is cashed here without a message.
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0101"));
    press(w->CmdAdvanced);
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("Encaissé"));
    EXPECT_EQ(messages.size(), before);
}

// Sorting moves rows under the mouse, so what matters is that a click reaches the cheque displayed
// there and not the one first read into that place.
TEST_F(ChequeWindow, AHeadingClickSortsTheRowsAndActsOnNoCheque)
{
    outstanding("C1", "0101", 300);
    outstanding("C2", "0102", 100);
    outstanding("C3", "0103", 200);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->OptionEncaisser);
    QHeaderView* heading = w->gridTransactions->horizontalHeader();
    // The caption is asserted so that a change in the column order fails here and not in the
    // sorting checks.
    const int amount = 2;
    ASSERT_EQ(w->gridTransactions->model()->headerData(amount, Qt::Horizontal).toString(),
              "Check Amount");
    // The click goes to the heading's viewport, five pixels inside the section's left edge, and so
    // stays within that column whatever its width.
    const auto clickHeading = [&](int section) {
        QTest::mouseClick(
            heading->viewport(), Qt::LeftButton, {},
            QPoint(heading->sectionViewportPosition(section) + 5, heading->height() / 2));
        processEvents();
    };
    // The column the search sorted: a first click sorts it descending.
    clickHeading(0);
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0103", "0102", "0101"}));
    // Cashing is the active option during the heading click, so a click wrongly taken for a row
    // would have written this status.
    EXPECT_EQ(db->probe().count("Transactions", "Status = ?", {QString::fromUtf8("Encaissé")}), 0);
    // A click acts on the cheque shown in that row, and the re-read keeps the order.
    clickRow(w->gridTransactions, 0);
    // Row 0 shows 0103 after the descending sort; acting on the unsorted first row would have
    // cashed C1.
    EXPECT_EQ(column("C3", "Status"), QString::fromUtf8("Encaissé"));
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102", "0101"}));
    // Another column sorts ascending, by amount.
    clickHeading(amount);
    // By amount 0102 with 1.00 comes before 0101 with 3.00, which is also the order already shown.
    // The second click, which reverses it, is what proves that the amount is being sorted.
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102", "0101"}));
    clickHeading(amount);
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0101", "0102"}));
    EXPECT_EQ(column("C1", "Status"), "En Circulation");
}

TEST_F(ChequeWindow, PutBackKeepsTheAmountAndEmptiesTheDate)
{
    add({"C1", "0101", "Encaissé", 4200, kMonthEnd.toString(Qt::ISODate).toUtf8().data()});
    // Gives the row an issued amount for the put-back to keep; without it the check at the end
    // would have nothing to lose.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Transactions SET Trx_Amount = Invoice_Total WHERE ID > 0")));
    FormCheques* w = open();
    ASSERT_TRUE(w);
    choose(w->ComboListType, Qt::Key_Down);
    choose(w->ComboMois, Qt::Key_End);
    ASSERT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0101"}));
    EXPECT_EQ(w->lblTotalEnCirculation->text(), "42.00");
    // Putting back takes no date, so the date list is hidden.
    press(w->OptionCirculer);
    EXPECT_FALSE(w->ListDates->isVisibleTo(w));
    clickRow(w->gridTransactions, 0);
    EXPECT_EQ(column("C1", "Status"), "En Circulation");
    EXPECT_EQ(column("C1", "Trx_Cashed_Date"), "");
    // Compared as money, so the form in which the engine returns the number, 42 or 42.00, makes no
    // difference.
    EXPECT_EQ(core::Money::fromValue(db->probe().value(
                  QStringLiteral("SELECT Trx_Amount FROM Transactions WHERE ID > 0"))),
              core::Money::fromCents(4200));
    // The cheque is outstanding again, so the re-read cashed list is empty.
    EXPECT_EQ(w->gridTransactions->model()->rowCount(), 0);
}

TEST_F(ChequeWindow, TheReadOnlyUserChangesNothing)
{
    outstanding("C1", "0101", 100);
    // Logged in before the window is opened, so the window starts under this name.
    logIn(rights(), QStringLiteral("READONLY"));
    FormCheques* w = open();
    ASSERT_TRUE(w);
    press(w->OptionEncaisser);
    clickRow(w->gridTransactions, 0);
    // A single click is ignored without a word, while the button below explains itself.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(column("C1", "Status"), "En Circulation");
    press(w->CheckMultipleMode);
    clickRow(w->gridTransactions, 0);
    press(w->CmdAdvanced);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages.back().text.startsWith("Update cancelled."));
    // The refusal keeps the mode on, unlike a run that succeeded.
    EXPECT_TRUE(w->CheckMultipleMode->isChecked());
    EXPECT_EQ(column("C1", "Status"), "En Circulation");
}

TEST_F(ChequeWindow, AChequeAnotherUserChangedIsLeftAndTheUserTold)
{
    outstanding("C1", "0101", 100);
    outstanding("C2", "0102", 200);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // Written straight to the database after the window has read its list, which therefore still
    // shows 0101 as outstanding.
    ASSERT_TRUE(db->probe().exec(QString::fromUtf8("UPDATE Transactions SET Status = 'Annulé' "
                                                   "WHERE Transaction_Number = 'C1'")));
    press(w->OptionEncaisser);
    clickRow(w->gridTransactions, rowOf(w->gridTransactions, "0101"));
    ASSERT_EQ(messages.size(), 1u);
    // The update has to compare the stored status with the one the list was read with. A write by
    // cheque number alone would replace Annulé with Encaissé and report nothing.
    EXPECT_EQ(messages.back().text,
              "1 check(s) were not changed: another user changed their status meanwhile.");
    EXPECT_EQ(column("C1", "Status"), QString::fromUtf8("Annulé"));
    // The list shows what is stored.
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102"}));
    // No row selected: nothing written, nothing told, the mode left.
    press(w->CheckMultipleMode);
    // CmdAdvanced with an empty selection simply ends the mode, and the message count stays at the
    // one from before.
    press(w->CmdAdvanced);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(column("C2", "Status"), "En Circulation");
    EXPECT_FALSE(w->CheckMultipleMode->isChecked());
}

TEST_F(ChequeWindow, AChangeThatFailedIsToldAndTheListShowsWhatIsStored)
{
    outstanding("C1", "0101", 100);
    outstanding("C2", "0102", 200);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // Replaced only after the window is open, so the list was read normally. The wrapper holds the
    // former server and passes reads on to it.
    Session().dataServer = std::make_shared<ChangesRefused>(Session().dataServer);
    const QString failed =
        "This change could not be saved. The list shows the checks as they are stored.";
    press(w->OptionEncaisser);
    // The single click is tried first and the selection after it, since each must report its own
    // failure.
    clickRow(w->gridTransactions, 0);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, failed);
    press(w->CheckMultipleMode);
    clickRow(w->gridTransactions, 0);
    clickRow(w->gridTransactions, 1, Qt::ControlModifier);
    // Emptied so that the message found next can only come from the button.
    messages.clear();
    press(w->CmdAdvanced);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, failed);
    // Neither cheque of the failed selection may be changed, so a batch saved in part would show
    // here.
    for (const char* tn : {"C1", "C2"})
        EXPECT_EQ(column(tn, "Status"), "En Circulation") << tn;
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0101", "0102"}));
}

TEST_F(ChequeWindow, FindByNumberInTheListAndInTheWholeTable)
{
    outstanding("C1", "0101", 100);
    add({"C2", "0555", "Encaissé", 100, "2020-01-31"});
    add({"C3", "0666", "Destroyed", 0});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // texts holds one entry per expected message, in order. An empty first entry means that the
    // question is asked but its wording is not compared again.
    struct Case {
        const char* typed;
        std::optional<core::MsgAnswer> answer;
        QStringList texts;
    } cases[] = {
        {" 0101 ", std::nullopt, {}},
        {"0555",
         core::MsgAnswer::No,
         {"Ce numéro de chèque n'est pas ' NotCashed'. Voulez-vous faire une recherche complète "
          "dans la base de données et faire afficher le chèque no '0555' s'il existe?"}},
        {"0555", core::MsgAnswer::Yes, {""}},
        {"0666", core::MsgAnswer::Yes, {"", "Le chèque numéro '0666' a été détruit."}},
        {"X'1' OR '1'='1",
         core::MsgAnswer::Yes,
         {"", "Le chèque numéro 'X'1' OR '1'='1' n'existe pas dans la base de données."}},
        {"999999999999999999999999999999999999999999999999999999999999",
         core::MsgAnswer::Yes,
         {"", "Le chèque numéro '999999999999999999999999999999999999999999999999999999999999' "
              "n'existe pas dans la base de données."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        // An answer is queued only for a case that asks a question; a listed number asks none, and
        // a leftover answer would reach the next case.
        if (c.answer)
            answers.push_back(*c.answer);
        w->txtFindCheckNumber->setFocus();
        // The blanks around 0101 do not hinder the match. Quote marks and a very long run of
        // digits are looked up as plain text and end as not found.
        type(w->txtFindCheckNumber, QString::fromUtf8(c.typed));
        QTest::keyClick(w->txtFindCheckNumber, Qt::Key_Return);
        processEvents();
        // Asserted before messages is indexed by position below.
        ASSERT_EQ(messages.size(), size_t(c.texts.size()));
        for (int i = 1; i < c.texts.size(); ++i)
            EXPECT_EQ(messages[size_t(i)].text, c.texts[i]);
        if (!c.texts.isEmpty() && !c.texts[0].isEmpty()) {
            EXPECT_EQ(messages[0].text, c.texts[0]);
        }
        // A cheque found in the whole table opens in the document; the list command returns.
        if (w->FrameDetail->isVisibleTo(w)) {
            // Of these cases only 0555 answered with Yes opens a document. The destroyed 0666 is
            // found too, but is only reported.
            EXPECT_EQ(w->TxtTransaction_Number->text(), "C2");
            EXPECT_EQ(w->LblStatut->text(), " Cashed");
            w->CmdChercher->click();
            processEvents();
        }
    }
    // The last number typed stays in the box after the not-found message, ready to be corrected.
    EXPECT_EQ(w->txtFindCheckNumber->text(),
              "999999999999999999999999999999999999999999999999999999999999");
    // The number in the list only moves the current row there.
    messages.clear();
    type(w->txtFindCheckNumber, "0101");
    QTest::keyClick(w->txtFindCheckNumber, Qt::Key_Return);
    EXPECT_TRUE(messages.empty());
    // Rows count from 0, and 0101 is the one cheque of this list.
    EXPECT_EQ(w->gridTransactions->selectionModel()->selectedRows().value(0).row(), 0);
}

TEST_F(ChequeWindow, TwoBankAccountsFilterTheListAndTheNextNumber)
{
    // The second bank account is what brings up the account list; with a single one it stays
    // hidden.
    addAccount("1010", "Caisse", "Actif", "Banque", "");
    add({"C1", "0999", "En Circulation", 100, "", "1000"});
    // A destroyed cheque has still used its number: account 1000 must propose 1001, where the
    // outstanding cheque alone would give 1000 a second time.
    add({"C2", "1000", "Destroyed", 0, "", "1000"});
    add({"C3", "0042", "En Circulation", 100, "", "1010"});
    add({"C4", "", "À Émettre", 100, "", "1010"});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ComboBanqueCopy->isVisibleTo(w));
    EXPECT_EQ(w->ComboBanqueCopy->itemText(0), "1000 - Banque");
    // The two boxes run in parallel: entry i of one is the label with the name, entry i of the
    // other the bare account number.
    EXPECT_EQ(w->ComboBanqueAccountGL->itemText(1), "1010");
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0999"}));
    choose(w->ComboBanqueCopy, Qt::Key_Down);
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0042"}));
    choose(w->ComboListType, Qt::Key_Up);
    // Numbers are counted per account: 0042 is the highest of 1010, so 0043 follows, whatever
    // account 1000 has used.
    EXPECT_EQ(w->txtNextCheckNumber->text(), "0043");
    EXPECT_EQ(w->LblDue->text(), "Total - 1 checks");
    EXPECT_EQ(w->LblTotalDue->text(), "1.00");
    // Changing the account while the list to issue is shown works out the next number anew.
    choose(w->ComboBanqueCopy, Qt::Key_Up);
    EXPECT_EQ(w->txtNextCheckNumber->text(), "1001");
}

TEST_F(ChequeWindow, OnlyAListedBranchFiltersNeverTypedText)
{
    // The branch type and its contacts must exist before the window opens, since the branch list
    // is filled from them.
    Session().BranchContactType = QStringLiteral("Succursale");
    addContact("Succursale", "O'B", "Ouest", "");
    addContact("Succursale", "N1", "Nord", "");
    outstanding("C1", "0101", 100);
    outstanding("C2", "0102", 200);
    // The branch is passed as a bound value because its name holds a quote mark.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE Transactions SET Succursale = ? WHERE "
                                                "Transaction_Number = 'C2'"),
                                 {QStringLiteral("O'B")}));
    FormCheques* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->ComboSuccursale->isVisibleTo(w));
    // All, followed by the two branches.
    EXPECT_EQ(w->ComboSuccursale->count(), 3);
    EXPECT_EQ(w->ComboSuccursale->currentText(), "All");
    EXPECT_EQ(shown(w->gridTransactions, "Branch"), QStringList({"", "O'B"}));
    // The quote mark in the chosen branch must not break the search's condition.
    w->ComboSuccursale->setCurrentIndex(w->ComboSuccursale->findText("O'B"));
    processEvents();
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102"}));
    // Text typed into the list is neither an entry nor a condition.
    w->ComboSuccursale->setFocus();
    type(w->ComboSuccursale->lineEdit(), "x' OR '1'='1");
    // Return in an editable combo box normally adds the typed text as a new entry; the count below
    // shows that it does not here.
    QTest::keyClick(w->ComboSuccursale->lineEdit(), Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->ComboSuccursale->count(), 3);
    CmdChercherAgain(w);
    // The search still filters by O'B, the last branch really chosen, and not by the text left in
    // the box.
    EXPECT_EQ(shown(w->gridTransactions, "Check Number"), QStringList({"0102"}));
}

TEST_F(ChequeWindow, ANextNumberThatCouldNotBeReadIsNotProposed)
{
    add({"C1", "0041", "En Circulation", 100});
    FormCheques* w = open();
    ASSERT_TRUE(w);
    // Put in place after opening, so only the read made on moving to the list to issue fails.
    Session().dataServer = std::make_shared<NumbersRefused>(Session().dataServer);
    choose(w->ComboListType, Qt::Key_Up);
    ASSERT_TRUE(w->txtNextCheckNumber->isVisibleTo(w));
    // The box stays empty. With the read working, 0041 would lead to 0042; a number proposed from
    // a failed read could already be in use.
    EXPECT_EQ(w->txtNextCheckNumber->text(), "");
    EXPECT_FALSE(messages.empty());
}

TEST_F(ChequeWindow, AUserWhoMayPayNoTypeIsRefusedTheWindow)
{
    // The rights are set before opening, because the list of contact types is filled according to
    // them.
    logIn(core::WithRightsChar(QStringLiteral("11111"), 10, core::kContactInvoices));
    FormCheques* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->ComboContactType->count(), 0);
    EXPECT_EQ(w->lblEnCirculation->text(), "Total - 0 checks");
    // The refusal comes from this load step and not from the opening, so the window exists up to
    // here with empty lists.
    w->cmdFormLoad->click();
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.contains("does not allow you to input checks for any"));
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Warning);
    // The window closes itself after the warning, so the test asks the host and no longer touches
    // w.
    EXPECT_FALSE(host->FindChildWindow("FormCheques"));
}

TEST_F(ChequeWindow, InFrenchTheListAndItsCaptions)
{
    // Set before the window is opened, so that its texts are built in French from the start.
    Session().UiLanguage = QStringLiteral("FRENCH");
    outstanding("C1", "0101", 100);
    FormCheques* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Liste des chèques en circulation"));
    EXPECT_EQ(w->lblEnCirculation->text(), QString::fromUtf8("Total - 1 chèques"));
    // In French the status appears as it is stored, with no translated word in its place.
    EXPECT_EQ(shown(w->gridTransactions, QString::fromUtf8("Statut du Chèque")),
              QStringList({"En Circulation"}));
    EXPECT_EQ(w->OptionEncaisser->text(), "l'encaisser");
    // The date list begins with the end of January 1990, its month name following the session's
    // language.
    EXPECT_TRUE(w->ListDates->itemText(0).startsWith("1990-01-31  Janvier"));
}

} // namespace
