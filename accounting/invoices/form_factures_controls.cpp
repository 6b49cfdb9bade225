// The invoice window's controls, laid out with Qt layouts so that both languages fit.
#include "accounting/control_names.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/payee_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::accounting
{

namespace
{

// Used for all four grids of the window, so that they share one look.
QTableView* Grid(QWidget* parent, const char* name)
{
    auto* g = RowGrid(parent, name);
    // The style is set on the horizontal header itself, so the cells and the row headers keep
    // their own colours.
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #FFFFC0; }"));
    return g;
}

} // namespace

// Builds from the outside in: a frame, its layout, then the controls placed in it. Each control
// gets a name as it is created, and that name is what a findChild lookup from another window would
// use. Apart from the two PrtScr buttons, no button gets a caption here.
void FormFactures::buildControls()
{
    // Passing the window installs this as its layout; the register and the document are then
    // stacked in it, one above the other.
    auto* top = new QVBoxLayout(this);

    // ---- Register ----
    FrameFind = Named(new QFrame(this), QStringLiteral("FrameFind"));
    auto* find = new QVBoxLayout(FrameFind);
    // Has no parent yet. The addLayout call below hands it to the register's layout, which then
    // owns it.
    auto* filters = new QHBoxLayout;
    lblComboListType = Named(new QLabel(FrameFind), QStringLiteral("lblComboListType"));
    ComboListType = Named(new QComboBox(FrameFind), QStringLiteral("ComboListType"));
    lblComboMois = Named(new QLabel(FrameFind), QStringLiteral("lblComboMois"));
    ComboMois = Named(new QComboBox(FrameFind), QStringLiteral("ComboMois"));
    // The number in the name tells two labels apart: (1) belongs to the register's filter, (0) to
    // the document's field.
    lblSuccursale1 = Named(new QLabel(FrameFind), QStringLiteral("lblSuccursale(1)"));
    ComboSuccursale = Named(new QComboBox(FrameFind), QStringLiteral("ComboSuccursale"));
    CmdNewDuplicate = Named(new QPushButton(FrameFind), QStringLiteral("CmdNewDuplicate"));
    // The element type is spelled out because the list mixes labels and combo boxes, from which a
    // plain braced list could not deduce one type.
    for (QWidget* w : std::initializer_list<QWidget*>{lblComboListType, ComboListType, lblComboMois,
                                                      ComboMois, lblSuccursale1, ComboSuccursale})
        filters->addWidget(w);
    // Takes up the free width, which pushes CmdNewDuplicate to the right edge.
    filters->addStretch();
    filters->addWidget(CmdNewDuplicate);
    find->addLayout(filters);
    gridTransactions = Grid(FrameFind, "gridTransactions");
    // Stretch 1 against 0 for the other rows gives the grid the register's spare height.
    find->addWidget(gridTransactions, 1);
    auto* totals = new QHBoxLayout;
    LblDue = Named(new QLabel(FrameFind), QStringLiteral("LblDue"));
    LblTotalDue = Named(new QLabel(FrameFind), QStringLiteral("LblTotalDue"));
    totals->addWidget(LblDue);
    totals->addWidget(LblTotalDue);
    totals->addStretch();
    txtFindCheckNumber = Named(new QLineEdit(FrameFind), QStringLiteral("txtFindCheckNumber"));
    cmdgridTransactionsReport = Named(new QPushButton(QStringLiteral("PrtScr"), FrameFind),
                                      QStringLiteral("cmdgridTransactionsReport"));
    totals->addWidget(txtFindCheckNumber);
    totals->addWidget(cmdgridTransactionsReport);
    find->addLayout(totals);
    auto* ageing = new QGridLayout;
    // Sits in column 0 beside the amounts, which is why the loop below starts at column 1.
    Lbl306090[5] = Named(new QLabel(FrameFind), QStringLiteral("Lbl306090(5)"));
    ageing->addWidget(Lbl306090[5], 1, 0);
    // Index i goes to column i + 1, label in row 0 and amount in row 1; index 4 thus ends in
    // column 5.
    for (int i = 0; i < 5; ++i) {
        Lbl306090[i] = Named(new QLabel(FrameFind), QStringLiteral("Lbl306090(%1)").arg(i));
        txt306090[i] = Named(new QLineEdit(FrameFind), QStringLiteral("txt306090(%1)").arg(i));
        // Read-only rather than disabled, so an amount can still be selected and copied.
        txt306090[i]->setReadOnly(true);
        txt306090[i]->setAlignment(Qt::AlignRight);
        ageing->addWidget(Lbl306090[i], 0, i + 1, Qt::AlignCenter);
        ageing->addWidget(txt306090[i], 1, i + 1);
    }
    find->addLayout(ageing);
    top->addWidget(FrameFind);

    // ---- Document ----
    FrameDetail = Named(new QFrame(this), QStringLiteral("FrameDetail"));
    auto* detail = new QVBoxLayout(FrameDetail);
    auto* header = new QFrame(FrameDetail);
    // No member points to this frame, so its object name is the way to find it later.
    header->setObjectName(QStringLiteral("FrameCheque"));
    auto* hg = new QGridLayout(header);
    CmdChercher = Named(new QPushButton(header), QStringLiteral("CmdChercher"));
    hg->addWidget(CmdChercher, 0, 0);

    ComboContactType = Named(new QComboBox(header), QStringLiteral("ComboContactType"));
    // ComboContactType has to exist first, as it is handed in here. FramePayTo is used on the next
    // lines, so this call must come before them.
    TakePayeeFrame(*this, BuildPayeeFrame(header, ComboContactType, true));
    // Covers rows 1 to 6 of columns 0 and 1, which leaves columns 2 to 4 to the header fields.
    hg->addWidget(FramePayTo, 1, 0, 6, 2);
    // The result grid takes the name block's place beside the search controls, which stay in
    // reach for another search while it is shown.
    gridContacts = Grid(FramePayTo, "gridContacts");
    // The cast is unchecked: it relies on the payee frame having a grid layout. A change of that
    // layout's type has to be matched here.
    static_cast<QGridLayout*>(FramePayTo->layout())->addWidget(gridContacts, 0, 2, 7, 1);

    LblStatutLbl = Named(new QLabel(header), QStringLiteral("LblStatutLbl"));
    LblStatut = Named(new QLabel(header), QStringLiteral("LblStatut"));
    CheckShowHelp = Named(new QCheckBox(header), QStringLiteral("CheckShowHelp"));
    hg->addWidget(LblStatutLbl, 0, 2);
    hg->addWidget(LblStatut, 0, 3);
    hg->addWidget(CheckShowHelp, 0, 4);
    // The parent is the window and no layout holds these labels, so they float over the other
    // controls and need a position from the code that shows them.
    for (int i = 0; i < 2; ++i) {
        txtStatusTooltip[size_t(i)] =
            Named(new QLabel(this), QStringLiteral("txtStatusTooltip(%1)").arg(i));
        txtStatusTooltip[size_t(i)]->setFrameShape(QFrame::Box);
        // Without a filled background the controls underneath would show through the text.
        txtStatusTooltip[size_t(i)]->setAutoFillBackground(true);
        txtStatusTooltip[size_t(i)]->hide();
    }
    // Takes the pointers by reference, so that the window's members are the ones assigned. The
    // label goes to column 2 and the box to column 3 of the given row. Names arrive as plain char
    // pointers, which QStringLiteral cannot take, hence fromLatin1.
    auto field = [&](QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName,
                     int row) {
        label = Named(new QLabel(header), QString::fromLatin1(labelName));
        edit = Named(new QLineEdit(header), QString::fromLatin1(editName));
        hg->addWidget(label, row, 2);
        hg->addWidget(edit, row, 3);
    };
    field(LblTrx_Number, "LblTrx_Number", TxtTrx_Number, "TxtTrx_Number", 1);
    field(lblTrx_Date, "lblTrx_Date", txtTrx_Date, "txtTrx_Date", 2);
    field(lblInvoice_Total, "lblInvoice_Total", txtInvoice_Total, "txtInvoice_Total", 3);
    field(lblReason, "lblReason", txtReason, "txtReason", 4);
    field(lblSuccursale0, "lblSuccursale(0)", txtSuccursale, "txtSuccursale", 5);
    txtSuccursale->setReadOnly(true);
    field(lblPaidAmount, "lblPaidAmount", txtPaidAmount, "txtPaidAmount", 6);
    txtPaidAmount->setReadOnly(true);
    lblUnpaidAmount = Named(new QLabel(header), QStringLiteral("lblUnpaidAmount"));
    txtUnpaidAmount = Named(new QLineEdit(header), QStringLiteral("txtUnpaidAmount"));
    txtUnpaidAmount->setReadOnly(true);
    // Row 7 lies below the payee frame, which ends at row 6, and above the commands in row 8.
    hg->addWidget(lblUnpaidAmount, 7, 2);
    hg->addWidget(txtUnpaidAmount, 7, 3);
    CheckComputeAmount = Named(new QCheckBox(header), QStringLiteral("CheckComputeAmount"));
    // Row 3 puts the box beside the invoice total.
    hg->addWidget(CheckComputeAmount, 3, 4);
    LblPrintDate = Named(new QLabel(header), QStringLiteral("LblPrintDate"));
    LblCashedDate = Named(new QLabel(header), QStringLiteral("LblCashedDate"));
    hg->addWidget(LblPrintDate, 1, 4);
    hg->addWidget(LblCashedDate, 2, 4);
    CmdSave = Named(new QPushButton(header), QStringLiteral("CmdSave"));
    cmdPrintInvoice = Named(new QPushButton(header), QStringLiteral("cmdPrintInvoice"));
    CmdCancelCheck = Named(new QPushButton(header), QStringLiteral("CmdCancelCheck"));
    CmdPrintScreen =
        Named(new QPushButton(QStringLiteral("PrtScr"), header), QStringLiteral("CmdPrintScreen"));
    auto* commands = new QHBoxLayout;
    // All four are push buttons, so here the plain braced list can deduce its type.
    for (QPushButton* b : {CmdSave, cmdPrintInvoice, CmdCancelCheck, CmdPrintScreen})
        commands->addWidget(b);
    // Spans the five columns 0 to 4, under both the payee frame and the fields.
    hg->addLayout(commands, 8, 0, 1, 5);
    LblMessage = Named(new QLabel(header), QStringLiteral("LblMessage"));
    LblMessage->setStyleSheet(QStringLiteral("color: red;"));
    hg->addWidget(LblMessage, 9, 0, 1, 5);
    detail->addWidget(header);

    auto* linesRow = new QHBoxLayout;
    gridDetail = Grid(FrameDetail, "gridDetail");
    // With 3 here and 1 for the side column, the lines get about three quarters of the width.
    linesRow->addWidget(gridDetail, 3);
    auto* side = new QVBoxLayout;
    CheckDisplayComments =
        Named(new QCheckBox(FrameDetail), QStringLiteral("CheckDisplayComments"));
    side->addWidget(CheckDisplayComments);
    lblTotalNoTax = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalNoTax"));
    lblTotalTax1 = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalTax1"));
    lblTotalTax2 = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalTax2"));
    lblTotalWithTax = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalWithTax"));
    // The order matters: amount before tax, first tax, second tax, amount with tax.
    side->addLayout(totalsCaptions_.layOut(
        FrameDetail, {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax}));
    side->addStretch();
    linesRow->addLayout(side, 1);
    detail->addLayout(linesRow, 1);
    FrameTrxDetail_ = new FrameTrxDetail(FrameDetail, DocumentWindow::Invoice);
    // The label is read at each call, so the frame sees the status shown at that moment and not
    // the one at build time. The lambda holds the window's pointer and must not be called once the
    // window is gone.
    FrameTrxDetail_->setStatusSource([this] { return LblStatut->text(); });
    detail->addWidget(FrameTrxDetail_);
    FrameEncaisse = Named(new QFrame(FrameDetail), QStringLiteral("FrameEncaisse"));
    auto* pays = new QVBoxLayout(FrameEncaisse);
    pays->addWidget(Named(new QLabel(FrameEncaisse), QStringLiteral("lblEncaisse")));
    gridEncaisse = Grid(FrameEncaisse, "gridEncaisse");
    pays->addWidget(gridEncaisse);
    detail->addWidget(FrameEncaisse);
    top->addWidget(FrameDetail);

    // Needs no place in a layout: it is hidden and serves to hold text.
    TxtTransaction_Number = Named(new QLineEdit(this), QStringLiteral("TxtTransaction_Number"));
    TxtTransaction_Number->hide();
    txtYellowSticker = Named(new QLineEdit(this), QStringLiteral("txtYellowSticker"));
    txtYellowSticker->hide();
    // The reference parameter makes the call set the member itself. The window is the parent, so
    // the buttons are deleted with it.
    auto hidden = [&](QPushButton*& b, const char* name) {
        b = Named(new QPushButton(this), QString::fromLatin1(name));
        b->hide();
    };
    hidden(cmdFormLoad, "cmdFormLoad");
    hidden(CmdShowDetails, "CmdShowDetails");
    hidden(CmdNew, "CmdNew");
    hidden(CmdResetContactInformation, "CmdResetContactInformation");
    hidden(cmdSaveYellowSticker, "cmdSaveYellowSticker");
    hidden(CmdSetFocusOnFilter, "CmdSetFocusOnFilter");
}

} // namespace quorvane::accounting
