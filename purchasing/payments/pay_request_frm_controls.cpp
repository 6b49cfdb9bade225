// The payment-request window's controls, their captions in both languages and its three grids'
// layouts.
#include "core/ui/grid_footer.h"
#include "core/ui/heading_fit.h"
#include "core/ui/recordset_model.h"
#include "core/ui/text_fit.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "purchasing/item_decimal.h"
#include "purchasing/order_window_helpers.h"
#include "purchasing/payments/pay_request_frm.h"
#include "purchasing/payments/pay_request_frm_texts.h"

#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::purchasing
{

namespace t = pay_request_texts;
using core::ColumnSpec;
using core::RowReader;
using core::Session;

namespace
{

// Grid captions are French in both languages.
ColumnSpec column(const char* name, const char* caption, int width, Qt::Alignment align,
                  bool sortable = true)
{
    // The caption fills both language slots, so retranslating the models leaves these headings in
    // French. It is read as UTF-8 because captions hold accents, while column names are plain
    // Latin-1.
    ColumnSpec s;
    s.column = QString::fromLatin1(name);
    s.caption = {QString::fromUtf8(caption), QString::fromUtf8(caption)};
    s.widthTwips = width;
    // Callers pass only the horizontal half of the alignment; the vertical half is added here.
    s.alignment = align | Qt::AlignVCenter;
    s.sortable = sortable;
    return s;
}

// A stored exact number shown with that many decimals and a trailing blank ("#0.00 ").
ColumnSpec::CellText decimals(const char* name, int places)
{
    // The returned function is stored in a column and runs long after this call, so it keeps its
    // own copies of the name and the places. With two places a stored 12.5 gives "12.50 "; the
    // trailing blank keeps right-aligned digits off the cell's edge.
    const QString c = QString::fromLatin1(name);
    return [c, places](const RowReader& row) {
        return ItemDecimal::fromStored(row.value(c)).fixed(places) + QLatin1Char(' ');
    };
}

// Makes a label without text. The object name is the key by which Form_Language finds it, so a
// caption needs an entry of the same name in kControls. A framed label is a sunken box for a value
// and gets a minimum width, so that it does not collapse while empty.
QLabel* label(QWidget* parent, const char* name, bool framed = false)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    if (framed) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(core::TwipsToPixels(1200));
    }
    return l;
}

// A maxLength of 0 leaves Qt's own default limit in place. A limit set here also cuts text put in
// by code, not just typed text.
QLineEdit* edit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The caption comes later, from Form_Language, which looks the button up by this object name.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Widths narrower than their headings grow to them: the drawn widths were made for a narrower
// font, and a layout made during a click is not seen by the main window's own fitting.
void fitHeadings(QTableView* grid)
{
    // Call this after the model has laid out its columns, because it walks the sections the header
    // has at that moment. It only widens: a column already wider than its heading keeps its width.
    QHeaderView* header = grid->horizontalHeader();
    for (int i = 0; i < header->count(); ++i) {
        const int need = core::HeadingFit::headingWidth(header, i);
        // A hidden section reports a size of 0 and would always look too narrow, so it has to be
        // skipped explicitly.
        if (!header->isSectionHidden(i) && header->sectionSize(i) < need)
            header->resizeSection(i, need);
    }
}

// Red while the value differs from the one loaded, black again when it is the same.
void markChanges(QLineEdit* field)
{
    // The loaded value is read from the field's SavedValueTag property at each change. Setting
    // that property does not repaint anything by itself, so a loader has to set it before the
    // text, or the field is compared with the previous value. While no tag was ever set, the field
    // stays uncoloured. With the tag "Laval", typing "Lava" turns it red and restoring the last
    // letter clears the style.
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        const QVariant saved = field->property("SavedValueTag");
        field->setStyleSheet(saved.isValid() && saved.toString() != text
                                 ? QStringLiteral("QLineEdit { color: red; }")
                                 : QString());
    });
}

} // namespace

