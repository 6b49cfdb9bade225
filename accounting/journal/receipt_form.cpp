/*
 * Shows a contact's unpaid invoices, lets the user spread a deposit over them, and records one
 * payment per invoice. The amounts live in table_, which may be longer than the window's few rows
 * of boxes; the scroll bar's value chooses the slice shown, showRows copies table to boxes, and
 * txtAmountPaid_Change copies a typed amount back. The contact number must be in its hidden box
 * before the hidden listing button is pressed, as that press fills both listed_ and table_.
 * Recording first checks the whole table and asks the user, then sends the rows one by one and
 * clears those that went through, so that another press sends just the rest. Payments whose answer
 * was lost are held by store_ and settled before the invoice is paid again or the window is given
 * up.
 */
#include "accounting/journal/receipt_form.h"

#include "accounting/journal/receipt_form_texts.h"
#include "core/data/server_call.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/ui/out_of_sight.h"
#include "core/ui/press_command.h"
#include "core/ui/window_host.h"
#include "core/values/date_refusal.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvane::accounting
{

namespace T = receipt_texts;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::Session;

namespace
{
// Returns the widget itself, so that creating, naming and assigning fit in one expression. Object
// names are also how findChild reaches a control from another window, as the end of
// CmdEncaisser_Click does with the contact card.
template <class W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// Rows are named from 1 while the arrays count from 0: the first amount box, txtAmountPaid[0], is
// named "txtAmountPaid(1)".
QString indexed(const char* name, int k)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(k);
}

// Made without a parent; the window becomes its owner once the box is added to a layout.
QLineEdit* lockedBox(const QString& name)
{
    auto* b = named(new QLineEdit, name);
    b->setReadOnly(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
    return b;
}

// "#0.00;;\ ": two decimals, a blank for zero.
QString rowAmount(Money m)
{
    // The blank means that readers of such a box must trim it before testing for empty, as
    // CmdAjouterEffacer_Click does.
    return m.isZero() ? QStringLiteral(" ") : m.toLocalText();
}

// The window's own messages play no sound.
MsgAnswer tell(const QString& text, MsgIcon icon, MsgButtons buttons = MsgButtons::Ok)
{
    return core::ShowMessage(text, icon, buttons);
}
} // namespace

FormEncaisseFactures::FormEncaisseFactures(core::WindowHost& host, QWidget* parent)
    : core::ModuleWindow(QString::fromLatin1(kWindowName), host, parent), store_(Session())
{
    buildControls();
}

// Sets no captions, which depend on the language and come from Form_Language. The scroll range
// stays at 0 to 0 until invoices are listed.
void FormEncaisseFactures::buildControls()
{
    const int px15 = core::TwipsToPixels(1500);
    auto* outer = new QVBoxLayout(this);
    txtFullContactName = lockedBox(QStringLiteral("txtFullContactName"));
    lblContactType = named(new QLabel, QStringLiteral("lblContactType"));
    outer->addWidget(txtFullContactName);
    outer->addWidget(lblContactType);

    auto* deposit = new QGridLayout;
    lblNoDepot = named(new QLabel, indexed("lblEncaisseFactures", 3));
    txtNoDepot = named(new QLineEdit, QStringLiteral("txtNoDepot"));
    txtNoDepot->setMaxLength(50);
    lblDateDepot = named(new QLabel, indexed("lblEncaisseFactures", 5));
    txtDateDepot = named(new QLineEdit, QStringLiteral("txtDateDepot"));
    txtDateDepot->setMaxLength(50);
    txtDateDepot->setAlignment(Qt::AlignCenter);
    LblComboBanqueName = named(new QLabel, QStringLiteral("LblComboBanqueName"));
    ComboBanqueName = named(new QComboBox, QStringLiteral("ComboBanqueName"));
    deposit->addWidget(lblNoDepot, 0, 0);
    deposit->addWidget(txtNoDepot, 0, 1);
    deposit->addWidget(lblDateDepot, 1, 0);
    deposit->addWidget(txtDateDepot, 1, 1);
    deposit->addWidget(LblComboBanqueName, 2, 0);
    deposit->addWidget(ComboBanqueName, 2, 1);
    deposit->setColumnStretch(1, 1);
    outer->addLayout(deposit);
    CheckIncludeAll = named(new QCheckBox, QStringLiteral("CheckIncludeAll"));
    CheckIncludeAll->setChecked(true);
    outer->addWidget(CheckIncludeAll);

    // Five rows over the invoice table, and the scroll bar that moves them.
    auto* rows = new QGridLayout;
    lblInvoiceHeading = named(new QLabel, indexed("lblEncaisseFactures", 2));
    lblBalanceHeading = named(new QLabel, indexed("lblEncaisseFactures", 1));
    lblPaidHeading = named(new QLabel, indexed("lblEncaisseFactures", 0));
    rows->addWidget(lblInvoiceHeading, 0, 1, Qt::AlignCenter);
    rows->addWidget(lblBalanceHeading, 0, 2, Qt::AlignCenter);
    rows->addWidget(lblPaidHeading, 0, 3, Qt::AlignCenter);
    for (int k = 0; k < kRows; ++k) {
        lblFactureLineNo[k] = named(new QLabel, indexed("lblFactureLineNo", k + 1));
        txtNoFacture[k] = lockedBox(indexed("txtNoFacture", k + 1));
        txtAmountUnpaid[k] = lockedBox(indexed("txtAmountUnpaid", k + 1));
        txtAmountUnpaid[k]->setAlignment(Qt::AlignRight);
        txtAmountPaid[k] = named(new QLineEdit, indexed("txtAmountPaid", k + 1));
        txtAmountPaid[k]->setAlignment(Qt::AlignRight);
        CmdAjouterEffacer[k] = named(new QPushButton, indexed("CmdAjouterEffacer", k + 1));
        txtNoFacture[k]->setMinimumWidth(px15 * 2 / 3);
        txtAmountUnpaid[k]->setMinimumWidth(px15 * 2 / 3);
        txtAmountPaid[k]->setMinimumWidth(px15 * 2 / 3);
        rows->addWidget(lblFactureLineNo[k], k + 1, 0);
        rows->addWidget(txtNoFacture[k], k + 1, 1);
        rows->addWidget(txtAmountUnpaid[k], k + 1, 2);
        rows->addWidget(txtAmountPaid[k], k + 1, 3);
        rows->addWidget(CmdAjouterEffacer[k], k + 1, 4);
        // textChanged also fires for text set by code, which is how the row's button and the table
        // stay in step: the button changes the box alone. The price is that showRows must raise
        // showing_ while it fills the boxes.
        connect(txtAmountPaid[k], &QLineEdit::textChanged, this,
                [this, k] { txtAmountPaid_Change(k); });
        // Lets eventFilter check the amount when the focus leaves the box.
        txtAmountPaid[k]->installEventFilter(this);
        connect(CmdAjouterEffacer[k], &QPushButton::clicked, this,
                [this, k] { CmdAjouterEffacer_Click(k); });
    }
    ScrollFacture = named(new QScrollBar(Qt::Vertical), QStringLiteral("ScrollFacture"));
    ScrollFacture->setRange(0, 0);
    rows->addWidget(ScrollFacture, 1, 5, kRows, 1);
    lblTotal = named(new QLabel, indexed("lblEncaisseFactures", 4));
    txtTotalAmountPaid = lockedBox(QStringLiteral("txtTotalAmountPaid"));
    txtTotalAmountPaid->setAlignment(Qt::AlignRight);
    // Undoes the lockedBox setting for this one box, which can therefore take the focus though it
    // stays read-only.
    txtTotalAmountPaid->setFocusPolicy(Qt::StrongFocus);
    rows->addWidget(lblTotal, kRows + 1, 1, 1, 2, Qt::AlignRight);
    rows->addWidget(txtTotalAmountPaid, kRows + 1, 3);
    outer->addLayout(rows);

    auto* commands = new QHBoxLayout;
    CmdClearAll = named(new QPushButton, QStringLiteral("CmdClearAll"));
    CmdEncaisser = named(new QPushButton, QStringLiteral("CmdEncaisser"));
    commands->addWidget(CmdClearAll);
    commands->addWidget(CmdEncaisser);
    outer->addLayout(commands);

    // The listing, the deposit and the refresh of the contact card all read the contact from this
    // hidden box.
    txtContactNumber = named(new QLineEdit(this), QStringLiteral("txtContactNumber"));
    txtContactNumber->hide();
    cmdShowUnpaidInvoices = named(new QPushButton(this), QStringLiteral("cmdShowUnpaidInvoices"));
    cmdShowUnpaidInvoices->hide();
    core::MarkOutOfSight(txtContactNumber);
    core::MarkOutOfSight(cmdShowUnpaidInvoices);

    connect(cmdShowUnpaidInvoices, &QPushButton::clicked, this,
            &FormEncaisseFactures::cmdShowUnpaidInvoices_Click);
    connect(CmdEncaisser, &QPushButton::clicked, this, &FormEncaisseFactures::CmdEncaisser_Click);
    connect(CmdClearAll, &QPushButton::clicked, this, &FormEncaisseFactures::CmdClearAll_Click);
    // clicked comes from the user's press and not from setChecked, so ticking the box in code
    // leaves the amounts alone.
    connect(CheckIncludeAll, &QCheckBox::clicked, this,
            &FormEncaisseFactures::CheckIncludeAll_Click);
    connect(ScrollFacture, &QScrollBar::valueChanged, this, &FormEncaisseFactures::showRows);
    for (QWidget* w : {static_cast<QWidget*>(txtNoDepot), static_cast<QWidget*>(txtDateDepot)})
        w->installEventFilter(this);
}

void FormEncaisseFactures::Form_Language()
{
    const QString lang = Session().UiLanguage;
    setWindowTitle(T::kCaption.in(lang));
    // Filled only while empty, so that a contact type already taken from the contact number
    // survives another call.
    if (lblContactType->text().isEmpty())
        lblContactType->setText(T::kContactType.in(lang));
    lblNoDepot->setText(T::kDepositNo.in(lang));
    lblDateDepot->setText(T::kDepositDate.in(lang));
    LblComboBanqueName->setText(T::kBank.in(lang));
    CheckIncludeAll->setText(T::kIncludeAll.in(lang));
    lblInvoiceHeading->setText(T::kInvoiceNumber.in(lang));
    lblBalanceHeading->setText(T::kBalance.in(lang));
    lblPaidHeading->setText(T::kPaid.in(lang));
    lblTotal->setText(T::kTotal.in(lang));
    CmdClearAll->setText(T::kCancel.in(lang));
    CmdEncaisser->setText(T::kRecord.in(lang));
    // The button texts depend on what the amount boxes hold, so they are worked out row by row.
    for (int k = 0; k < kRows; ++k)
        setRowCaption(k);
}

void FormEncaisseFactures::Form_Load()
{
    table_.clear();
    // The table is kept at least kRows long, here and in the listing, so the scroll range computed
    // from its size cannot go below zero.
    for (int i = 0; i < kRows; ++i)
        table_.append(TableRow{});
    ScrollFacture->setValue(0);
    showRows();
    showTotal();
    // In the bottom right corner of the client area.
    resize(core::TwipsToPixels(4995 + 135), core::TwipsToPixels(5175 + 300));
}

// The window name and the date picker are seen to at each activation; placing the window and
// reading the banks happen at the first one only.
void FormEncaisseFactures::Form_Activate()
{
    Session().CurrentWindowName = QString::fromLatin1(kCurrentWindowName);
    shared_windows::ShowDatePickerIfHidden(host());
    if (bankAccountsLoaded_)
        return;
    // Set before the read, so that an activation arriving meanwhile does not start it again. A
    // failed read leaves the list empty and is not repeated by later activations.
    bankAccountsLoaded_ = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea()) {
        const QSize area = frame->mdiArea()->size();
        const int gap = core::TwipsToPixels(30);
        // The lower bound of 0 keeps the top left corner in view when the area is smaller than the
        // window: 300 wide with a frame of 350 would otherwise give a negative position.
        frame->move(std::max(0, area.width() - frame->width() - gap),
                    std::max(0, area.height() - frame->height() - gap));
    }
    // The combo box is filled in the order of banks_, because recording uses its current index to
    // pick the account from that list.
    banks_ = store_.bankAccounts().value_or(QList<BankAccount>());
    ComboBanqueName->clear();
    for (const BankAccount& b : banks_)
        ComboBanqueName->addItem(b.shown());
    ComboBanqueName->setCurrentIndex(banks_.isEmpty() ? -1 : 0);
}

