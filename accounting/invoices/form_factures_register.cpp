/*
 * Drives the list side of the invoice window: it runs a search, fills the grid, totals and ageing
 * boxes, and opens the invoice that is picked or looked up by number. CmdChercher_Click is the way
 * back from an open invoice as well as the refresh of the list, so it deals with unsaved work
 * before it searches. The list-type entry decides the query, the visible columns, the sort and the
 * captions. Picking and finding both end by putting a transaction number in TxtTransaction_Number
 * and calling CmdShowDetails_Click.
 */
#include "accounting/invoices/form_factures.h"

#include "accounting/invoices/form_factures_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/invoices/invoice_pages.h"
#include "accounting/lines/document_balance.h"
#include "admin/branches/form_succursale.h"
#include "core/data/server_call.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/sticky_notes/sticky_note.h"
#include "shared_windows/user_output_folder.h"

#include "accounting/invoices/form_factures_helpers.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace quorvane::accounting
{

namespace T = factures_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

using namespace factures_helpers;

// ---------------------------------------------------------------- register

void FormFactures::gridTransactionsReset()
{
    // The column set is fixed and only visibility follows the list type: the balance shows for
    // UnPaid, the payment date for Paid. Both flags are taken at the time of the call, so the
    // layout has to be redone whenever the type may have changed.
    const bool unpaid = ListTypeOf(ComboListType->currentText()) == ListType::UnPaid;
    const bool paid = ListTypeOf(ComboListType->currentText()) == ListType::Paid;
    const QString l = lang();
    // The column is named Trx_Amount but shows what is left to receive: 150.00 invoiced with 40.00
    // in Trx_Amount reads 110.00. The trailing space keeps the figure off the cell's right edge.
    auto balance = [](const core::RowReader& r) {
        return (r.money(QStringLiteral("Invoice_Total")) - r.money(QStringLiteral("Trx_Amount")))
                   .toText() +
               QLatin1Char(' ');
    };
    // The database holds the status in French. French users see it as it is, others get the
    // English word, and a status not listed here is shown unchanged.
    auto status = [l](const core::RowReader& r) {
        const QString s = r.text(QStringLiteral("Status"));
        if (l == QLatin1String("FRENCH"))
            return s;
        if (s == QStringLiteral("À Émettre"))
            return QStringLiteral("ToBeIssued");
        if (s == QStringLiteral("À Recevoir"))
            return QStringLiteral("UnPaid");
        if (s == QStringLiteral("Encaissé"))
            return QStringLiteral("Paid");
        if (s == QStringLiteral("Annulé"))
            return QStringLiteral("Cancelled");
        return s;
    };
    const auto centre = Qt::AlignCenter;
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    QList<core::ColumnSpec> specs{
        {.column = "Trx_Number",
         .caption = {"Numéro de Facture", "Invoice Number"},
         .widthTwips = 1110,
         .alignment = centre},
        {.column = "Status",
         .caption = {"Statut de la Facture", "Invoice Status"},
         .widthTwips = 1110,
         .alignment = centre,
         .cellText = status},
        {.column = "Trx_Date",
         .caption = {"Date de la Facture", "Invoice Date"},
         .widthTwips = 1110,
         .format = core::ColumnFormat::Date,
         .alignment = centre},
        {.column = "Invoice_Total",
         .caption = {"Montant Facturé", "Invoiced Amount"},
         .widthTwips = 1200,
         .format = core::ColumnFormat::Money,
         .alignment = right},
        {.column = "Trx_Amount",
         .caption = {"Montant À Recevoir", "UnPaid Amount"},
         .widthTwips = 1200,
         .alignment = right,
         .visible = unpaid,
         .cellText = balance},
        {.column = "Trx_Cashed_Date",
         .caption = {" Date  Encaissé", "Date Paid"},
         .widthTwips = 1110,
         .format = core::ColumnFormat::Date,
         .alignment = centre,
         .visible = paid},
    };
    specs << ContactColumns(Session(), {"No de Contact", "Contact Number"});
    LayOutRegisterGrid(*listModel_, *gridTransactions, std::move(specs));
}

void FormFactures::CmdChercher_Click()
{
    const QString l = lang();
    // A hidden search frame means an invoice is on screen, so its unsaved work has to be dealt
    // with first. When the list is already showing, the search simply runs again.
    if (FrameFind->isHidden()) {
        // The line count and marks are taken now, the rest only when asked for. headerChanged has
        // to pull the fields into the logic first, or it would compare outdated values. Whether a
        // save went through is judged by the caption of CmdSave, which still reads as the save
        // caption if it did not.
        const ShownDocument shown{
            .statusCaption = [this] { return LblStatut->text(); },
            .lineCount = logic_->lines.count(),
            .anyLineMarked = logic_->lines.anyPending(),
            .headerChanged =
                [this] {
                    readHeader();
                    return logic_->headerChanged();
                },
            .save = [this] { cmdSave_Click(); },
            .stillUnsaved = [this, l] { return CmdSave->text() == T::kSaveCaption.in(l); }};
        // Staying on the invoice leaves everything below undone, the list included.
        if (!GoesOnAfterSaveQuestion(shown, isActivated_, l))
            return;
    }
    shared_windows::HideStickyNote(host(), shared_windows::StickyKind::Invoice);
    // Qt stacks override cursors, so this one needs the restore at the end; a return added in
    // between would have to restore it too.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    txtStatusTooltip[0]->hide();
    txtStatusTooltip[1]->hide();
    // Searches run before the window is active stay silent.
    if (isActivated_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    const QString entry = ComboListType->currentText();
    const auto type = ListTypeOf(entry).value_or(ListType::UnPaid);
    // The ageing counts from the server's day, so a workstation with a wrong clock shows the same
    // figures.
    const std::optional<RegisterView> view =
        logic_->search(entry, ComboMois->currentText(), ComboSuccursale->currentIndex(),
                       core::ServerNow(Session()).date());
    gridTransactionsReset();
    listModel_->setDefaultSort(type == ListType::UnPaid || type == ListType::Paid
                                   ? QStringLiteral("Trx_Number ASC")
                                   : QStringLiteral("ContactNumber ASC"));
    // After a failed search the grid is emptied and the totals below read zero, so rows of an
    // earlier search never stand under the new title.
    listModel_->setRecordset(view ? view->rows : core::Recordset{});
    listModel_->applyTo(*gridTransactions);
    FrameDetail->hide();
    FrameFind->show();
    const bool paid = type == ListType::Paid;
    ComboMois->setVisible(paid);
    lblComboMois->setVisible(paid);
    // Looking up an invoice by number is offered for the UnPaid and Paid lists only.
    txtFindCheckNumber->setVisible(type == ListType::UnPaid || paid);
    // The English Paid title needs the exact entry with its leading space; " UnPaid" takes the
    // last branch and is quoted without the space.
    if (Session().isFrench()) {
        setWindowTitle(QStringLiteral("Liste des factures ") + entry.toLower());
    } else if (entry == QLatin1String(" Paid")) {
        setWindowTitle(QStringLiteral("List of Invoices that were 'Paid' during the month of ") +
                       ComboMois->currentText());
        lblComboListType->setText(QStringLiteral("List of Invoices that were"));
    } else {
        setWindowTitle(QStringLiteral("List of Invoices that are '") + entry.trimmed() +
                       QLatin1Char('\''));
        lblComboListType->setText(QStringLiteral("List of Invoices that are"));
    }
    const Money total = view ? view->total : Money();
    const int count = view ? view->count : 0;
    LblTotalDue->setText(total.toText() + QLatin1Char('$'));
    // For the entry " UnPaid" and 12 rows the label starts " UnPaid - 12"; the Paid list says
    // Total instead of its entry.
    LblDue->setText((paid ? QStringLiteral("Total") : entry) + QStringLiteral(" - ") +
                    QString::number(count) + T::kInvoicesWord.in(l));
    const bool ageing = type == ListType::UnPaid;
    // Ageing exists only for UnPaid. The five boxes are set back to 0.00 as well as hidden for
    // other lists, so old figures cannot come back with them.
    for (int i = 0; i < 5; ++i) {
        txt306090[size_t(i)]->setText(view && view->ageing ? view->ageing->boxes[i].toText()
                                                           : QStringLiteral("0.00"));
        txt306090[size_t(i)]->setVisible(ageing);
    }
    for (QLabel* lab : Lbl306090)
        lab->setVisible(ageing);
    QGuiApplication::restoreOverrideCursor();
}

void FormFactures::gridTransactions_Pick(int row)
{
    // The flag lets one pick through and is lowered at once, so a pick raised by selectRow below
    // finds it false and does not open the invoice again.
    if (!transactionsGridClicked_)
        return;
    transactionsGridClicked_ = false;
    // The row may lie outside the model, for instance when the list is empty.
    if (row < 0 || row >= listModel_->rowCount())
        return;
    if (isActivated_)
        core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
    // The transaction number, not the visible invoice number, identifies the invoice to open, and
    // it must be in this field before CmdShowDetails_Click runs.
    TxtTransaction_Number->setText(listModel_->row(row).text(QStringLiteral("Transaction_Number")));
    gridTransactions->selectRow(row);
    // Gives waiting events, such as the repaint of the selected row, their turn before the details
    // load.
    LetEventsRun();
    CmdShowDetails_Click();
}

void FormFactures::txtFindCheckNumber_Enter()
{
    // Looks in the loaded list first and only selects the row there, without opening it. The
    // database is asked only if the user agrees; that search is not tied to the current list type,
    // so it can find an invoice of another status.
    const QString l = lang();
    const QString number = txtFindCheckNumber->text().trimmed();
    txtFindCheckNumber->setText(number);
    // The trimmed text must match exactly, and the first matching row wins.
    for (int r = 0; r < listModel_->rowCount(); ++r)
        if (listModel_->row(r).text(QStringLiteral("Trx_Number")) == number) {
            gridTransactions->selectRow(r);
            return;
        }
    if (Tell(T::kNotInList.in(l).arg(ComboListType->currentText(), number), MsgIcon::Information,
             MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const std::optional<QString> found = logic_->findInDatabase(number);
    // A failed call must not be reported as an invoice that does not exist; that message is kept
    // for the empty string.
    if (!found)
        return;
    if (found->isEmpty()) {
        Tell(T::kNotInDatabase.in(l).arg(number), MsgIcon::Critical);
        return;
    }
    TxtTransaction_Number->setText(*found);
    CmdShowDetails_Click();
}

} // namespace quorvane::accounting