// Creates the controls, lays them out and gives the grids their columns. The three models must
// exist beforehand, since their header colours and columns are set here. Captions stay empty until
// Form_Language runs, which in turn needs the object names given here.
void PayRequestFrm::buildControls()
{
    resize(core::TwipsToPixels(11820), core::TwipsToPixels(7815));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // The find panel.
    FrameFind = new QFrame(this);
    FrameFind->setObjectName(QStringLiteral("FrameFind"));
    auto* find = new QVBoxLayout(FrameFind);
    auto* findTop = new QHBoxLayout;
    LblSupplierGrid = label(FrameFind, "LblSupplierGrid");
    QFont bold = LblSupplierGrid->font();
    bold.setBold(true);
    LblSupplierGrid->setFont(bold);
    TxtFindPOnumber = edit(FrameFind, "TxtFindPOnumber", 50);
    TxtFindPOnumber->setMaximumWidth(core::TwipsToPixels(1800));
    findTop->addWidget(LblSupplierGrid, 1);
    findTop->addWidget(TxtFindPOnumber);
    gridPO = new QTableView(FrameFind);
    gridPO->setObjectName(QStringLiteral("gridPO"));
    SetUpGrid(gridPO, QAbstractItemView::SelectRows);
    find->addLayout(findTop);
    find->addWidget(gridPO, 1);
    // Both panels go into the same column with a stretch of 1. A layout skips hidden widgets, so
    // when one panel is hidden the other takes the whole window.
    outer->addWidget(FrameFind, 1);
    // Only the list and the cheques get sort colours; no column of the payment lines is sortable.
    listModel_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    chequesModel_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));

    // The order panel: header and remit-to address above, lines and editor, then totals and
    // cheques side by side.
    FramePO = new QFrame(this);
    FramePO->setObjectName(QStringLiteral("FramePO"));
    auto* order = new QVBoxLayout(FramePO);
    order->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* head = new QGridLayout;
    TxtPOnumber = edit(FramePO, "TxtPOnumber", 50);
    HoldOrderNumber(TxtPOnumber);
    CmdChercher = button(FramePO, "CmdChercher");
    CmdChercher->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    CmdShowDetails = button(FramePO, "CmdShowDetails");
    // This button is not added to a layout, so it has to stay hidden; if shown, it would lie
    // unplaced over the corner of the panel.
    CmdShowDetails->hide();
    LblPO_Date = label(FramePO, "LblPO_Date", true);
    LblRevision = label(FramePO, "LblRevision", true);
    LblContactNumber = label(FramePO, "LblContactNumber", true);
    QPalette blue = LblContactNumber->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    // Blue text and the hand cursor make the number look like a link. QLabel has no clicked
    // signal, so the look brings no action with it: a click has to be handled as a mouse event.
    LblContactNumber->setPalette(blue);
    LblContactNumber->setCursor(Qt::PointingHandCursor);
    lblStatus = label(FramePO, "lblStatus", true);
    lblOrdered_By = label(FramePO, "lblOrdered_By", true);
    // The two names differ only in their digit. The one ending in 1 is the caption and has an
    // entry in kControls; the one ending in 0 shows the order's value and must have none, or a
    // language change would overwrite it.
    lblSuccursaleCaption = label(FramePO, "lblSuccursale1");
    lblSuccursale = label(FramePO, "lblSuccursale0", true);
    txtDevise = edit(FramePO, "txtDevise");
    txtDevise->setReadOnly(true);
    txtDevise->setMaximumWidth(core::TwipsToPixels(900));
    // A currency code, such as "CAD", read whole.
    core::HoldWhole(txtDevise, QStringLiteral("MMM"));
    auto* number = new QHBoxLayout;
    number->addWidget(TxtPOnumber, 1);
    number->addWidget(CmdChercher);
    // Caption labels like this one have no member variable. Their parent frame owns them and the
    // object name is the only way back to them.
    head->addWidget(label(FramePO, "Label6"), 0, 0);
    head->addLayout(number, 0, 1);
    head->addWidget(label(FramePO, "Label1"), 1, 0);
    head->addWidget(LblPO_Date, 1, 1);
    head->addWidget(label(FramePO, "Label27"), 2, 0);
    head->addWidget(LblRevision, 2, 1);
    head->addWidget(label(FramePO, "Label3"), 3, 0);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus, 1);
    status->addWidget(txtDevise);
    head->addLayout(status, 3, 1);
    head->addWidget(label(FramePO, "Label17"), 4, 0);
    head->addWidget(LblContactNumber, 4, 1);
    head->addWidget(lblSuccursaleCaption, 5, 0);
    head->addWidget(lblSuccursale, 5, 1);
    head->addWidget(lblOrdered_By, 6, 1);
    ComboPaymentTerms = new QComboBox(FramePO);
    ComboPaymentTerms->setObjectName(QStringLiteral("ComboPaymentTerms"));
    ComboLangue = new QComboBox(FramePO);
    ComboLangue->setObjectName(QStringLiteral("ComboLangue"));
    // Despite its name, this label captions the payment terms: kControls gives it that text. The
    // language caption is lblLangue0, placed beside ComboLangue further down.
    head->addWidget(label(FramePO, "lblLangue1"), 7, 0);
    head->addWidget(ComboPaymentTerms, 7, 1);
    top->addLayout(head, 1);

    auto* remit = new QGridLayout;
    TxtContactName = edit(FramePO, "TxtContactName", 50);
    TxtAddressA = edit(FramePO, "TxtAddressA", 50);
    TxtAddressB = edit(FramePO, "TxtAddressB", 50);
    TxtAddressC = edit(FramePO, "TxtAddressC", 50);
    TxtState = edit(FramePO, "TxtState", 50);
    TxtPostal_Code = edit(FramePO, "TxtPostal_Code", 50);
    TxtCountry = edit(FramePO, "TxtCountry");
    // The name and the three address lines span both columns; below them each row holds two items
    // side by side.
    remit->addWidget(TxtContactName, 0, 0, 1, 2);
    remit->addWidget(TxtAddressA, 1, 0, 1, 2);
    remit->addWidget(TxtAddressB, 2, 0, 1, 2);
    remit->addWidget(TxtAddressC, 3, 0, 1, 2);
    remit->addWidget(TxtState, 4, 0);
    remit->addWidget(TxtPostal_Code, 4, 1);
    remit->addWidget(TxtCountry, 5, 0);
    auto* language = new QHBoxLayout;
    language->addWidget(label(FramePO, "lblLangue0"));
    language->addWidget(ComboLangue, 1);
    remit->addLayout(language, 5, 1);
    for (QLineEdit* f : {TxtContactName, TxtAddressA, TxtAddressB, TxtAddressC, TxtState,
                         TxtPostal_Code, TxtCountry})
        markChanges(f);
    // The combo boxes compare with a member rather than a property, so they cannot use
    // markChanges. Here there is no "nothing loaded" state: while languageTag_ is empty, any text
    // that is not empty shows red. The tag therefore has to be set before the loaded language is
    // selected. With the tag "Français", choosing "Anglais" turns the box red and going back
    // clears it.
    connect(ComboLangue, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        ComboLangue->setStyleSheet(
            text != languageTag_ ? QStringLiteral("QComboBox { color: red; }") : QString());
    });
    // Same rule, against paymentTermsTag_. The colour is worked out only when the text changes, so
    // a new tag alone leaves the old colour standing.
    connect(ComboPaymentTerms, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        ComboPaymentTerms->setStyleSheet(
            text != paymentTermsTag_ ? QStringLiteral("QComboBox { color: red; }") : QString());
    });
    lblNoFacture = label(FramePO, "lblNoFacture");
    TxtNoFacture = edit(FramePO, "TxtNoFacture", 50);
    lblDateFacture = label(FramePO, "lblDateFacture");
    TxtDateFacture = edit(FramePO, "TxtDateFacture", 10);
    remit->addWidget(lblNoFacture, 6, 0);
    remit->addWidget(TxtNoFacture, 6, 1);
    remit->addWidget(lblDateFacture, 7, 0);
    remit->addWidget(TxtDateFacture, 7, 1);
    top->addLayout(remit, 1);

    auto* commands = new QVBoxLayout;
    CmdDisplayPO = button(FramePO, "CmdDisplayPO");
    CmdSave = button(FramePO, "CmdSave");
    commands->addWidget(CmdDisplayPO);
    commands->addWidget(CmdSave);
    // The stretch takes the spare height, which keeps the two buttons together at the top.
    commands->addStretch(1);
    top->addLayout(commands);
    order->addLayout(top);

    gridTrxDetail = new QTableView(FramePO);
    gridTrxDetail->setObjectName(QStringLiteral("gridTrxDetail"));
    SetUpGrid(gridTrxDetail, QAbstractItemView::SelectRows);
    // This is the only item of the order panel with a stretch, so extra height goes to the payment
    // lines.
    order->addWidget(gridTrxDetail, 1);

    // The line editor.
    FrameAddPOlines = new QFrame(FramePO);
    FrameAddPOlines->setObjectName(QStringLiteral("FrameAddPOlines"));
    FrameAddPOlines->setFrameShape(QFrame::StyledPanel);
    auto* editor = new QGridLayout(FrameAddPOlines);
    editor->setContentsMargins(4, 2, 4, 2);
    TxtItem_Number = edit(FrameAddPOlines, "TxtItem_Number", 50);
    TxtDescription = edit(FrameAddPOlines, "TxtDescription", 250);
    txtQuantity = edit(FrameAddPOlines, "txtQuantity");
    TxtMontant = edit(FrameAddPOlines, "TxtMontant");
    txtTPS = edit(FrameAddPOlines, "txtTPS");
    txtTVP = edit(FrameAddPOlines, "txtTVP");
    txtTotal = edit(FrameAddPOlines, "txtTotal");
    txtTotal->setReadOnly(true);
    // The total is a result, not an input. Read-only alone would still let the field take the
    // focus, so it is also removed from the tab chain. The grey base is set by hand because a
    // read-only field otherwise keeps its normal background.
    txtTotal->setFocusPolicy(Qt::NoFocus);
    QPalette grey = txtTotal->palette();
    grey.setColor(QPalette::Base, QColor(0xE0, 0xE0, 0xE0));
    txtTotal->setPalette(grey);
    TxtGLaccount = edit(FrameAddPOlines, "TxtGLaccount", 50);
    txtUnitprice = edit(FrameAddPOlines, "txtUnitprice");
    // Kept out of the table of fields below and so out of the layout; like CmdShowDetails it has
    // to stay hidden.
    txtUnitprice->hide();
    lbl2Measure = label(FrameAddPOlines, "lbl2Measure");
    lblMeasure = label(FrameAddPOlines, "lblMeasure", true);
    // Replaces the wider minimum that a framed label starts with, as a unit of measure is short.
    lblMeasure->setMinimumWidth(core::TwipsToPixels(600));
    // The order of this table is the order on screen: entry n puts its caption in row 0 and its
    // field in row 1 of column n. The last number is the column's share of extra width, so the
    // description grows three times as fast as the quantity. Adding an entry moves the measure and
    // the buttons along with it.
    const struct {
        const char* caption;
        QWidget* field;
        int stretch;
    } fields[] = {{"Label2", TxtItem_Number, 2}, {"Label10", TxtDescription, 3},
                  {"Label20", txtQuantity, 1},   {"Label11", TxtMontant, 1},
                  {"Label16", txtTPS, 1},        {"Label15", txtTVP, 1},
                  {"Label13", txtTotal, 1},      {"Label12", TxtGLaccount, 1}};
    int c = 0;
    for (const auto& f : fields) {
        editor->addWidget(label(FrameAddPOlines, f.caption), 0, c);
        editor->addWidget(f.field, 1, c);
        editor->setColumnStretch(c, f.stretch);
        ++c;
    }
    // After the eight fields c is 8, so the measure takes column 8 and the two buttons column 9.
    editor->addWidget(lbl2Measure, 0, c);
    editor->addWidget(lblMeasure, 1, c);
    cmdAddOrUpdateTrxDetail = button(FrameAddPOlines, "cmdAddOrUpdateTrxDetail");
    cmdReset = button(FrameAddPOlines, "cmdReset");
    editor->addWidget(cmdAddOrUpdateTrxDetail, 0, c + 1);
    editor->addWidget(cmdReset, 1, c + 1);
    order->addWidget(FrameAddPOlines);

    // Totals and cheques.
    auto* bottom = new QHBoxLayout;
    auto* totals = new QGridLayout;
    LblTotalPrevu = label(FramePO, "LblTotalPrevu", true);
    LblTPSPrevu = label(FramePO, "LblTPSPrevu", true);
    LblTVPPrevu = label(FramePO, "LblTVPPrevu", true);
    LblGrandTotalPrevu = label(FramePO, "LblGrandTotalPrevu", true);
    LblTotFacture = label(FramePO, "LblTotFacture", true);
    LblTPSFacture = label(FramePO, "LblTPSFacture", true);
    LblTVPFacture = label(FramePO, "LblTVPFacture", true);
    LblGrandTotalFacture = label(FramePO, "LblGrandTotalFacture", true);
    // The three arrays run in parallel: index k must mean the same figure in each. For k = 2,
    // "Label32" heads LblTVPPrevu and LblTVPFacture. Column 0 holds the row captions, hence k + 1
    // in the grid.
    const char* titles[] = {"Label14", "Label31", "Label32", "Label38"};
    QLabel* expected[] = {LblTotalPrevu, LblTPSPrevu, LblTVPPrevu, LblGrandTotalPrevu};
    QLabel* payable[] = {LblTotFacture, LblTPSFacture, LblTVPFacture, LblGrandTotalFacture};
    totals->addWidget(label(FramePO, "Label18"), 1, 0);
    totals->addWidget(label(FramePO, "Label4"), 2, 0);
    for (int k = 0; k < 4; ++k) {
        QLabel* title = label(FramePO, titles[k]);
        title->setAlignment(Qt::AlignCenter);
        totals->addWidget(title, 0, k + 1);
        for (QLabel* v : {expected[k], payable[k]}) {
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setMinimumWidth(core::TwipsToPixels(1000));
            // Shown until totals are computed, so that the boxes do not start empty.
            v->setText(QStringLiteral("0"));
        }
        totals->addWidget(expected[k], 1, k + 1);
        totals->addWidget(payable[k], 2, k + 1);
    }
    bottom->addLayout(totals);
    auto* cheques = new QVBoxLayout;
    cheques->addWidget(label(FramePO, "Label36"));
    gridCheck = new QTableView(FramePO);
    gridCheck->setObjectName(QStringLiteral("gridCheck"));
    SetUpGrid(gridCheck, QAbstractItemView::SelectRows);
    gridCheck->setMinimumHeight(core::TwipsToPixels(1100));
    cheques->addWidget(gridCheck, 1);
    // The footer works on an existing grid, so it is created after it; FramePO becomes its parent.
    gridCheckFooter = new core::GridFooter(*gridCheck, FramePO);
    cheques->addWidget(gridCheckFooter);
    bottom->addLayout(cheques, 1);
    order->addLayout(bottom);
    outer->addWidget(FramePO, 1);

    // A view has no selection model until it has a model, and giving it a model replaces the
    // selection model. The resets therefore come before the connections below, which would
    // otherwise attach to nothing or to a discarded object.
    gridPOReset();
    gridTrxDetailReset();
    gridCheckReset();
    // This signal follows the keyboard as well as the mouse, and stays silent when only the column
    // changes within a row.
    connect(gridPO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { listRowChanged(current); });
    connect(gridTrxDetail->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { lineRowChanged(); });
    connect(gridCheck->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { chequeRowChanged(); });
}

