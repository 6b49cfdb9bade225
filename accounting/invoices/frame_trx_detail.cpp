/*
 * Edits one detail line of an invoice or a cheque: account, quantity, price, amount, two taxes and
 * total. An account comes in through the search box or the list and ends in takeAccount(), which
 * fills txtPosteGL, where the rest of the class reads it. The number boxes feed each other through
 * textChanged: quantity and price give the amount, the amount gives the taxes and total, and a
 * typed total is worked backward. loading_ stops that chain while code writes several boxes.
 * eventFilter() adds the keyboard and focus rules, which differ between the two windows.
 */
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/control_names.h"

#include "accounting/invoices/form_factures_logic.h"
#include "accounting/lines/line_taxes.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/number_field.h"
#include "core/values/typed_number.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace quorvane::accounting
{

using core::Money;

namespace
{

// An amount as the editor writes it: "#0.00" in the regional decimal mark. One that the line
// cannot hold is left blank: leaving the box that caused it refuses the line.
QString AmountText(Money m)
{
    return m.isHeld() ? m.toLocalText() : QString();
}

// QLineEdit::setText() moves the cursor to the end and drops the selection and undo history. The
// recomputations can write back to the box being typed in, so an unchanged text is left alone: a
// unit price that comes back the same keeps its cursor.
void SetText(QLineEdit* e, const QString& text)
{
    if (e->text() != text)
        e->setText(text);
}

// A box's number, or nullopt while it holds a text that its leaving refuses (not wholly a number,
// or beyond what a line holds): nothing is figured from such a text, so the boxes that follow
// from it keep what they show.
std::optional<Money> TypedAmount(const QLineEdit* e)
{
    return Money::fromTyped(e->text());
}

std::optional<LineDecimal> TypedFactor(const QLineEdit* e)
{
    return LineDecimal::fromTyped(e->text());
}

} // namespace

// Builds the editor of either window from one set of widgets and hides what the other kind alone
// uses. Signals are connected once all the widgets exist, and setLanguage() runs after the layout
// because it writes to the captions collected there. The widgets have this frame as parent, so Qt
// deletes them with it.
FrameTrxDetail::FrameTrxDetail(QWidget* parent, WindowKind kind) : QFrame(parent), kind_(kind)
{
    setObjectName(QStringLiteral("FrameTrxDetail"));
    setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    // The cheque's lines carry a date of their own, typed first.
    auto* dateRow = new QHBoxLayout;
    LblDateImputation = Named(new QLabel(QStringLiteral("Date"), this), "LblDateImputation");
    TxtInvoice_Date = Named(new QLineEdit(this), "TxtInvoice_Date");
    LblDateImputation->setMouseTracking(true);
    dateRow->addWidget(LblDateImputation);
    dateRow->addWidget(TxtInvoice_Date);
    dateRow->addStretch();
    outer->addLayout(dateRow);
    LblDateImputation->setVisible(kind == WindowKind::Cheque);
    TxtInvoice_Date->setVisible(kind == WindowKind::Cheque);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    LblFindGL = Named(new QLabel(QStringLiteral("GL"), this), "LblFindGL");
    txtFindGL = Named(new QLineEdit(this), "txtFindGL");
    ComboGLReference = Named(new QComboBox(this), "ComboGLReference");
    txtPosteGL = Named(new QLineEdit(this), "txtPosteGL");
    txtPosteGL->setReadOnly(true);
    lblGLReference = Named(new QLabel(this), "lblGLReference");
    TxtReference = Named(new QLineEdit(this), "TxtReference");
    CheckItems = Named(new QCheckBox(QStringLiteral("Items"), this), "CheckItems");
    cmdRefreshItemData = Named(new QPushButton(this), "cmdRefreshItemData");
    cmdRefreshItemData->hide();
    TxtDescription1 = Named(new QLineEdit(this), "TxtDescription1");
    TxtComment = Named(new QLineEdit(this), "TxtComment");
    TxtAssetNumber = Named(new QLineEdit(this), "TxtAssetNumber");
    TxtQty_Paid = Named(new QLineEdit(this), "TxtQty_Paid");
    txtUnitPrice = Named(new QLineEdit(this), "txtUnitPrice");
    txtNoTaxAmount = Named(new QLineEdit(this), "txtNoTaxAmount");
    TxtTAX1amount = Named(new QLineEdit(this), "TxtTAX1amount");
    TxtTAX2amount = Named(new QLineEdit(this), "TxtTAX2amount");
    txtLineAmount = Named(new QLineEdit(this), "txtLineAmount");
    CheckTAX1applies = Named(new QCheckBox(QStringLiteral("TPS"), this), "CheckTAX1applies");
    CheckTAX2applies = Named(new QCheckBox(QStringLiteral("TVP"), this), "CheckTAX2applies");
    CmdAddDetailLine = Named(new QPushButton(this), "CmdAddDetailLine");
    CmdCancel = Named(new QPushButton(this), "CmdCancel");
    CmdEffacerImputation = Named(new QPushButton(this), "CmdEffacerImputation");
    for (QLineEdit* e :
         {TxtQty_Paid, txtUnitPrice, txtNoTaxAmount, TxtTAX1amount, TxtTAX2amount, txtLineAmount})
        e->setAlignment(Qt::AlignRight);

    // The labels go into captions_ in the order of the calls below, and setLanguage() gives them
    // their texts by position. A new caption needs its texts at the same place in both arrays
    // there.
    auto caption = [&](const char* name) {
        auto* l = Named(new QLabel(this), name);
        captions_ << l;
        return l;
    };
    grid->addWidget(LblFindGL, 0, 0);
    grid->addWidget(txtFindGL, 0, 1);
    grid->addWidget(ComboGLReference, 0, 2, 1, 3);
    grid->addWidget(CheckItems, 1, 0);
    CheckItems->setVisible(kind == WindowKind::Invoice);
    grid->addWidget(txtPosteGL, 1, 1);
    grid->addWidget(lblGLReference, 1, 2, 1, 3);
    grid->addWidget(caption("lblReference"), 2, 0);
    grid->addWidget(TxtReference, 2, 1);
    grid->addWidget(caption("lblDescription1"), 2, 2);
    grid->addWidget(TxtDescription1, 2, 3, 1, 2);
    grid->addWidget(caption("lblQty"), 3, 0);
    grid->addWidget(caption("lblUnit"), 3, 1);
    grid->addWidget(caption("lblNoTaxAmount"), 3, 2);
    grid->addWidget(TxtQty_Paid, 4, 0);
    grid->addWidget(txtUnitPrice, 4, 1);
    grid->addWidget(txtNoTaxAmount, 4, 2);
    grid->addWidget(TxtTAX1amount, 5, 2);
    grid->addWidget(CheckTAX1applies, 5, 3);
    grid->addWidget(TxtTAX2amount, 6, 2);
    grid->addWidget(CheckTAX2applies, 6, 3);
    grid->addWidget(txtLineAmount, 7, 2);
    grid->addWidget(caption("lblLineAmount"), 7, 3);
    grid->addWidget(caption("lblComment"), 8, 0);
    grid->addWidget(TxtComment, 8, 1, 1, 2);
    grid->addWidget(caption("lblAssetNumber"), 8, 3);
    grid->addWidget(TxtAssetNumber, 8, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdAddDetailLine);
    buttons->addWidget(CmdCancel);
    buttons->addWidget(CmdEffacerImputation);
    grid->addLayout(buttons, 9, 0, 1, 5);

    // textChanged fires for setText() from code as well as for typing. The number boxes rely on
    // this to pass a value on, and loading_ is what holds it back.
    connect(txtFindGL, &QLineEdit::textChanged, this, &FrameTrxDetail::txtFindGL_Change);
    txtFindGL->installEventFilter(this);
    TxtDescription1->installEventFilter(this);
    if (kind == WindowKind::Cheque)
        TxtReference->installEventFilter(this);
    ComboGLReference->installEventFilter(this);
    // activated comes only from the user's action, so the setCurrentIndex() calls in this class do
    // not run ComboGLReference_Click().
    connect(ComboGLReference, qOverload<int>(&QComboBox::activated), this,
            &FrameTrxDetail::ComboGLReference_Click);
    for (QLineEdit* e : {TxtQty_Paid, txtUnitPrice})
        connect(e, &QLineEdit::textChanged, this, &FrameTrxDetail::quantityOrPriceChanged);
    connect(txtNoTaxAmount, &QLineEdit::textChanged, this, &FrameTrxDetail::amountChanged);
    connect(TxtTAX1amount, &QLineEdit::textChanged, this, &FrameTrxDetail::tax1Changed);
    connect(TxtTAX2amount, &QLineEdit::textChanged, this, &FrameTrxDetail::tax2Changed);
    connect(txtLineAmount, &QLineEdit::textChanged, this, &FrameTrxDetail::totalChanged);
    connect(CheckTAX1applies, &QCheckBox::toggled, this,
            [this] { taxBoxClicked(CheckTAX1applies, TxtTAX1amount); });
    connect(CheckTAX2applies, &QCheckBox::toggled, this,
            [this] { taxBoxClicked(CheckTAX2applies, TxtTAX2amount); });
    for (QLineEdit* e :
         {TxtQty_Paid, txtUnitPrice, txtNoTaxAmount, TxtTAX1amount, TxtTAX2amount, txtLineAmount})
        e->installEventFilter(this);
    connect(CmdCancel, &QPushButton::clicked, this, &FrameTrxDetail::reset);
    setTabOrder(kind);
    setLanguage(language_);
    if (kind == WindowKind::Invoice)
        setReferenceOpen(false);
}

void FrameTrxDetail::setReferenceOpen(bool open)
{
    TxtReference->setReadOnly(!open);
    QPalette pal = TxtReference->palette();
    pal.setColor(QPalette::Base, open ? QColor(Qt::white) : QColor(192, 192, 192));
    TxtReference->setPalette(pal);
}

// Takes an account by its number, ignoring case, and returns false with nothing changed when the
// chart has none. It searches accounts_, not the list, so an account hidden by the present search
// is taken as well; the list then shows no selection.
bool FrameTrxDetail::takeAccountNumber(const QString& number)
{
    const QString wanted = number.toUpper();
    for (int k = 0; k < accounts_.size(); ++k) {
        if (accounts_[k].number.toUpper() != wanted)
            continue;
        ComboGLReference->setCurrentIndex(-1);
        for (int i = 0; i < ComboGLReference->count(); ++i)
            if (entryAccount(i) == k)
                ComboGLReference->setCurrentIndex(i);
        takeAccount(k);
        return true;
    }
    return false;
}

// Any value other than FRENCH gives English. The caption of CmdAddDetailLine is also the editor's
// mode, so it is rewritten in the mode it already shows; an empty caption, as at construction,
// becomes the adding one.
void FrameTrxDetail::setLanguage(const QString& uiLanguage)
{
    language_ = uiLanguage;
    const bool fr = uiLanguage == QLatin1String("FRENCH");
    const char* const fre[] = {"Référence", "Description", "Quantitée",   "$ unitaire",
                               "Montant",   "avec Taxes",  "Commentaire", "No d'actif"};
    const char* const eng[] = {"Reference", "Description", "Quantity", "Unit Price",
                               "Amount",    "with Taxes",  "Comment",  "Asset No"};
    for (int i = 0; i < captions_.size(); ++i)
        captions_[i]->setText(QString::fromUtf8(fr ? fre[i] : eng[i]));
    CmdCancel->setText(fr ? QStringLiteral("&Rétablir") : QStringLiteral("Reset"));
    CmdEffacerImputation->setText(fr ? QStringLiteral("Effacer") : QStringLiteral("Erase"));
    CmdAddDetailLine->setText(addingMode() || CmdAddDetailLine->text().isEmpty()
                                  ? addCaption()
                                  : (fr ? QStringLiteral("Modifier") : QStringLiteral("Modify")));
}

// Each result must start with A, and the modifying captions must not: addingMode() tells the modes
// apart by that letter.
QString FrameTrxDetail::addCaption() const
{
    if (language_ != QLatin1String("FRENCH"))
        return QStringLiteral("Add");
    return kind_ == WindowKind::Cheque ? QStringLiteral("Aj&outer") : QStringLiteral("Ajouter");
}

// A zero rate shows N/A in place of the tax name. The tick boxes are set and enabled for the new
// rates in reset(), not here. The list is refilled last because RefreshGLaccounts() reads
// accounts_.
void FrameTrxDetail::setChart(const QList<ChartAccount>& accounts, const SalesTaxes& taxes,
                              const QString& tax1Name, const QString& tax2Name)
{
    accounts_ = accounts;
    taxes_ = taxes;
    const QString na = QStringLiteral("N/A");
    CheckTAX1applies->setText(taxes.rate1Percent.isZero() ? na : tax1Name);
    CheckTAX2applies->setText(taxes.rate2Percent.isZero() ? na : tax2Name);
    CheckTAX1applies->setToolTip(QStringLiteral(" GL: ") + taxes.account1 + QLatin1Char(' '));
    CheckTAX2applies->setToolTip(QStringLiteral(" GL: ") + taxes.account2 + QLatin1Char(' '));
    RefreshGLaccounts();
}

// Refills the list with the accounts that fit the search. Each entry starts with the number and "
// - ", which entryAccount() needs to find its way back to accounts_. The account already taken is
// blanked too, so a line does not keep one that the new search may not stand for: hasAccount() is
// false until an account is taken again.
void FrameTrxDetail::RefreshGLaccounts()
{
    // Built in memory at every keystroke and handed to the list in one call.
    const QString search = txtFindGL->text();
    QStringList entries;
    for (const ChartAccount& a : accounts_)
        if (OffersAccount(kind_, a, search))
            entries << a.number + QStringLiteral(" - ") +
                           ShownAccountType(kind_, a.type, language_ == QLatin1String("ENGLISH")) +
                           QStringLiteral(" - ") + a.name;
    ComboGLReference->clear();
    ComboGLReference->addItems(entries);
    // Qt selects the first item when items are added to an empty combo box. This undoes it, so
    // that no account looks chosen before one is.
    ComboGLReference->setCurrentIndex(-1);
    txtPosteGL->clear();
    lblGLReference->clear();
}

// Tab follows the order in which each window's line is filled. The account list drops down
// beside the search box and the number box only shows the account taken, so both come after
// the line's fields and commands: Tab out of the invoice's search box goes on to the quantity,
// leaving the list to be used or the editor reset.
void FrameTrxDetail::setTabOrder(WindowKind kind)
{
    const QList<QWidget*> order =
        kind == WindowKind::Invoice
            ? QList<
                  QWidget*>{TxtReference,         txtFindGL,        TxtQty_Paid,      txtUnitPrice,
                            txtNoTaxAmount,       TxtAssetNumber,   TxtDescription1,  TxtComment,
                            CheckItems,           TxtTAX1amount,    CheckTAX1applies, TxtTAX2amount,
                            CheckTAX2applies,     txtLineAmount,    CmdAddDetailLine, CmdCancel,
                            CmdEffacerImputation, ComboGLReference, txtPosteGL}
            : QList<QWidget*>{
                  TxtInvoice_Date,      txtFindGL,        TxtQty_Paid,      txtUnitPrice,
                  txtNoTaxAmount,       TxtReference,     TxtDescription1,  TxtAssetNumber,
                  TxtTAX1amount,        CheckTAX1applies, TxtTAX2amount,    CheckTAX2applies,
                  txtLineAmount,        TxtComment,       CmdAddDetailLine, CmdCancel,
                  CmdEffacerImputation, txtPosteGL,       ComboGLReference};
    // QWidget::setTabOrder() puts the second widget right after the first, so the pairs must run
    // from the start of the list. The class name is needed because this class's own setTabOrder()
    // hides it.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void FrameTrxDetail::txtFindGL_Change()
{
    // Loading a line of an issued document writes here too: no list is rebuilt then.
    const QString status = status_ ? status_() : QString();
    // The status is looked up as part of one text, so " Incomplet" matches inside " Incomplete"
    // while " UnPaid" does not match. An empty status counts as open. Returning here also keeps
    // txtPosteGL, which RefreshGLaccounts() would blank.
    if (!status.isEmpty() && !QStringLiteral(" Incomplete À Émettre ToBeIssued").contains(status))
        return;
    RefreshGLaccounts();
}

// Turns a row of the filtered list into an index of accounts_, or -1 for a row that does not
// exist. The separator is part of the comparison: an entry that begins "120 - " starts with "12"
// but not with "12 - ", so account 12 is not mistaken for 120.
int FrameTrxDetail::entryAccount(int index) const
{
    if (index < 0 || index >= ComboGLReference->count())
        return -1;
    const QString entry = ComboGLReference->itemText(index);
    for (int k = 0; k < accounts_.size(); ++k)
        if (entry.startsWith(accounts_[k].number + QStringLiteral(" - ")))
            return k;
    return -1;
}

// NoFocus keeps both Tab and a click out of the closed box, which read-only alone would not do.
void FrameTrxDetail::setAssetOpen(bool open)
{
    TxtAssetNumber->setReadOnly(!open);
    TxtAssetNumber->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    QPalette pal = TxtAssetNumber->palette();
    pal.setColor(QPalette::Base,
                 open ? TxtDescription1->palette().color(QPalette::Base) : QColor(224, 224, 224));
    TxtAssetNumber->setPalette(pal);
}

// Makes accounts_[k] the line's account. k is not checked, so callers must rule out -1 first. With
// moveOn the focus goes to the next box to fill, the amount for a cheque and the quantity for an
// invoice; without it the focus stays where the user put it.
void FrameTrxDetail::takeAccount(int k, bool moveOn)
{
    const ChartAccount& a = accounts_[k];
    txtPosteGL->setText(a.number);
    lblGLReference->setText(QLatin1Char(' ') + a.name);
    // The asset number is asked only of asset accounts (in cheques, bank accounts are not).
    bool asset = !a.type.isEmpty() && QStringLiteral("Actif Asset").contains(a.type);
    if (kind_ == WindowKind::Cheque && a.code.startsWith(QStringLiteral("Ba")))
        asset = false;
    setAssetOpen(asset);
    // A cheque line without a quantity gets 1. If a unit price is already typed, this change runs
    // quantityOrPriceChanged(), which gives the amount.
    if (kind_ == WindowKind::Cheque && LineDecimal::fromText(TxtQty_Paid->text()).isZero())
        TxtQty_Paid->setText(QStringLiteral("1"));
    if (moveOn)
        (kind_ == WindowKind::Cheque ? txtNoTaxAmount : TxtQty_Paid)->setFocus();
}

// Takes the chosen account unless the choice came from a key. Walking the closed list with the
// arrows reports a choice at each step, and taking it would move the focus out of the list;
// leaveList() takes the account then.
void FrameTrxDetail::ComboGLReference_Click(int index)
{
    if (ignoreNextClick_) {
        ignoreNextClick_ = false;
        return;
    }
    const int k = entryAccount(index);
    if (k >= 0)
        takeAccount(k);
}

// Decides by how many entries the search left: none blanks the account and goes on to the amount,
// one is taken, several send the focus to the list. Enter runs it for the invoice, leaving the box
// runs it for the cheque.
void FrameTrxDetail::searchChoice()
{
    const int n = ComboGLReference->count();
    if (n == 0) {
        ComboGLReference->setCurrentIndex(-1);
        txtPosteGL->clear();
        lblGLReference->clear();
        txtNoTaxAmount->setFocus();
    } else if (n == 1) {
        const int k = entryAccount(0);
        if (k < 0)
            return;
        ComboGLReference->setCurrentIndex(0);
        takeAccount(k);
    } else {
        ComboGLReference->setFocus();
    }
}

// The invoice's search box left with an account's number, or with a search that lists one
// account alone, takes that account as the cheque's does, so that the number shown is the line's;
// the focus goes where the person sent it.
void FrameTrxDetail::takeTypedAccount()
{
    const QString typed = txtFindGL->text().trimmed().toUpper();
    // Moving into the list is choosing from it, not taking the number typed.
    if (typed.isEmpty() || txtFindGL->isReadOnly() || loading_ || core::FieldRefusalPending() ||
        QApplication::focusWidget() == ComboGLReference)
        return;
    // An exact number wins over the count of entries: with 120 and 1200 both listed, typing 120
    // takes 120. A partial text is enough only when a single entry is left.
    int index = -1;
    for (int i = 0; i < ComboGLReference->count() && index < 0; ++i) {
        const int k = entryAccount(i);
        if (k >= 0 && accounts_[k].number.toUpper() == typed)
            index = i;
    }
    if (index < 0 && ComboGLReference->count() == 1)
        index = 0;
    const int k = entryAccount(index);
    if (k < 0)
        return;
    ComboGLReference->setCurrentIndex(index);
    takeAccount(k, false);
}

// Leaving the list counts as choosing: with three entries and none selected, the first is taken.
// The flag is cleared at once, so a key pressed earlier cannot swallow the next real click. After
// a mouse click elsewhere the focus is left alone.
void FrameTrxDetail::leaveList(bool clickedAway)
{
    ignoreNextClick_ = false;
    if (ComboGLReference->count() == 0)
        return;
    if (ComboGLReference->currentIndex() < 0)
        ComboGLReference->setCurrentIndex(0);
    const int k = entryAccount(ComboGLReference->currentIndex());
    if (k >= 0)
        takeAccount(k, !clickedAway);
}

// Compares exactly, without the case folding of takeAccountNumber(). The text was copied from the
// chart, so it matches as long as that account is listed.
bool FrameTrxDetail::hasAccount() const
{
    const QString n = txtPosteGL->text();
    return !n.isEmpty() && std::any_of(accounts_.begin(), accounts_.end(),
                                       [&](const ChartAccount& a) { return a.number == n; });
}

bool FrameTrxDetail::addingMode() const
{
    return CmdAddDetailLine->text().startsWith(QLatin1Char('A'));
}

// Empties the editor for a new line and returns it to adding mode. loading_ must be set before the
// number boxes are cleared, or one clear would refigure the others. It does not stop
// taxBoxClicked() from repainting a tax box when its tick changes.
void FrameTrxDetail::reset()
{
    CmdAddDetailLine->setText(addCaption());
    CmdEffacerImputation->hide();
    loading_ = true;
    ComboGLReference->setCurrentIndex(-1);
    txtPosteGL->show();
    lblGLReference->show();
    LblFindGL->setText(QStringLiteral("GL"));
    txtFindGL->clear();
    for (QLineEdit* e : {txtLineAmount, txtNoTaxAmount, TxtTAX1amount, TxtTAX2amount, TxtReference,
                         TxtQty_Paid, txtUnitPrice, TxtDescription1, TxtComment, TxtAssetNumber})
        e->clear();
    // Called directly because clearing txtFindGL sends no signal when it was already empty, and
    // txtFindGL_Change() may return early on the document's status.
    RefreshGLaccounts();
    CheckTAX1applies->setChecked(!taxes_.rate1Percent.isZero());
    CheckTAX1applies->setEnabled(!taxes_.rate1Percent.isZero());
    CheckTAX2applies->setChecked(!taxes_.rate2Percent.isZero());
    CheckTAX2applies->setEnabled(!taxes_.rate2Percent.isZero());
    loading_ = false;
    // The cheque's next line starts from the same date.
    if (kind_ == WindowKind::Cheque && TxtInvoice_Date->isVisibleTo(window()))
        TxtInvoice_Date->setFocus();
    else
        TxtReference->setFocus();
}

// Shows a stored line with its own figures: loading_ holds back the recomputation, so a tax
// adjusted by hand is not replaced. Load after setLocked(false) and after any change of the search
// box, because both can reach RefreshGLaccounts(), which blanks the account.
void FrameTrxDetail::load(const LineEditorValues& v)
{
    loading_ = true;
    // A line whose account is no longer listed loads without one: it must be chosen again.
    const auto listed = std::find_if(accounts_.begin(), accounts_.end(),
                                     [&](const ChartAccount& a) { return a.number == v.account; });
    txtPosteGL->setText(listed == accounts_.end() ? QString() : listed->number);
    lblGLReference->setText(listed == accounts_.end() ? QString()
                                                      : QLatin1Char(' ') + listed->name);
    TxtReference->setText(v.reference);
    TxtDescription1->setText(v.description);
    TxtComment->setText(v.comment);
    TxtAssetNumber->setText(v.assetNumber);
    const QChar mark = QLocale().decimalPoint().front();
    TxtTAX1amount->setText(v.tax1.isZero() ? QString() : AmountText(v.tax1));
    TxtTAX2amount->setText(v.tax2.isZero() ? QString() : AmountText(v.tax2));
    txtNoTaxAmount->setText(AmountText(v.amount));
    txtLineAmount->setText(AmountText(v.lineTotal));
    CheckTAX1applies->setChecked(v.tax1Applies);
    CheckTAX2applies->setChecked(v.tax2Applies);
    txtUnitPrice->setText(GeneralText(v.unitPrice, mark));
    TxtQty_Paid->setText(GeneralText(v.quantity, mark));
    // The asset number of the picked line: open for asset accounts (or an unknown type).
    const QString type = listed == accounts_.end() ? QString() : listed->type;
    // An empty type is contained in any text, so it passes this test; takeAccount() rules it out
    // with isEmpty().
    const bool asset = QStringLiteral("Actif Asset").contains(type);
    setAssetOpen(asset);
    const bool fr = language_ == QLatin1String("FRENCH");
    // From here on addingMode() is false, until reset() writes the adding caption again.
    CmdAddDetailLine->setText(fr ? QStringLiteral("Modifier") : QStringLiteral("Modify"));
    loading_ = false;
}

// Collects the boxes without judging them; valuesHeld() and hasAccount() are the checks to make
// beforehand. The account's name comes from the chart when the number is listed, otherwise from
// the label without its leading space.
LineEditorValues FrameTrxDetail::values() const
{
    LineEditorValues v;
    v.account = txtPosteGL->text();
    v.accountName = lblGLReference->text().trimmed();
    for (const ChartAccount& a : accounts_)
        if (a.number == v.account)
            v.accountName = a.name;
    v.reference = TxtReference->text();
    v.description = TxtDescription1->text();
    v.comment = TxtComment->text();
    v.assetNumber = TxtAssetNumber->text();
    v.quantity = LineDecimal::fromText(TxtQty_Paid->text());
    v.unitPrice = LineDecimal::fromText(txtUnitPrice->text());
    v.amount = LineAmount(txtNoTaxAmount->text());
    v.tax1 = LineAmount(TxtTAX1amount->text());
    v.tax2 = LineAmount(TxtTAX2amount->text());
    v.lineTotal = LineAmount(txtLineAmount->text());
    v.tax1Applies = CheckTAX1applies->isChecked();
    v.tax2Applies = CheckTAX2applies->isChecked();
    return v;
}

// loading_ stays false here so that writing the amount runs amountChanged(), which figures the
// taxes and the total: a quantity of 3 at 10.00 writes 30.00, and the rest follows from that.
void FrameTrxDetail::quantityOrPriceChanged()
{
    if (loading_)
        return;
    const auto q = TypedFactor(TxtQty_Paid);
    const auto price = TypedFactor(txtUnitPrice);
    if (!q || !price)
        return;
    const Money p = Extension(*q, *price);
    // An empty or zero factor leaves the amount as it is, and so does a product the line cannot
    // hold (leaving the box refuses it).
    if (!p.isZero() && p.isHeld())
        SetText(txtNoTaxAmount, AmountText(p));
}

// Passes on the texts rather than values(), so that one that is not a number can be seen as such.
// TypedLine is filled by position: quantity, price, amount, first tax, second tax, total.
bool FrameTrxDetail::valuesHeld() const
{
    TypedLine line{TxtQty_Paid->text(),   txtUnitPrice->text(),  txtNoTaxAmount->text(),
                   TxtTAX1amount->text(), TxtTAX2amount->text(), txtLineAmount->text()};
    line.tax1Applies = CheckTAX1applies->isChecked();
    line.tax2Applies = CheckTAX2applies->isChecked();
    return LineHeld(line, taxes_);
}

QString FrameTrxDetail::numbersRefusal() const
{
    return core::MsgNumbersRefused({TxtQty_Paid->text(), txtUnitPrice->text(),
                                    txtNoTaxAmount->text(), TxtTAX1amount->text(),
                                    TxtTAX2amount->text(), txtLineAmount->text()});
}

// Call it only with loading_ set. Otherwise writing the total would run totalChanged(), which
// would work the amount and taxes out again from their own sum. One unreadable box leaves the old
// total standing.
void FrameTrxDetail::writeTotal()
{
    const auto b = TypedAmount(txtNoTaxAmount);
    const auto t1 = TypedAmount(TxtTAX1amount);
    const auto t2 = TypedAmount(TxtTAX2amount);
    if (!b || !t1 || !t2)
        return;
    const Money sum = *b + *t1 + *t2;
    SetText(txtLineAmount, sum.isZero() ? QString() : AmountText(sum));
}

// Figures what follows from the amount, replacing taxes typed by hand. The second tax is charged
// on the amount plus the first tax, so the first must be written before it. At rates of 5% and
// 10%, 100.00 gives 5.00, then 10% of 105.00 or 10.50, and a total of 115.50.
void FrameTrxDetail::amountChanged()
{
    if (loading_)
        return;
    const auto b = TypedAmount(txtNoTaxAmount);
    if (!b)
        return;
    loading_ = true;
    const auto q = TypedFactor(TxtQty_Paid);
    // With a zero or unreadable quantity there is nothing to divide by, and the unit price keeps
    // its text.
    if (q && !q->isZero())
        SetText(txtUnitPrice, UnitPriceText(*b, *q, QLocale().decimalPoint().front()));
    SetText(TxtTAX1amount,
            CheckTAX1applies->isChecked() ? AmountText(TaxAt(*b, taxes_.rate1Percent)) : QString());
    // Read back as written: blank when the line cannot hold it.
    const Money t1 = LineAmount(TxtTAX1amount->text());
    SetText(TxtTAX2amount, CheckTAX2applies->isChecked()
                               ? AmountText(TaxAt(*b + t1, taxes_.rate2Percent))
                               : QString());
    writeTotal();
    loading_ = false;
}

// A first tax corrected by hand changes what the second is charged on: with 100.00 and a second
// rate of 10%, typing 6.00 gives 10.60 and a total of 116.60. The amount is left alone.
void FrameTrxDetail::tax1Changed()
{
    if (loading_)
        return;
    const auto b = TypedAmount(txtNoTaxAmount);
    const auto t1 = TypedAmount(TxtTAX1amount);
    if (!b || !t1)
        return;
    loading_ = true;
    SetText(TxtTAX2amount, CheckTAX2applies->isChecked()
                               ? AmountText(TaxAt(*b + *t1, taxes_.rate2Percent))
                               : QString());
    writeTotal();
    loading_ = false;
}

void FrameTrxDetail::tax2Changed()
{
    if (loading_)
        return;
    loading_ = true;
    writeTotal();
    loading_ = false;
}

// Works backward from a typed total: at 5% and 10%, 115.50 goes back to 100.00, 5.00 and 10.50.
// The total itself is not rewritten, so typing in it is not disturbed, and loading_ keeps the new
// amount from figuring the taxes forward again.
void FrameTrxDetail::totalChanged()
{
    if (loading_)
        return;
    const auto total = TypedAmount(txtLineAmount);
    if (!total)
        return;
    loading_ = true;
    const BackwardAmounts back = ComputeBackward(*total, CheckTAX1applies->isChecked(),
                                                 CheckTAX2applies->isChecked(), taxes_);
    SetText(TxtTAX2amount, CheckTAX2applies->isChecked() ? AmountText(back.tax2) : QString());
    SetText(TxtTAX1amount, CheckTAX1applies->isChecked() ? AmountText(back.tax1) : QString());
    SetText(txtNoTaxAmount, back.amount.isZero() ? QString() : AmountText(back.amount));
    loading_ = false;
}

// Runs at each change of a tick, by code too, and paints the box even while loading_ is set; only
// the figures are held back then. Unticking the first tax in the example of amountChanged()
// empties it, charges the second on 100.00 and brings the total to 110.00.
void FrameTrxDetail::taxBoxClicked(QCheckBox* box, QLineEdit* field)
{
    const bool on = box->isChecked();
    field->setReadOnly(!on);
    // White when the tax applies, light grey (192, 192, 192) when it does not.
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, on ? QColor(Qt::white) : QColor(192, 192, 192));
    field->setPalette(pal);
    if (!on)
        field->clear();
    amountChanged();
}

// Brings a typed amount to the two-decimal form: 12.5 becomes 12.50 where the decimal mark is a
// point. A zero total is left blank, as writeTotal() leaves it.
void FrameTrxDetail::rewriteAmount(QLineEdit* e)
{
    const Money m = LineAmount(e->text());
    SetText(e, e == txtLineAmount && m.isZero() ? QString() : AmountText(m));
}

bool FrameTrxDetail::amountKey(QLineEdit* e, int key)
{
    // Up and down walk the column of amounts.
    QLineEdit* const column[] = {txtNoTaxAmount, TxtTAX1amount, TxtTAX2amount, txtLineAmount};
    // For a box outside the column, the quantity or the unit price, std::find returns the end,
    // which gives 4.
    const int at = int(std::find(std::begin(column), std::end(column), e) - std::begin(column));
    if (at == 4)
        return false;
    QLineEdit* target = nullptr;
    if (key == Qt::Key_Up)
        target = at == 0 ? txtLineAmount : column[at - 1];
    else if (key == Qt::Key_Down && at < 3)
        target = column[at + 1];
    // A read-only target leaves the focus where it is: with the first tax unticked, Down from the
    // amount does not move.
    if (target && target->isEnabled() && target->isVisible() && !target->isReadOnly())
        target->setFocus();
    return target != nullptr;
}

// Returning true ends the event here; otherwise it can go on to the widget. The order of the tests
// matters, since the cast to QLineEdit further down would also accept the search, description and
// reference boxes, which have rules of their own.
bool FrameTrxDetail::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ComboGLReference) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Moving the focus is what takes the account: with the drop-down closed, the
                // FocusOut it causes runs leaveList().
                ignoreNextClick_ = false;
                TxtDescription1->setFocus();
                return true;
            }
            // Another key may step through the entries, so the next choice reported is not taken
            // by ComboGLReference_Click().
            ignoreNextClick_ = true;
        } else if (event->type() == QEvent::FocusOut && !ComboGLReference->view()->isVisible()) {
            // Taken from the focus change itself: moving the focus again inside it would drop
            // the click the person made on another field.
            leaveList(static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason);
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched == txtFindGL) {
        if (event->type() == QEvent::KeyPress) {
            // The cheque's account box moves on; the invoice's runs the search.
            if (kind_ == WindowKind::Cheque)
                return core::EnterMovesOn(txtFindGL, event) || QFrame::eventFilter(watched, event);
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                searchChoice();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && kind_ == WindowKind::Cheque) {
            // The focus going back to a refused field is no choice of the person's.
            if (!core::FieldRefusalPending())
                searchChoice();
        } else if (kind_ == WindowKind::Invoice && core::LeavesField(event)) {
            takeTypedAccount();
        }
        return QFrame::eventFilter(watched, event);
    }
    if (watched == TxtDescription1 || (watched == TxtReference && kind_ == WindowKind::Cheque)) {
        // Enter moves on like Tab and never adds the line; the description is selected whole.
        if (watched == TxtDescription1)
            core::SelectsWholeText(TxtDescription1, event);
        if (core::EnterMovesOn(static_cast<QWidget*>(watched), event))
            return true;
        return QFrame::eventFilter(watched, event);
    }
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (!e)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        core::SelectsWholeText(e, event);
        break;
    case QEvent::FocusOut:
        // A read-only box cannot have been typed in and is not checked. When KeepHeldLine()
        // returns false, the text stays as typed instead of being rewritten.
        if (e->isReadOnly() || !core::KeepHeldLine(e, valuesHeld(),
                                                   {TxtQty_Paid, txtUnitPrice, txtNoTaxAmount,
                                                    TxtTAX1amount, TxtTAX2amount, txtLineAmount}))
            break;
        // Quantity and unit price keep their text, since the two-decimal form would cut 0.125
        // short.
        if (e != TxtQty_Paid && e != txtUnitPrice)
            rewriteAmount(e);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        const bool cheque = kind_ == WindowKind::Cheque;
        // In a cheque Enter goes from the first tax to the second, then to the reference. In an
        // invoice it is used up and the focus stays in the tax box.
        if (e == TxtTAX1amount || e == TxtTAX2amount) {
            if (cheque)
                (e == TxtTAX1amount ? static_cast<QWidget*>(TxtTAX2amount) : TxtReference)
                    ->setFocus();
        } else if (e == txtLineAmount && cheque) {
            TxtReference->setFocus();
        } else {
            return core::EnterMovesOn(e, event);
        }
        return true;
    }
    case QEvent::KeyRelease:
        amountKey(e, static_cast<QKeyEvent*>(event)->key());
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void FrameTrxDetail::zeroAmounts()
{
    // Written without the loading guard: the recomputations run on the zeros.
    TxtQty_Paid->setText(QStringLiteral("0"));
    // The quantity is already 0 here, so amountChanged() leaves the unit price alone instead of
    // dividing by it.
    txtNoTaxAmount->setText(AmountText(Money()));
    TxtTAX1amount->setText(AmountText(Money()));
    TxtTAX2amount->setText(AmountText(Money()));
    // Has to come last: the writes above can end in writeTotal(), which shows a zero sum as blank
    // and would remove this 0.00.
    txtLineAmount->setText(AmountText(Money()));
}