// ---- The listing ----

void FormEncaisseFactures::cmdShowUnpaidInvoices_Click()
{
    if (!HasInvoiceRight(Session())) {
        tell(T::kNoInvoiceRight.text(), MsgIcon::Critical);
        // Put off to the next turn of the event loop, so that the window is closed after this
        // click handler has returned and not from inside it.
        QTimer::singleShot(0, this, [this] { host().CloseChildWindow(this); });
        return;
    }
    // The contact number is the team, the type and the contact's own number.
    const QString number = txtContactNumber->text();
    QString kept = number;
    // For "12 Client 345" the text from the first blank on, trimmed, is "Client 345", and what
    // precedes its blank, "Client", becomes the contact type. A number without a second blank
    // leaves the label as it was.
    if (const int blank = int(number.indexOf(QLatin1Char(' '))); blank >= 0)
        kept = number.mid(blank, 99).trimmed();
    if (const int blank = int(kept.indexOf(QLatin1Char(' '))); blank >= 0)
        lblContactType->setText(kept.left(blank).trimmed());
    // Lets the label be painted before the read below holds up the event loop.
    QApplication::processEvents();
    std::optional<UnpaidInvoices> invoices;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        invoices = store_.unpaidInvoices(number);
        QGuiApplication::restoreOverrideCursor();
    }
    // A failed read is shown like a contact with nothing to pay. Table rows refer to listed_ by
    // index, so the table must be rebuilt whenever this list is replaced.
    listed_ = invoices ? std::move(*invoices) : UnpaidInvoices();
    table_.clear();
    table_.reserve(std::max(listed_.size(), int(kRows)));
    for (int i = 0; i < listed_.size(); ++i) {
        const Money balance = listed_.balance(i);
        // With the box ticked, each invoice starts as paid in full; otherwise it starts at zero.
        table_.append(TableRow{i, balance, CheckIncludeAll->isChecked() ? balance : Money()});
    }
    while (table_.size() < kRows)
        table_.append(TableRow{});
    {
        // Without the block, changing the range or the value could redraw the rows halfway
        // through; they are drawn once below. With 12 invoices and five rows the range is 0 to 7,
        // and at 7 the window shows invoices 8 to 12.
        const QSignalBlocker block(ScrollFacture);
        ScrollFacture->setRange(0, int(table_.size()) - kRows);
        ScrollFacture->setSingleStep(1);
        ScrollFacture->setPageStep(kRows);
        ScrollFacture->setValue(0);
    }
    showRows();
    showTotal();
    // Recording disables the button, so a new listing has to give it back.
    CmdEncaisser->setEnabled(true);
}