// Captions are found by object name, first among labels, then among buttons. An entry that matches
// neither is skipped without notice, so a misspelt name shows up only as a caption that stays
// empty or unchanged. The loop also rewrites the line button, which is why the test on
// currentLine_ must come after it.
void PayRequestFrm::Form_Language()
{
    setWindowTitle(t::kCaption);
    for (const auto& c : t::kControls) {
        const QString name = QString::fromLatin1(c.name);
        if (auto* l = findChild<QLabel*>(name))
            l->setText(c.text.text());
        else if (auto* b = findChild<QPushButton*>(name))
            b->setText(c.text.text());
    }
    // The button shows only an icon, so the loop has no caption for it; the accessible name gives
    // screen readers the same words as the tooltip.
    CmdChercher->setToolTip(t::kSearch.text());
    CmdChercher->setAccessibleName(t::kSearch.text());
    // Once an order has reset the editor, the line button keeps its French caption.
    if (currentLine_ != 0)
        cmdAddOrUpdateTrxDetail->setText(t::kUpdateLine);
    listModel_->retranslate();
    linesModel_->retranslate();
    chequesModel_->retranslate();
}

// The columns are described on the first call only. Later calls apply the existing description to
// the grid again and then refit the headings, in that order, so that the fitted widths are the
// ones that remain.
void PayRequestFrm::gridPOReset()
{
    if (listModel_->columnSpecs().isEmpty()) {
        ColumnSpec date = column("Trx_Date", "Date du P.O.", 1800, Qt::AlignHCenter);
        date.format = core::ColumnFormat::Date;
        listModel_->setColumnSpecs(
            {column("Transaction_Number", "P.O. No", 1800, Qt::AlignHCenter), date,
             column("ContactName", "Nom du Fournisseur", 7845, Qt::AlignLeft)});
    }
    listModel_->applyTo(*gridPO);
    fitHeadings(gridPO);
}