// Locking makes the boxes read-only and also hides and disables the whole frame. Unlocking shows
// it again but does not enable the tick boxes; reset() does that, according to the tax rates.
void FrameTrxDetail::setLocked(bool locked)
{
    const bool fr = language_ == QLatin1String("FRENCH");
    const bool cheque = kind_ == WindowKind::Cheque;
    LblFindGL->setText(
        locked ? (cheque ? (fr ? QStringLiteral("entré par") : QStringLiteral("entry by"))
                         : (fr ? QStringLiteral("par") : QStringLiteral("by")))
               : QStringLiteral("GL"));
    if (!locked)
        txtFindGL->clear();
    for (QLineEdit* e :
         {TxtInvoice_Date, txtFindGL, TxtQty_Paid, txtUnitPrice, txtLineAmount, txtNoTaxAmount,
          TxtTAX1amount, TxtTAX2amount, TxtDescription1, TxtComment, TxtAssetNumber, TxtReference})
        e->setReadOnly(locked);
    // An invoice's reference stays locked outside item mode.
    if (kind_ == WindowKind::Invoice && !locked)
        setReferenceOpen(CheckItems->isChecked());
    CmdCancel->setVisible(!locked);
    CmdAddDetailLine->setVisible(!locked);
    lblGLReference->setVisible(locked || !txtPosteGL->text().isEmpty());
    if (locked) {
        CheckTAX1applies->setEnabled(false);
        CheckTAX2applies->setEnabled(false);
    }
    setVisible(!locked);
    setEnabled(!locked);
}

} // namespace quorvane::accounting
