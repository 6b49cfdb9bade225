// The cheque frame's controls, laid out with Qt layouts so that both languages fit.
#include "accounting/cheques/form_cheques.h"
#include "accounting/control_names.h"
#include "accounting/payee_frame.h"

#include "accounting/cheques/cheque_line_grid.h"
#include "accounting/invoices/frame_trx_detail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::accounting
{

// Builds the cheque header, the line grid with its totals, the line editor, the help boxes and the
// hidden controls. FrameDetail, FrameFind, CmdChercher, ComboContactType and ComboBanqueName are
// used but not created here, so they must exist before the call. The order inside counts as well:
// the payee frame is taken over before FramePayTo is placed, and gridDetail exists before
// ChequeLineGrid is built on it. Many captions are left blank, so the texts have to be set
// afterwards.
void FormCheques::buildDocumentControls()
{
    auto* detail = new QVBoxLayout(FrameDetail);
    detail->setContentsMargins(0, 0, 0, 0);

    FrameCheque = Named(new QFrame(FrameDetail), QStringLiteral("FrameCheque"));
    auto* hg = new QGridLayout(FrameCheque);
    hg->setContentsMargins(2, 2, 2, 2);
    CmdChercher->setParent(FrameCheque);
    hg->addWidget(CmdChercher, 0, 0);

    TakePayeeFrame(*this, BuildPayeeFrame(FrameCheque, ComboContactType, false));
    hg->addWidget(FramePayTo, 1, 0, 6, 2);
    gridContacts = RowGrid(FrameCheque, "gridContacts");
    gridContacts->hide();
    // The grid takes the same cells as FramePayTo, rows 1 to 6 of columns 0 and 1. Only one of the
    // two may be visible at a time, and the payee commands show one as they hide the other.
    hg->addWidget(gridContacts, 1, 0, 6, 2);

    LblStatutLbl = Named(new QLabel(FrameCheque), QStringLiteral("LblStatutLbl"));
    LblStatut = Named(new QLabel(FrameCheque), QStringLiteral("LblStatut"));
    LblStatut->setText(QStringLiteral("Mémorisé"));
    // Makes the label paint its own background, so that a palette colour set on it can be seen.
    LblStatut->setAutoFillBackground(true);
    CheckShowHelp = Named(new QCheckBox(FrameCheque), QStringLiteral("CheckShowHelp"));
    auto* status = new QHBoxLayout;
    status->addWidget(LblStatutLbl);
    status->addWidget(LblStatut);
    status->addStretch();
    status->addWidget(CheckShowHelp);
    hg->addLayout(status, 0, 2, 1, 3);
    // The pointers are passed by reference, so the new widgets land in the window's members. The
    // object name is passed apart because it can differ from the member's, as "lblSuccursale(0)"
    // does from lblSuccursale0.
    auto field = [&](QLabel*& label, const char* labelName, QLineEdit*& edit, const char* editName,
                     int row) {
        label = Named(new QLabel(FrameCheque), QString::fromLatin1(labelName));
        edit = Named(new QLineEdit(FrameCheque), QString::fromLatin1(editName));
        hg->addWidget(label, row, 2);
        hg->addWidget(edit, row, 3);
    };
    field(LblTrx_Number, "LblTrx_Number", TxtTrx_Number, "TxtTrx_Number", 1);
    field(lblTrx_Date, "lblTrx_Date", txtTrx_Date, "txtTrx_Date", 2);
    field(lblInvoice_Total, "lblInvoice_Total", txtInvoice_Total, "txtInvoice_Total", 3);
    field(lblReason, "lblReason", TxtReason, "TxtReason", 4);
    // Text beyond 100 characters is cut by the box, so a longer remark cannot get through it.
    TxtReason->setMaxLength(100);
    field(lblSuccursale0, "lblSuccursale(0)", txtSuccursale, "txtSuccursale", 5);
    // Read-only stops typing, not setText(): CmdNew_Click still writes the session's branch here.
    txtSuccursale->setReadOnly(true);
    LblComboBanqueName = Named(new QLabel(FrameCheque), QStringLiteral("LblComboBanqueName"));
    ComboBanqueName->setParent(FrameCheque);
    hg->addWidget(LblComboBanqueName, 6, 2);
    hg->addWidget(ComboBanqueName, 6, 3);
    CheckManualCheck = Named(new QCheckBox(FrameCheque), QStringLiteral("CheckManualCheck"));
    LblTrx_Printed_Date = Named(new QLabel(FrameCheque), QStringLiteral("LblTrx_Printed_Date"));
    LblTrx_Cashed_Date = Named(new QLabel(FrameCheque), QStringLiteral("LblTrx_Cashed_Date"));
    // Lets the label receive mouse moves while no button is held down.
    LblTrx_Cashed_Date->setMouseTracking(true);
    LblTermes = Named(new QLabel(QStringLiteral("NET"), FrameCheque), QStringLiteral("LblTermes"));
    LblTermes->hide();
    hg->addWidget(CheckManualCheck, 1, 4);
    hg->addWidget(LblTrx_Printed_Date, 2, 4);
    hg->addWidget(LblTrx_Cashed_Date, 3, 4);
    hg->addWidget(LblTermes, 4, 4);
    // Column 3 takes the spare width, so the boxes grow with the window and the labels beside them
    // do not.
    hg->setColumnStretch(3, 1);

    cmdSave = Named(new QPushButton(FrameCheque), QStringLiteral("cmdSave"));
    CmdCancelCheck = Named(new QPushButton(FrameCheque), QStringLiteral("CmdCancelCheck"));
    CmdPrintScreen = Named(new QPushButton(QStringLiteral("PrtScr"), FrameCheque),
                           QStringLiteral("CmdPrintScreen"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, CmdCancelCheck, CmdPrintScreen})
        commands->addWidget(b);
    commands->addStretch();
    // Row 7 is the first one below the payee block, which ends at row 6, so the buttons can span
    // all five columns. The message follows in row 8.
    hg->addLayout(commands, 7, 0, 1, 5);
    LblMessage = Named(new QLabel(FrameCheque), QStringLiteral("LblMessage"));
    LblMessage->setWordWrap(true);
    LblMessage->setStyleSheet(QStringLiteral("color: red;"));
    hg->addWidget(LblMessage, 8, 0, 1, 5);
    detail->addWidget(FrameCheque);

    auto* linesRow = new QHBoxLayout;
    gridDetail = RowGrid(FrameDetail, "gridDetail");
    // A stretch of 3 against 1 for the side column gives the grid about three quarters of the
    // width: near 600 of 800 pixels.
    linesRow->addWidget(gridDetail, 3);
    auto* side = new QVBoxLayout;
    CheckDisplayComments =
        Named(new QCheckBox(FrameDetail), QStringLiteral("CheckDisplayComments"));
    side->addWidget(CheckDisplayComments);
    lblTotalNoTax = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalNoTax"));
    lblTotalTax1 = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalTax1"));
    lblTotalTax2 = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalTax2"));
    lblTotalWithTax = Named(new QLabel(FrameDetail), QStringLiteral("lblTotalWithTax"));
    side->addLayout(totalsCaptions_.layOut(
        FrameDetail, {lblTotalNoTax, lblTotalTax1, lblTotalTax2, lblTotalWithTax}));
    // A box of the invoice window's name that nothing here reads.
    CheckComputeAmount = Named(new QCheckBox(FrameDetail), QStringLiteral("CheckComputeAmount"));
    side->addWidget(CheckComputeAmount);
    side->addStretch();
    linesRow->addLayout(side, 1);
    detail->addLayout(linesRow, 1);
    FrameTrxDetail_ = new FrameTrxDetail(FrameDetail, DocumentWindow::Cheque);
    // The lambda reads the label each time it is called, so the line editor gets the present
    // status and not the one at build time.
    FrameTrxDetail_->setStatusSource([this] { return LblStatut->text(); });
    detail->addWidget(FrameTrxDetail_);
    lineGrid_ = new ChequeLineGrid(gridDetail, lines_);

    // Help boxes float over the window, shown one at a time.
    for (int i = 0; i < int(txtTooltip.size()); ++i) {
        QLabel* box = Named(new QLabel(this), QStringLiteral("txtTooltip(%1)").arg(i));
        box->setFrameShape(QFrame::Box);
        box->setAutoFillBackground(true);
        // Only box 0, which the layout gives a width, wraps. The floating boxes break lines just
        // where their text does.
        box->setWordWrap(i == 0);
        box->hide();
        txtTooltip[size_t(i)] = box;
    }
    // The locked-cheque notice sits in the layout where the line editor would be.
    detail->addWidget(txtTooltip[0]);

    CmdNewDuplicate = Named(new QPushButton(FrameFind), QStringLiteral("CmdNewDuplicate"));
    // The button goes above what the find frame already holds. If that frame's layout is not a
    // QVBoxLayout the cast gives null, and the button exists without being placed.
    if (auto* find = qobject_cast<QVBoxLayout*>(FrameFind->layout()))
        find->insertWidget(0, CmdNewDuplicate, 0, Qt::AlignLeft);

    txtYellowSticker = Named(new QLineEdit(this), QStringLiteral("txtYellowSticker"));
    txtYellowSticker->hide();
    // These buttons serve as entry points for code, not for the mouse. click() works on a hidden
    // button, and the cheque commands press CmdNew and CmdResetContactInformation that way.
    auto hidden = [&](QPushButton*& b, const char* name) {
        b = Named(new QPushButton(this), QString::fromLatin1(name));
        b->hide();
    };
    hidden(CmdNew, "CmdNew");
    hidden(CmdResetContactInformation, "CmdResetContactInformation");
    hidden(cmdSaveYellowSticker, "cmdSaveYellowSticker");
}

} // namespace quorvane::accounting