void PayRequestFrm::gridTrxDetailReset()
{
    if (linesModel_->columnSpecs().isEmpty()) {
        ColumnSpec planned = column("PlannedAmount", "Montant Prévu", 1110, Qt::AlignRight, false);
        planned.cellText = decimals("PlannedAmount", 2);
        ColumnSpec toPay = column("AmountToPay", "Montant à Payer", 1110, Qt::AlignRight, false);
        toPay.cellText = decimals("AmountToPay", 2);
        // Unit prices keep four decimals where amounts keep two: 0.125 shows as "0.1250 ".
        ColumnSpec price = column("UnitPrice", "Prix Unitaire", 990, Qt::AlignRight, false);
        price.cellText = decimals("UnitPrice", 4);
        linesModel_->setColumnSpecs({
            column("Line_Number", "Ligne", 510, Qt::AlignHCenter, false),
            column("Qty_Invoiced", "Qtée déjà Payée", 810, Qt::AlignHCenter, false),
            column("QtyReceivedUnpaid", "Reçu et non Payé", 825, Qt::AlignHCenter, false),
            column("QtyToPay", "Qté. à Payer", 600, Qt::AlignHCenter, false),
            planned,
            toPay,
            price,
            column("DebitGLAccount", "Poste GL", 990, Qt::AlignHCenter, false),
            column("Item_Number", "Numéro d'Item", 1500, Qt::AlignLeft, false),
            column("Description1", "Description", 1000, Qt::AlignLeft, false),
        });
        // Nothing left to pay: drawn grey.
        linesModel_->setRowStyle([](const RowReader& row) {
            // The test is on the quantity received and unpaid, not on the quantity to pay. A line
            // with 0 unpaid is grey; one with 3 unpaid stays white even if its quantity to pay is
            // set to 0.
            core::CellStyle s;
            s.background =
                ItemDecimal::fromStored(row.value(QStringLiteral("QtyReceivedUnpaid"))).isZero()
                    ? QColor(0xE0, 0xE0, 0xE0)
                    : QColor(255, 255, 255);
            return s;
        });
    }
    linesModel_->applyTo(*gridTrxDetail);
    // Follows applyTo on every reset, so that a click on a heading cannot reorder the payment
    // lines.
    gridTrxDetail->setSortingEnabled(false);
    fitHeadings(gridTrxDetail);
}

