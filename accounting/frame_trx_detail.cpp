/*
 * Builds the line editor and keeps its amounts in step while the user types. An edit to quantity,
 * price, amount or a tax tick reads the controls through values(), runs ComputeForward on the
 * result and writes taxes and total back through showForward(). The controls themselves hold the
 * line being edited; beside them the class keeps the chart, the taxes, the language and loading_,
 * which silences the handlers while code fills the controls. The adding or changing mode lives in
 * the caption of CmdAddDetailLine. setChart() should come before reset(), which ticks the taxes
 * from the rates last given.
 */
#include "accounting/frame_trx_detail.h"

#include "accounting/form_factures_logic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvane::accounting
{

using core::Money;

namespace
{

// Returns the control with its own type, so that creating, naming and storing it fit in one
// statement.
template <class T> T* Named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

FrameTrxDetail::FrameTrxDetail(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("FrameTrxDetail"));
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    LblFindGL = Named(new QLabel(QStringLiteral("GL"), this), "LblFindGL");
    txtFindGL = Named(new QLineEdit(this), "txtFindGL");
    ComboGLReference = Named(new QComboBox(this), "ComboGLReference");
    txtPosteGL = Named(new QLineEdit(this), "txtPosteGL");
    // The account can't be typed: it comes from a pick in the list or from load(), and
    // hasAccount() checks it against the chart.
    txtPosteGL->setReadOnly(true);
    lblGLReference = Named(new QLabel(this), "lblGLReference");
    TxtReference = Named(new QLineEdit(this), "TxtReference");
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

    // Makes a caption without text and records it for setLanguage(), which hands out texts by
    // position. The order of the caption() calls below must therefore match the order of the two
    // text arrays there.
    auto caption = [&](const char* name) {
        auto* l = Named(new QLabel(this), name);
        captions_ << l;
        return l;
    };
    grid->addWidget(LblFindGL, 0, 0);
    grid->addWidget(txtFindGL, 0, 1);
    grid->addWidget(ComboGLReference, 0, 2, 1, 3);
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

    // textChanged also fires when code changes the text, so clearing a search that isn't empty
    // refilters the list and empties the chosen account.
    connect(txtFindGL, &QLineEdit::textChanged, this, &FrameTrxDetail::RefreshGLaccounts);
    connect(ComboGLReference, qOverload<int>(&QComboBox::activated), this,
            &FrameTrxDetail::ComboGLReference_Click);
    // textEdited fires for typing only, not for setText(). The handlers can thus write to each
    // other's boxes without starting a loop. The tax amounts and the total have no handler here: a
    // typed value stays until the next computation overwrites it.
    for (QLineEdit* e : {TxtQty_Paid, txtUnitPrice})
        connect(e, &QLineEdit::textEdited, this, &FrameTrxDetail::quantityOrPriceChanged);
    connect(txtNoTaxAmount, &QLineEdit::textEdited, this, &FrameTrxDetail::amountChanged);
    for (QCheckBox* c : {CheckTAX1applies, CheckTAX2applies})
        connect(c, &QCheckBox::toggled, this, &FrameTrxDetail::taxesChanged);
    connect(CmdCancel, &QPushButton::clicked, this, &FrameTrxDetail::reset);
    // Comes last because it writes to the captions and buttons made above.
    setLanguage(language_);
}

void FrameTrxDetail::setLanguage(const QString& uiLanguage)
{
    language_ = uiLanguage;
    const bool fr = uiLanguage == QLatin1String("FRENCH");
    // One text for each caption, in the order they were created. The loop runs over captions_, so
    // a new caption needs an entry at the same place in both arrays, or the read goes past their
    // end.
    const char* const fre[] = {"Référence", "Description", "Quantitée",   "$ unitaire",
                               "Montant",   "avec Taxes",  "Commentaire", "No d'actif"};
    const char* const eng[] = {"Reference", "Description", "Quantity", "Unit Price",
                               "Amount",    "with Taxes",  "Comment",  "Asset No"};
    for (int i = 0; i < captions_.size(); ++i)
        captions_[i]->setText(QString::fromUtf8(fr ? fre[i] : eng[i]));
    CmdCancel->setText(fr ? QStringLiteral("&Rétablir") : QStringLiteral("Reset"));
    CmdEffacerImputation->setText(fr ? QStringLiteral("Effacer") : QStringLiteral("Erase"));
    // The mode is read from the old caption before it is replaced, so a change of language keeps
    // it: "Modify" becomes "Modifier", not "Ajouter". A button still without text, as during
    // construction, counts as adding.
    CmdAddDetailLine->setText(addingMode() || CmdAddDetailLine->text().isEmpty()
                                  ? (fr ? QStringLiteral("Ajouter") : QStringLiteral("Add"))
                                  : (fr ? QStringLiteral("Modifier") : QStringLiteral("Modify")));
}

// Refilling the list empties the account in the editor, so a stored line has to be loaded after
// this call. The ticks of the tax boxes keep their state until reset() or load() sets them.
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

void FrameTrxDetail::RefreshGLaccounts()
{
    ComboGLReference->clear();
    // The account number goes in as item data, so a pick is resolved without taking the displayed
    // text apart.
    for (const ChartAccount& a : accounts_)
        if (OffersAccount(a, txtFindGL->text()))
            ComboGLReference->addItem(a.number + QStringLiteral(" - ") + a.type +
                                          QStringLiteral(" - ") + a.name,
                                      a.number);
    // A combo box selects the first item added to it when empty; -1 undoes that, so no account
    // looks chosen before the user picks one.
    ComboGLReference->setCurrentIndex(-1);
    txtPosteGL->clear();
    lblGLReference->clear();
}

// Runs on the user's pick only, as activated isn't sent for changes made by code. If the number
// isn't in the chart, the previous account stays.
void FrameTrxDetail::ComboGLReference_Click(int index)
{
    const QString number = ComboGLReference->itemData(index).toString();
    for (const ChartAccount& a : accounts_)
        if (a.number == number) {
            txtPosteGL->setText(a.number);
            lblGLReference->setText(QLatin1Char(' ') + a.name);
            return;
        }
}

// Searches the whole chart, not just the accounts the search text leaves in the list. A loaded
// line whose account isn't in the chart gives false, as does an empty account.
bool FrameTrxDetail::hasAccount() const
{
    const QString n = txtPosteGL->text();
    return !n.isEmpty() && std::any_of(accounts_.begin(), accounts_.end(),
                                       [&](const ChartAccount& a) { return a.number == n; });
}

// Relies on the captions: "Add" and "Ajouter" start with A, "Modify" and "Modifier" don't. A new
// wording or language must keep that difference.
bool FrameTrxDetail::addingMode() const
{
    return CmdAddDetailLine->text().startsWith(QLatin1Char('A'));
}

void FrameTrxDetail::reset()
{
    const bool fr = language_ == QLatin1String("FRENCH");
    CmdAddDetailLine->setText(fr ? QStringLiteral("Ajouter") : QStringLiteral("Add"));
    CmdEffacerImputation->hide();
    // Needed for the tax boxes: toggled fires on setChecked() too, and would start a computation
    // on a half-cleared editor.
    loading_ = true;
    ComboGLReference->setCurrentIndex(-1);
    txtPosteGL->show();
    lblGLReference->show();
    LblFindGL->setText(QStringLiteral("GL"));
    txtFindGL->clear();
    for (QLineEdit* e : {txtLineAmount, txtNoTaxAmount, TxtTAX1amount, TxtTAX2amount, TxtReference,
                         TxtQty_Paid, txtUnitPrice, TxtDescription1, TxtComment, TxtAssetNumber})
        e->clear();
    // Called directly because clearing a search box that is already empty sends no signal, and the
    // old account would remain.
    RefreshGLaccounts();
    // A tax with a zero rate is unticked and can't be ticked; any other starts ticked.
    CheckTAX1applies->setChecked(!taxes_.rate1Percent.isZero());
    CheckTAX1applies->setEnabled(!taxes_.rate1Percent.isZero());
    CheckTAX2applies->setChecked(!taxes_.rate2Percent.isZero());
    CheckTAX2applies->setEnabled(!taxes_.rate2Percent.isZero());
    loading_ = false;
    TxtReference->setFocus();
}

// Shows the stored taxes and total as they are. Without loading_, a changed tick would run
// taxesChanged() and replace them with freshly computed ones.
void FrameTrxDetail::load(const LineEditorValues& v)
{
    loading_ = true;
    txtPosteGL->setText(v.account);
    lblGLReference->setText(QLatin1Char(' ') + v.accountName);
    TxtReference->setText(v.reference);
    TxtDescription1->setText(v.description);
    TxtComment->setText(v.comment);
    TxtAssetNumber->setText(v.assetNumber);
    TxtQty_Paid->setText(v.quantity.toText4());
    txtUnitPrice->setText(v.unitPrice.toText4());
    txtNoTaxAmount->setText(v.amount.toText());
    TxtTAX1amount->setText(v.tax1.isZero() ? QString() : v.tax1.toText());
    TxtTAX2amount->setText(v.tax2.isZero() ? QString() : v.tax2.toText());
    txtLineAmount->setText(v.lineTotal.toText());
    CheckTAX1applies->setChecked(v.tax1Applies);
    CheckTAX2applies->setChecked(v.tax2Applies);
    const bool fr = language_ == QLatin1String("FRENCH");
    CmdAddDetailLine->setText(fr ? QStringLiteral("Modifier") : QStringLiteral("Modify"));
    loading_ = false;
}

LineEditorValues FrameTrxDetail::values() const
{
    LineEditorValues v;
    v.account = txtPosteGL->text();
    // The shown name, less its leading space, serves for an account outside the chart; otherwise
    // the chart's name replaces it.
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
    v.amount = Money::fromText(txtNoTaxAmount->text());
    v.tax1 = Money::fromText(TxtTAX1amount->text());
    v.tax2 = Money::fromText(TxtTAX2amount->text());
    v.lineTotal = Money::fromText(txtLineAmount->text());
    v.tax1Applies = CheckTAX1applies->isChecked();
    v.tax2Applies = CheckTAX2applies->isChecked();
    return v;
}

// Writes only the computed boxes, leaving quantity, price and amount alone so the box being typed
// in isn't disturbed. A tax that doesn't apply shows blank rather than zero.
void FrameTrxDetail::showForward(const LineEditorValues& v)
{
    loading_ = true;
    TxtTAX1amount->setText(v.tax1Applies ? v.tax1.toText() : QString());
    TxtTAX2amount->setText(v.tax2Applies ? v.tax2.toText() : QString());
    txtLineAmount->setText(v.lineTotal.toText());
    loading_ = false;
}

void FrameTrxDetail::quantityOrPriceChanged()
{
    if (loading_)
        return;
    LineEditorValues v = values();
    // A blank quantity counts as one, so a price of 12.50 alone gives an amount of 12.50. A typed
    // 0 stays zero and makes the amount zero.
    const LineDecimal qty =
        TxtQty_Paid->text().trimmed().isEmpty() ? LineDecimal::fromInt(1) : v.quantity;
    v.amount = Times(qty, v.unitPrice);
    loading_ = true;
    txtNoTaxAmount->setText(v.amount.toText());
    loading_ = false;
    ComputeForward(v, taxes_);
    showForward(v);
}

// Works backwards from the amount to the unit price: 90.00 with a quantity of 4 gives 22.5. The
// amount box itself isn't rewritten.
void FrameTrxDetail::amountChanged()
{
    if (loading_)
        return;
    LineEditorValues v = values();
    // A zero quantity is replaced by one to avoid dividing by zero. Only a blank box gets the 1
    // written into it; a typed 0 stays on screen.
    const LineDecimal qty = v.quantity.isZero() ? LineDecimal::fromInt(1) : v.quantity;
    loading_ = true;
    if (TxtQty_Paid->text().trimmed().isEmpty())
        TxtQty_Paid->setText(QStringLiteral("1"));
    txtUnitPrice->setText(Divide(v.amount, qty).toText4());
    loading_ = false;
    ComputeForward(v, taxes_);
    showForward(v);
}

void FrameTrxDetail::taxesChanged()
{
    if (loading_)
        return;
    LineEditorValues v = values();
    ComputeForward(v, taxes_);
    showForward(v);
}

// Leaves the unit price, the account, the texts and the tax ticks as they are. No computation
// follows, as setText() doesn't send textEdited.
void FrameTrxDetail::zeroAmounts()
{
    loading_ = true;
    TxtQty_Paid->setText(QStringLiteral("0"));
    txtNoTaxAmount->setText(QStringLiteral("0.00"));
    TxtTAX1amount->setText(QStringLiteral("0.00"));
    TxtTAX2amount->setText(QStringLiteral("0.00"));
    txtLineAmount->setText(QStringLiteral("0.00"));
    loading_ = false;
}

void FrameTrxDetail::setLocked(bool locked)
{
    LblFindGL->setText(locked ? (language_ == QLatin1String("FRENCH") ? QStringLiteral("par")
                                                                      : QStringLiteral("by"))
                              : QStringLiteral("GL"));
    // Clearing a search that held text also empties the account, so load() belongs after
    // unlocking, not before.
    if (!locked)
        txtFindGL->clear();
    for (QLineEdit* e :
         {txtFindGL, TxtQty_Paid, txtUnitPrice, txtLineAmount, txtNoTaxAmount, TxtTAX1amount,
          TxtTAX2amount, TxtDescription1, TxtComment, TxtAssetNumber, TxtReference})
        e->setReadOnly(locked);
    CmdCancel->setVisible(!locked);
    CmdAddDetailLine->setVisible(!locked);
    lblGLReference->setVisible(locked || !txtPosteGL->text().isEmpty());
    // Unlocking doesn't enable the tax boxes again; reset() does, according to the rates.
    if (locked) {
        CheckTAX1applies->setEnabled(false);
        CheckTAX2applies->setEnabled(false);
    }
    setVisible(!locked);
    setEnabled(!locked);
}

} // namespace quorvane::accounting
