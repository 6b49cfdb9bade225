// The construction of the purchase-order window's controls.
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "purchasing/order_window_helpers.h"
#include "purchasing/orders/po_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::purchasing
{

namespace
{
// Hands back the pointer it was given with its own type, so a control can be built, named and
// stored in its member in one expression. The object name is what findChild and style sheet
// selectors match, so renaming a control here can break a lookup that the compiler doesn't check.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// With marksRow true, one whole row at a time can be selected, as in the order, line and revision
// grids; with false nothing can be selected, as in the supplier item and reception grids.
QTableView* grid(const char* name, bool marksRow)
{
    auto* g = named(new QTableView, name);
    SetUpGrid(g, QAbstractItemView::SelectRows,
              marksRow ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    // Tab then leaves the grid for the next control instead of walking through its cells.
    g->setTabKeyNavigation(false);
    return g;
}

// The name must not be null, since its first character is read to tell whether there is one.
// Without a name the object name stays empty. No text is set, so a caption stays blank until it is
// filled by its name or its member.
QLabel* label(const char* name = "")
{
    auto* l = new QLabel;
    if (*name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Builds a combo that takes only list entries or, when editable, typed text as well.
QComboBox* combo(const char* name, bool editable)
{
    auto* c = named(new QComboBox, name);
    c->setEditable(editable);
    // Without this, pressing Enter on typed text would add that text to the list as a new entry.
    if (editable)
        c->setInsertPolicy(QComboBox::NoInsert);
    // The width follows the minimum length of 10 characters set below, not the longest entry, so
    // filling the list with long names does not widen the window.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(10);
    return c;
}
} // namespace

// Prepares a text box for edit tracking and returns it, so the call can wrap the construction. The
// saved value starts empty, enablesLine records whether the box counts towards enabling the line,
// and the filter lets this window's eventFilter see the box's events before the box does.
// Properties are looked up by their text, so a misspelt name yields an invalid value instead of an
// error.
QLineEdit* POform::addField(QLineEdit* box, bool enablesLine)
{
    box->setProperty("SavedValueTag", QString());
    box->setProperty("enablesLine", enablesLine);
    box->installEventFilter(this);
    return box;
}

// Creates the controls that the member pointers refer to; those pointers hold nothing usable
// before this has run. Most controls are created without a parent and get one when their layout is
// attached to a frame, which also gives the frame the duty of deleting them. A control left out of
// every layout needs its parent set by hand.
void POform::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    // ---- Find frame ----
    FrameFind = named(new QFrame, "FrameFind");
    auto* find = new QGridLayout(FrameFind);
    find->setContentsMargins(0, 0, 0, 0);
    TxtFindPOnumber = named(new QLineEdit, "TxtFindPOnumber");
    Label8 = label("Label8");
    TxtFindRequisitionNumber = named(new QLineEdit, "TxtFindRequisitionNumber");
    ComboRequerant = combo("ComboRequerant", false);
    ComboSuccursale = combo("ComboSuccursale", false);
    lblSuccursale1 = label("lblSuccursale1");
    CheckShowClosedPO = named(new QCheckBox, "CheckShowClosedPO");
    gridPO = grid("gridPO", true);
    find->addWidget(lblSuccursale1, 0, 4);
    find->addWidget(TxtFindPOnumber, 1, 0);
    find->addWidget(Label8, 1, 1);
    find->addWidget(TxtFindRequisitionNumber, 1, 2);
    find->addWidget(ComboRequerant, 1, 3);
    find->addWidget(ComboSuccursale, 1, 4);
    find->addWidget(CheckShowClosedPO, 1, 5);
    find->addWidget(gridPO, 2, 0, 1, 6);
    // The last column takes the spare width, so the search boxes stay together at the left while
    // the grid below spans all six columns.
    find->setColumnStretch(5, 1);
    // The find frame and the order frame are both added with a stretch of 1: shown together they
    // share the spare height, and when one is hidden the other gets it all.
    outer->addWidget(FrameFind, 1);

    // ---- Order frame ----
    FramePO = named(new QFrame, "FramePO");
    auto* po = new QVBoxLayout(FramePO);
    po->setContentsMargins(0, 0, 0, 0);

    auto* top = new QHBoxLayout;
    CmdChercher = named(new QPushButton(QStringLiteral("<<")), "CmdChercher");
    TxtPOnumber = named(new QLineEdit, "TxtPOnumber");
    TxtPOnumber->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(224, 224, 224); }"));
    // The order number is set up by hand instead of through addField, so it carries no enablesLine
    // property; reading that property gives an invalid value, which converts to false.
    TxtPOnumber->setProperty("SavedValueTag", QString());
    TxtPOnumber->installEventFilter(this);
    HoldOrderNumber(TxtPOnumber);
    LblStatus = label("LblStatus");
    LblStatusDate = label("LblStatusDate");
    LblPO_Date = label("LblPO_Date");
    auto* revCaption = label("LblRevisionCaption");
    revCaption->setText(QStringLiteral("Rév."));
    LblRevision = label("LblRevision");
    LblRevision->setProperty("SavedValueTag", QString());
    cmdSave = named(new QPushButton, "cmdSave");
    CmdFermerEngager = named(new QPushButton, "CmdFermerEngager");
    CmdFiche = named(new QPushButton, "CmdFiche");
    // The element type is spelled out because the list mixes buttons, labels and a text box, from
    // which no common type can be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{CmdChercher, TxtPOnumber, LblStatus, LblStatusDate,
                                         LblPO_Date, revCaption, LblRevision})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(cmdSave);
    top->addWidget(CmdFermerEngager);
    // In a frame of their own, so that they switch only one another.
    auto* sendBy = named(new QFrame, "FrameSendBy");
    auto* sendByRow = new QHBoxLayout(sendBy);
    sendByRow->setContentsMargins(0, 0, 0, 0);
    OptionFax = named(new QRadioButton(QStringLiteral("Fax")), "OptionFax");
    OptionEmail = named(new QRadioButton(QStringLiteral("Email")), "OptionEmail");
    OptionPrint = named(new QRadioButton(QStringLiteral("Print")), "OptionPrint");
    for (QRadioButton* option : {OptionFax, OptionEmail, OptionPrint})
        sendByRow->addWidget(option);
    top->addWidget(sendBy);
    top->addWidget(CmdFiche);
    // The row's widgets were added while it had no parent; attaching it here is what makes them
    // children of FramePO.
    po->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* supplier = new QGridLayout;
    LblContactName = label("LblContactName");
    LblAddressA = label("LblAddressA");
    LblAddressB = label("LblAddressB");
    LblAddressC = label("LblAddressC");
    LblState = label("LblState");
    lblZip = label("lblZip");
    lblCountry = label("lblCountry");
    txtPhone = named(new QLineEdit, "txtPhone");
    // Read-only rather than disabled, so the number can still be selected and copied.
    txtPhone->setReadOnly(true);
    txtPhone->setProperty("SavedValueTag", QString());
    LblDevise = label("LblDevise");
    lblLangue = label("lblLangue");
    lblLangue->setProperty("SavedValueTag", QString());
    lblSuccursale0 = label("lblSuccursale0");
    TxtContactPerson = addField(named(new QLineEdit, "TxtContactPerson"), false);
    supplier->addWidget(LblContactName, 0, 0, 1, 3);
    supplier->addWidget(LblAddressA, 1, 0, 1, 3);
    supplier->addWidget(LblAddressB, 2, 0, 1, 3);
    supplier->addWidget(LblAddressC, 3, 0, 1, 3);
    supplier->addWidget(LblState, 4, 0);
    supplier->addWidget(lblZip, 4, 1);
    supplier->addWidget(lblCountry, 4, 2);
    supplier->addWidget(txtPhone, 5, 0);
    supplier->addWidget(LblDevise, 5, 1);
    supplier->addWidget(lblLangue, 5, 2);
    supplier->addWidget(lblSuccursale0, 6, 0);
    // Outside the requisition frame: it stays editable on a completed order.
    supplier->addWidget(label("LabelContactPerson"), 7, 0);
    supplier->addWidget(TxtContactPerson, 7, 1, 1, 2);
    // Spare width is split 2 to 3 between the supplier block and the requisition frame added
    // further down.
    middle->addLayout(supplier, 2);

    FrameTopCorner = named(new QFrame, "FrameTopCorner");
    auto* corner = new QGridLayout(FrameTopCorner);
    corner->setContentsMargins(0, 0, 0, 0);
    cmbRequisition_By = combo("cmbRequisition_By", true);
    TxtRequisition_Number = addField(named(new QLineEdit, "TxtRequisition_Number"), false);
    TxtRequisition_Date = addField(named(new QLineEdit, "TxtRequisition_Date"), false);
    ComboShipVia = combo("ComboShipVia", false);
    ComboPaymentTerms = combo("ComboPaymentTerms", false);
    TxtFAB = addField(named(new QLineEdit, "TxtFAB"), false);
    TxtReason = addField(named(new QLineEdit, "TxtReason"), false);
    // These combos get a saved value like the text boxes, but no event filter is installed on them
    // here, unlike ComboItemNumber.
    for (QComboBox* c : {cmbRequisition_By, ComboShipVia, ComboPaymentTerms})
        c->setProperty("SavedValueTag", QString());
    const std::initializer_list<std::pair<const char*, QWidget*>> cornerRows = {
        {"LabelRequester", cmbRequisition_By},
        {"LabelRequisitionNumber", TxtRequisition_Number},
        {"LabelRequisitionDate", TxtRequisition_Date},
        {"LabelShipVia", ComboShipVia},
        {"LabelPaymentTerms", ComboPaymentTerms},
        {"LabelFab", TxtFAB},
        {"LabelReason", TxtReason}};
    int row = 0;
    for (const auto& [name, field] : cornerRows) {
        // Two caption and field pairs share each grid row. Entry 3, LabelShipVia, goes to row 1,
        // columns 2 and 3; entry 6, LabelReason, goes to row 3, columns 0 and 1. Inserting an
        // entry shifts all those after it.
        corner->addWidget(label(name), row / 2, (row % 2) * 2);
        corner->addWidget(field, row / 2, (row % 2) * 2 + 1);
        ++row;
    }
    middle->addWidget(FrameTopCorner, 3);
    po->addLayout(middle);

    gridTrxDetail = grid("gridTrxDetail", true);
    // The only stretch in the order frame's column, so the order lines grow with the window while
    // the rows around them keep their natural height.
    po->addWidget(gridTrxDetail, 1);

    auto* totals = new QHBoxLayout;
    LabelTax1 = label("LabelTax1");
    LabelTax2 = label("LabelTax2");
    lblTotalNoTax = label("lblTotalNoTax");
    lblTotalTax1 = label("lblTotalTax1");
    lblTotalTax2 = label("lblTotalTax2");
    lblTotalWithTax = label("lblTotalWithTax");
    totals->addStretch(1);
    // No member keeps this caption or LabelGrandTotal, so they can be reached only by object name,
    // whereas the two tax captions have members.
    totals->addWidget(label("LabelTotal"));
    totals->addWidget(lblTotalNoTax);
    totals->addWidget(LabelTax1);
    totals->addWidget(lblTotalTax1);
    totals->addWidget(LabelTax2);
    totals->addWidget(lblTotalTax2);
    totals->addWidget(label("LabelGrandTotal"));
    totals->addWidget(lblTotalWithTax);
    po->addLayout(totals);

    // ---- Line editor ----
    FrameDetail = named(new QFrame, "FrameDetail");
    FrameDetail->setFrameShape(QFrame::StyledPanel);
    auto* detail = new QGridLayout(FrameDetail);
    TxtLineQty = addField(named(new QLineEdit, "TxtLineQty"), true);
    ComboItemNumber = combo("ComboItemNumber", true);
    ComboItemNumber->setProperty("SavedValueTag", QString());
    ComboItemNumber->installEventFilter(this);
    LblUlvoItem = label("LblUlvoItem");
    // A plain label has no clicked signal, so the filter is what brings mouse events on it to the
    // window.
    LblUlvoItem->installEventFilter(this);
    TxtUnitOfMeasure = addField(named(new QLineEdit, "TxtUnitOfMeasure"), true);
    txtUnitprice = addField(named(new QLineEdit, "txtUnitprice"), true);
    // The one text box of the line editor that passes false, so it does not count towards enabling
    // the line.
    txtPosteGL = addField(named(new QLineEdit, "txtPosteGL"), false);
    txtDateRequise = addField(named(new QLineEdit, "txtDateRequise"), true);
    TxtSupplierItemNumber = addField(named(new QLineEdit, "TxtSupplierItemNumber"), true);
    TxtDescription1 = addField(named(new QLineEdit, "TxtDescription1"), true);
    // The limit holds for text set by code as well as typed or pasted: anything past 250
    // characters is cut off.
    TxtDescription1->setMaxLength(250);
    TxtLineComment = addField(named(new QLineEdit, "TxtLineComment"), true);
    txtShipDate = addField(named(new QLineEdit, "txtShipDate"), true);
    TxtWorkOrderNo = addField(named(new QLineEdit, "TxtWorkOrderNo"), true);
    // Holds the editor's ten text boxes, so they can be handled in one loop. The item combo and
    // the two tax check boxes are of other types and must be handled separately. A text box added
    // to the editor has to be entered here as well as in the row table below.
    lineFields_ = {TxtLineQty,     TxtUnitOfMeasure,      txtUnitprice,    txtPosteGL,
                   txtDateRequise, TxtSupplierItemNumber, TxtDescription1, TxtLineComment,
                   txtShipDate,    TxtWorkOrderNo};
    CheckTAX1applies = named(new QCheckBox, "CheckTAX1applies");
    CheckTAX2applies = named(new QCheckBox, "CheckTAX2applies");
    lblLineNoTaxAmount = label("lblLineNoTaxAmount");
    lblTAX1amount = label("lblTAX1amount");
    lblTAX2amount = label("lblTAX2amount");
    lblLineTaxedAmount = label("lblLineTaxedAmount");
    // An empty name marks the row whose caption is LblUlvoItem, created earlier because it needs a
    // member and an event filter.
    const std::initializer_list<std::pair<const char*, QWidget*>> editorRows = {
        {"LabelQty", TxtLineQty},
        {"", ComboItemNumber},
        {"LabelMeasure", TxtUnitOfMeasure},
        {"LabelUnitPrice", txtUnitprice},
        {"LabelGL", txtPosteGL},
        {"LabelDateNeeded", txtDateRequise},
        {"LabelVendorItem", TxtSupplierItemNumber},
        {"LabelDescription", TxtDescription1},
        {"LabelComment", TxtLineComment},
        {"LabelShipDate", txtShipDate},
        {"LabelReference", TxtWorkOrderNo}};
    // The counter is reused from the requisition frame, where it ended at 7, so it must go back to
    // 0.
    row = 0;
    for (const auto& [name, field] : editorRows) {
        // For the item row the name is empty, so the existing label is placed; label("") here
        // would put a blank one in its place.
        detail->addWidget(*name ? label(name) : LblUlvoItem, row, 0);
        detail->addWidget(field, row, 1);
        ++row;
    }
    detail->addWidget(label("LabelLineTotal"), 0, 2);
    detail->addWidget(lblLineNoTaxAmount, 0, 3);
    detail->addWidget(CheckTAX1applies, 1, 2);
    detail->addWidget(lblTAX1amount, 1, 3);
    detail->addWidget(CheckTAX2applies, 2, 2);
    detail->addWidget(lblTAX2amount, 2, 3);
    detail->addWidget(label("LabelLineWithTax"), 3, 2);
    detail->addWidget(lblLineTaxedAmount, 3, 3);
    CmdLineUpdate = named(new QPushButton, "CmdLineUpdate");
    cmdReset = named(new QPushButton, "cmdReset");
    CmdEffacerImputation = named(new QPushButton, "CmdEffacerImputation");
    detail->addWidget(CmdLineUpdate, 4, 2, 1, 2);
    detail->addWidget(cmdReset, 5, 2, 1, 2);
    detail->addWidget(CmdEffacerImputation, 6, 2, 1, 2);

    auto* panels = new QVBoxLayout;
    auto* panelButtons = new QHBoxLayout;
    cmdShowItemDetails = named(new QPushButton, "cmdShowItemDetails");
    cmdShowSupplierItems = named(new QPushButton, "cmdShowSupplierItems");
    cmdShowShipping = named(new QPushButton, "cmdShowShipping");
    cmdShowRevisions = named(new QPushButton, "cmdShowRevisions");
    for (QPushButton* b :
         {cmdShowItemDetails, cmdShowSupplierItems, cmdShowShipping, cmdShowRevisions})
        panelButtons->addWidget(b);
    panels->addLayout(panelButtons);
    gridSupplierItems = grid("gridSupplierItems", false);
    gridReception = grid("gridReception", false);
    gridRevision = grid("gridRevision", true);
    for (QTableView* g : {gridSupplierItems, gridReception, gridRevision}) {
        // All three panels start hidden, and a hidden grid takes no room in the layout, so they
        // can share one place below the buttons.
        g->hide();
        panels->addWidget(g, 1);
    }
    // With a factor of 0 it yields to any visible grid, whose factor is 1. With all the grids
    // hidden it takes up the free height and keeps the buttons at the top.
    panels->addStretch(0);
    detail->addLayout(panels, 7, 0, 5, 4);
    po->addWidget(FrameDetail);

    // ---- Out of sight ----
    CmdShowDetails = named(new QPushButton(QStringLiteral("CmdShowDetails")), "CmdShowDetails");
    CmdAddNewPO = named(new QPushButton(QStringLiteral("CmdAddNewPO")), "CmdAddNewPO");
    cmdRefreshItems = named(new QPushButton, "cmdRefreshItems");
    cmdRefreshItemData =
        named(new QPushButton(QStringLiteral("cmdRefreshItemData")), "cmdRefreshItemData");
    txtMode = named(new QLineEdit, "txtMode");
    TxtContactNumber = named(new QLineEdit, "TxtContactNumber");
    txtTPSnumber = named(new QLineEdit, "txtTPSnumber");
    txtTVPnumber = named(new QLineEdit, "txtTVPnumber");
    ComboPosteGL = combo("ComboPosteGL", false);
    ComboDescription = combo("ComboDescription", false);
    ComboAccountType = combo("ComboAccountType", false);
    ComboAccountCode = combo("ComboAccountCode", false);
    for (QWidget* w : std::initializer_list<QWidget*>{
             CmdShowDetails, CmdAddNewPO, cmdRefreshItems, cmdRefreshItemData, txtMode,
             TxtContactNumber, txtTPSnumber, txtTVPnumber, ComboPosteGL, ComboDescription,
             ComboAccountType, ComboAccountCode}) {
        // These controls are in no layout, so this is what gives them an owner that deletes them.
        w->setParent(FramePO);
        // The explicit hide is needed: showing a parent also shows its children that were not
        // hidden explicitly, and these would appear unplaced over the frame's top left corner.
        // Code can still call click() on a hidden button, but a disabled one ignores it, and
        // disabling FramePO disables them all.
        w->hide();
    }
    outer->addWidget(FramePO, 1);

    // The models are children of the window, not of the grids, so they live as long as it does.
    // Their pointers are set last, so nothing earlier in this method may use them.
    findModel_ = new core::RecordsetModel(core::Session(), this);
    linesModel_ = new core::RecordsetModel(core::Session(), this);
    supplierItemsModel_ = new core::RecordsetModel(core::Session(), this);
    receptionModel_ = new core::RecordsetModel(core::Session(), this);
    revisionModel_ = new core::RecordsetModel(core::Session(), this);
}

} // namespace quorvane::purchasing