// Works like the other two resets, with the repeat call handled first: once the columns exist they
// are only applied and fitted again.
void PayRequestFrm::gridCheckReset()
{
    if (!chequesModel_->columnSpecs().isEmpty()) {
        chequesModel_->applyTo(*gridCheck);
        fitHeadings(gridCheck);
        return;
    }
    const auto date = [](const char* name, const char* caption, int width) {
        // Sets both the centring and the date format, so that the three date columns below cannot
        // drift apart.
        ColumnSpec s = column(name, caption, width, Qt::AlignHCenter);
        s.format = core::ColumnFormat::Date;
        return s;
    };
    ColumnSpec amount = column("Invoice_Total", "Montant du Chèque", 1080, Qt::AlignRight);
    // Compared as text, "1000.00 " would come before "200.00 ".
    amount.format = core::ColumnFormat::Money; // sorted by value
    amount.cellText = decimals("Invoice_Total", 2);
    chequesModel_->setColumnSpecs({
        date("Invoice_Date", "Date de la Facture", 1020),
        column("Invoice_Number", "Numéro de la Facture", 1200, Qt::AlignHCenter),
        amount,
        date("Trx_Date", "Date du Chèque", 1020),
        column("Trx_Number", "Numéro du Chèque", 900, Qt::AlignHCenter),
        column("Status", "Statut du Chèque", 1170, Qt::AlignHCenter),
        date("Trx_Cashed_Date", "Date Encaissé ou Annulé", 600),
    });
    chequesModel_->applyTo(*gridCheck);
    fitHeadings(gridCheck);
}

} // namespace quorvane::purchasing