// A filler row yields an invoice with empty fields; an empty transactionNo is the test used
// elsewhere for a row without invoice.
ReceiptInvoice FormEncaisseFactures::invoiceOf(const TableRow& row) const
{
    return row.listed < 0 ? ReceiptInvoice{} : listed_.at(row.listed);
}

// Gives the table index behind box row k, or -1 past the end: with the scroll bar at 3, box row 1
// shows table row 4.
int FormEncaisseFactures::tableRowOf(int k) const
{
    const int r = ScrollFacture->value() + k;
    return r < table_.size() ? r : -1;
}

void FormEncaisseFactures::showRows()
{
    // While this is set, the change handler does not write to the table. Otherwise the texts put
    // in here would be read back as if typed, and would replace the amounts they were made from.
    showing_ = true;
    for (int k = 0; k < kRows; ++k) {
        const int r = tableRowOf(k);
        lblFactureLineNo[k]->setText(QString::number(ScrollFacture->value() + k + 1));
        const TableRow* row = r < 0 ? nullptr : &table_[r];
        const ReceiptInvoice invoiceShown = row ? invoiceOf(*row) : ReceiptInvoice{};
        txtNoFacture[k]->setText(invoiceShown.invoiceNo);
        const bool invoice = !invoiceShown.transactionNo.isEmpty();
        // A row without invoice stays empty, while an invoice with a zero balance gets a blank.
        txtAmountUnpaid[k]->setText(invoice ? rowAmount(row->balance) : QString());
        txtAmountPaid[k]->setText(
            row && !row->amountApplied.isZero() ? row->amountApplied.toLocalText() : QString());
        // Needed even though the change handler sets the caption too, since textChanged does not
        // fire when the new text equals the old one.
        setRowCaption(k);
    }
    showing_ = false;
}

// The caption is more than decoration: CmdAjouterEffacer_Click reads it to decide whether to fill
// or to clear the box. A typed "0" counts as an amount here and offers the erasing.
void FormEncaisseFactures::setRowCaption(int k)
{
    const bool amount = !txtAmountPaid[k]->text().trimmed().isEmpty();
    CmdAjouterEffacer[k]->setText(amount ? T::kErase.text() : T::kAdd.text());
}

void FormEncaisseFactures::showTotal()
{
    Money total;
    // Sums the whole table and not just the rows in view. A total that cannot be held leaves the
    // box empty.
    for (const TableRow& r : table_)
        total += r.amountApplied;
    txtTotalAmountPaid->setText(total.isHeld() ? total.toLocalText() : QString());
}

void FormEncaisseFactures::txtAmountPaid_Change(int k)
{
    const int r = tableRowOf(k);
    if (r >= 0 && !showing_)
        // A text that is not wholly a number is held by no receipt: the command refuses it.
        table_[r].amountApplied =
            Money::fromTyped(txtAmountPaid[k]->text()).value_or(Money::unheld(false));
    // Runs also while showing_ is set; it reads the table and not the boxes, so boxes half filled
    // by showRows do not disturb it.
    showTotal();
    setRowCaption(k);
}

void FormEncaisseFactures::CmdAjouterEffacer_Click(int k)
{
    const QString caption = CmdAjouterEffacer[k]->text();
    if (caption.trimmed().isEmpty())
        return;
    if (caption == T::kAdd.text()) {
        const QString balance = txtAmountUnpaid[k]->text().trimmed();
        // Setting the text fires txtAmountPaid_Change, which stores the amount in the table and
        // turns the caption round. A row without a balance gets an empty text.
        txtAmountPaid[k]->setText(balance.isEmpty() ? QString()
                                                    : Money::fromText(balance).toLocalText());
    } else {
        txtAmountPaid[k]->clear();
    }
}

void FormEncaisseFactures::CheckIncludeAll_Click()
{
    const bool all = CheckIncludeAll->isChecked();
    // Reaches the rows scrolled out of view as well, and replaces amounts typed by hand.
    for (TableRow& r : table_)
        r.amountApplied = all ? r.balance : Money();
    showTotal();
    // Must come before the loop below, because it leaves a zero amount empty and would wipe the
    // "0" written there.
    showRows();
    // The amounts as plain text, so that a zero reads "0"; the buttons follow the box.
    showing_ = true;
    for (int k = 0; k < kRows; ++k) {
        const int r = tableRowOf(k);
        const Money applied = r < 0 ? Money() : table_[r].amountApplied;
        if (applied.isZero())
            txtAmountPaid[k]->setText(QStringLiteral("0"));
        // Has to follow the setText above, whose change handler sets the caption from the text:
        // with the box unticked, the "0" would otherwise leave the erasing caption.
        CmdAjouterEffacer[k]->setText(all ? T::kErase.text() : T::kAdd.text());
    }
    showing_ = false;
}

// ---- Recording ----

void FormEncaisseFactures::CmdEncaisser_Click()
{
    core::SessionState& s = Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return;
    }
    if (!HasInvoiceRight(Session())) {
        tell(T::kNoInvoiceRight.text(), MsgIcon::Critical);
        return;
    }
    if (txtNoDepot->text().trimmed().isEmpty()) {
        tell(T::kNoDepositNumber.text(), MsgIcon::Critical);
        return;
    }
    {
        // The amounts and their sum are tested separately, since amounts that can each be held may
        // still add up to one that cannot.
        Money sum;
        bool held = true;
        for (const TableRow& r : table_) {
            held = held && r.amountApplied.isHeld();
            sum += r.amountApplied;
        }
        if (!held || !sum.isHeld()) {
            // Told once: the click that left an amount box beyond range has just refused it.
            if (!core::FieldRefusalPending()) {
                QStringList typed;
                for (const QLineEdit* box : txtAmountPaid)
                    typed << box->text();
                tell(core::MsgNumbersRefused(typed), MsgIcon::Critical);
            }
            return;
        }
    }
    const QString typedDate = txtDateDepot->text();
    const QString date = typedDate.trimmed();
    if (!core::IsSqlDate(date)) {
        tell(T::kBadDepositDate.text(), MsgIcon::Critical);
        return;
    }
    for (const TableRow& r : table_) {
        if (r.amountApplied.isZero())
            continue;
        const ReceiptInvoice invoice = invoiceOf(r);
        if (invoice.invoiceDate.isEmpty())
            continue;
        // Compared as text, which follows the calendar only because both are written year first
        // with fixed widths: "2024-02-10" sorts before "2024-03-01".
        if (date < invoice.invoiceDate) {
            tell(T::kBeforeInvoice1.text() + invoice.transactionNo + T::kBeforeInvoice2.text() +
                     typedDate + T::kBeforeInvoice3.text(),
                 MsgIcon::Critical);
            return;
        }
    }
    int count = 0;
    for (const TableRow& r : table_) {
        if (r.amountApplied.isZero())
            continue;
        // The date check above passes over a row without invoice, as it has no invoice date; an
        // amount typed on one is stopped here.
        if (invoiceOf(r).transactionNo.isEmpty()) {
            tell(T::kAmountWithoutInvoice.text(), MsgIcon::Critical);
            return;
        }
        ++count;
    }
    const QString total = txtTotalAmountPaid->text();
    // The two languages name the figures in opposite order, so the order of the arg calls differs
    // as well: the count comes first in French, the total in English.
    const QString question =
        s.isFrench() ? QStringLiteral("Voulez vous vraiment encaisser %1 factures pour un total de "
                                      "$%2 ?")
                           .arg(count)
                           .arg(total)
                     : QStringLiteral("Do you really want to enter payments of $%1 for a total "
                                      "of %2 invoices?")
                           .arg(total)
                           .arg(count);
    if (tell(question, MsgIcon::Information, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays disabled during the run, and each way out that keeps the window open must enable it
    // again and restore the cursor.
    CmdEncaisser->setEnabled(false);
    const int bank = ComboBanqueName->currentIndex();
    // With no bank chosen the index is -1, and the deposit carries an empty account.
    Deposit deposit{txtNoDepot->text(), date,
                    bank >= 0 && bank < banks_.size() ? banks_[bank] : BankAccount{},
                    txtContactNumber->text(), lblContactType->text()};
    // Taken once, so all payments of this press carry the same time.
    const QDateTime stamp = core::ServerNow(s);
    QStringList failed;
    bool unknown = false;
    // By reference, because the balance and the amount left to pay are updated row by row as the
    // answers come in.
    for (TableRow& r : table_) {
        if (r.amountApplied.isZero())
            continue;
        const ReceiptInvoice invoice = invoiceOf(r);
        // A payment of this invoice whose answer was lost is settled first; one that stands
        // counts towards what the person asks to pay now.
        Money stood;
        // With a balance of 100.00, a lost payment of 40.00 that proves to be stored and 60.00 now
        // asked, the balance becomes 60.00 and a new payment of 20.00 is sent. Had 40.00 been
        // asked, nothing would be left and the row would be skipped.
        const PaymentOutcome settled = store_.settlePending(invoice.transactionNo, stood);
        if (settled == PaymentOutcome::Unknown) {
            unknown = true;
            continue;
        }
        if (settled == PaymentOutcome::Recorded) {
            r.balance -= stood;
            // What it paid is not taken back here: only an amount beyond it goes as a new payment.
            r.amountApplied = r.amountApplied > stood ? r.amountApplied - stood : Money();
            if (r.amountApplied.isZero())
                continue;
        }
        const Money amount = r.amountApplied;
        // The amount and the transaction number are passed along with the statements, since they
        // are what settlePending needs to find this payment again and report how much stood.
        const PaymentOutcome o =
            store_.record(store_.paymentStatements(invoice, amount, deposit, stamp),
                          invoice.transactionNo, amount);
        if (o == PaymentOutcome::Unknown) {
            // Told so; kept on the screen, to be settled by the next press.
            unknown = true;
            continue;
        }
        if (o == PaymentOutcome::ReadOnly || o == PaymentOutcome::NoRight) {
            // Nothing was written: the refusal is told as the checks above tell it.
            QGuiApplication::restoreOverrideCursor();
            CmdEncaisser->setEnabled(true);
            if (o == PaymentOutcome::ReadOnly)
                core::ShowReadOnlyNotice();
            else
                tell(T::kNoInvoiceRight.text(), MsgIcon::Critical);
            return;
        }
        if (o == PaymentOutcome::Failed) {
            // Kept on the screen: a new press sends only what did not go through.
            failed << invoice.transactionNo;
            continue;
        }
        // A zero amount makes the next press pass over this row, which keeps a recorded payment
        // from being sent twice.
        r.balance -= amount;
        r.amountApplied = Money();
    }
    showRows();
    showTotal();
    QGuiApplication::restoreOverrideCursor();
    // The window closes only when no row failed and none is in doubt. Just the failed ones are
    // named here.
    if (!failed.isEmpty() || unknown) {
        CmdEncaisser->setEnabled(true);
        if (!failed.isEmpty())
            tell(T::kNotRecorded.text() + failed.join(QStringLiteral(", ")), MsgIcon::Critical);
        return;
    }
    // The card showing this contact reads its invoice list again.
    if (QWidget* card = host().FindChildWindow(QStringLiteral("ContactsForm")))
        if (auto* n = card->findChild<QLineEdit*>(QStringLiteral("TxtContactNumber"));
            n && n->text() == txtContactNumber->text())
            core::PressCommand(card, QStringLiteral("CmdListFactures"));
    host().CloseChildWindow(this);
}

void FormEncaisseFactures::CmdClearAll_Click()
{
    // A payment whose answer was lost is settled before the window gives it up.
    for (const QString& number : store_.pendingInvoices()) {
        Money stood;
        // The window stays open while a payment cannot be settled, as closing it would lose the
        // store that remembers it. Whether a settled payment stood makes no difference here.
        if (store_.settlePending(number, stood) == PaymentOutcome::Unknown)
            return;
    }
    host().CloseChildWindow(this);
}

// ---- The deposit fields ----

bool FormEncaisseFactures::dateLeft()
{
    // Moving the focus and showing the message can themselves make the date box lose the focus,
    // which leads back here through eventFilter. The flag stops a second message.
    if (checkingDate_)
        return true;
    const std::optional<QString> date =
        core::LeftDateField(txtDateDepot->text(), QDate::currentDate());
    if (date) {
        txtDateDepot->setText(*date);
        return true;
    }
    checkingDate_ = true;
    // Done before the message, so that the user is back in the date box once it is closed.
    txtDateDepot->setFocus();
    tell(core::DateRefusal(Session().MsgInvalidDate, txtDateDepot->text(), Session().isFrench()),
         MsgIcon::Critical);
    checkingDate_ = false;
    return false;
}

// Returning true ends the event here; false lets the box handle it as usual.
bool FormEncaisseFactures::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Comes before the general FocusOut branch, which would otherwise take the event and skip the
    // date check.
    if (watched == txtDateDepot && core::LeavesField(event)) {
        dateLeft();
        return false;
    }
    if (type == QEvent::FocusOut) {
        for (QLineEdit* box : txtAmountPaid)
            if (watched == box && !box->isReadOnly())
                core::KeepHeldAmount(box);
        return false;
    }
    if (watched == txtDateDepot && type == QEvent::MouseButtonDblClick) {
        const QString picked = shared_windows::PickedDate(host());
        if (core::IsSqlDate(picked))
            txtDateDepot->setText(picked);
        // Swallowed even when no date was picked, so the box does not select a word on the double
        // click.
        return true;
    }
    if (type != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == txtNoDepot)
        return core::EnterMovesOn(txtNoDepot, event);
    if (watched == txtDateDepot) {
        // The focus stays; a date that cannot be completed is kept as typed and refused.
        const QString typed = txtDateDepot->text().trimmed();
        txtDateDepot->setText(typed);
        // Enter on an empty date is passed over without a message.
        if (typed.isEmpty())
            return true;
        const QString normal = core::NormalizeDate(typed);
        // The completed date replaces the typed text only when it is a full date, so the refusal
        // quotes what the user wrote.
        if (core::IsSqlDate(normal))
            txtDateDepot->setText(normal);
        else
            tell(core::DateRefusal(T::kInvalidDateEnter.text(), typed, Session().isFrench()),
                 MsgIcon::Critical);
        return true;
    }
    return false;
}

} // namespace quorvane::accounting
