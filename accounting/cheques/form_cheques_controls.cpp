// The cheque window's controls, laid out with Qt layouts so that both languages fit.
#include "accounting/cheques/form_cheques.h"
#include "accounting/control_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::accounting
{

// Creates the controls without captions, which Form_Language sets later. Each gets a parent, and
// Qt deletes it with that parent, so the raw pointers in the class own nothing. They also have no
// starting value, so this must run before other code touches them.
void FormCheques::buildControls()
{
    // The register and the cheque frame share this one column. As one is hidden when the other is
    // shown, the visible one gets the room.
    auto* top = new QVBoxLayout(this);

    // ---- Register ----
    FrameFind = Named(new QFrame(this), "FrameFind");
    auto* find = new QVBoxLayout(FrameFind);
    auto* filters = new QHBoxLayout;
    lblComboListType = Named(new QLabel(FrameFind), "lblComboListType");
    ComboListType = Named(new QComboBox(FrameFind), "ComboListType");
    lblComboMois = Named(new QLabel(FrameFind), "lblComboMois");
    ComboMois = Named(new QComboBox(FrameFind), "ComboMois");
    ComboMois->setMaxVisibleItems(15);
    filters->addWidget(lblComboListType);
    filters->addWidget(ComboListType);
    filters->addWidget(lblComboMois);
    filters->addWidget(ComboMois);
    // The stretch takes up the spare width, so the filters stay together at the left when the
    // month list is hidden or a caption grows in the other language.
    filters->addStretch();
    find->addLayout(filters);
    auto* filters2 = new QHBoxLayout;
    lblSelectBank = Named(new QLabel(FrameFind), "lblSelectBank");
    ComboBanqueCopy = Named(new QComboBox(FrameFind), "ComboBanqueCopy");
    // The index in the object name tells this label from lblSuccursale0, the branch label of the
    // cheque itself.
    lblSuccursale1 = Named(new QLabel(FrameFind), "lblSuccursale(1)");
    ComboSuccursale = Named(new QComboBox(FrameFind), "ComboSuccursale");
    // Text typed into the branch list never becomes an entry: only the listed ones are used.
    ComboSuccursale->setEditable(true);
    ComboSuccursale->setInsertPolicy(QComboBox::NoInsert);
    filters2->addWidget(lblSelectBank);
    filters2->addWidget(ComboBanqueCopy);
    filters2->addWidget(lblSuccursale1);
    filters2->addWidget(ComboSuccursale);
    filters2->addStretch();
    find->addLayout(filters2);

    gridTransactions = Named(new QTableView(FrameFind), "gridTransactions");
    // The grid is for reading and choosing: cells cannot be edited, and one whole row is selected
    // at a time. Selecting a row from txtFindCheckNumber_Enter therefore replaces the earlier
    // selection.
    gridTransactions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTransactions->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTransactions->setSelectionMode(QAbstractItemView::SingleSelection);
    gridTransactions->verticalHeader()->hide();
    gridTransactions->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #FFFFC0; }"));
    // The stretch factor of 1 gives the grid the height left over by the rows of controls around
    // it.
    find->addWidget(gridTransactions, 1);

    auto* totals = new QHBoxLayout;
    // CmdChercher_Click writes this pair for the to-issue list only; the pair inside FrameClic
    // follows every list.
    LblDue = Named(new QLabel(FrameFind), "LblDue");
    LblTotalDue = Named(new QLabel(FrameFind), "LblTotalDue");
    lblFindCheckNumber = Named(new QLabel(FrameFind), "lblFindCheckNumber");
    txtFindCheckNumber = Named(new QLineEdit(FrameFind), "txtFindCheckNumber");
    totals->addWidget(LblDue);
    totals->addWidget(LblTotalDue);
    totals->addStretch();
    totals->addWidget(lblFindCheckNumber);
    totals->addWidget(txtFindCheckNumber);
    find->addLayout(totals);

    auto* print = new QHBoxLayout;
    CmdPrintAll = Named(new QPushButton(FrameFind), "CmdPrintAll");
    CheckMultiplePrint = Named(new QCheckBox(FrameFind), "CheckMultiplePrint");
    lblNextCheckNumber = Named(new QLabel(FrameFind), "lblNextCheckNumber");
    txtNextCheckNumber = Named(new QLineEdit(FrameFind), "txtNextCheckNumber");
    lblLastCheckNumber = Named(new QLabel(FrameFind), "lblLastCheckNumber");
    txtLastCheckNumber = Named(new QLineEdit(FrameFind), "txtLastCheckNumber");
    // The element type is spelled out because the list mixes buttons, labels and boxes, from which
    // C++ cannot deduce a common pointer type. The row of radio buttons further down needs no such
    // help, as its elements share one type.
    for (QWidget* w : std::initializer_list<QWidget*>{CmdPrintAll, CheckMultiplePrint,
                                                      lblNextCheckNumber, txtNextCheckNumber,
                                                      lblLastCheckNumber, txtLastCheckNumber})
        print->addWidget(w);
    print->addStretch();
    find->addLayout(print);

    // ---- Reconciliation ----
    FrameClic = Named(new QFrame(FrameFind), "FrameClic");
    FrameClic->setFrameShape(QFrame::StyledPanel);
    auto* clic = new QVBoxLayout(FrameClic);
    auto* options = new QHBoxLayout;
    Label7 = Named(new QLabel(FrameClic), "Label7");
    // Radio buttons with the same parent exclude each other, so checking OptionVisionner in
    // CmdChercher_Click releases whichever other one was on. Giving one of the four another parent
    // would break that.
    OptionVisionner = Named(new QRadioButton(FrameClic), "OptionVisionner");
    OptionEncaisser = Named(new QRadioButton(FrameClic), "OptionEncaisser");
    OptionAnnuler = Named(new QRadioButton(FrameClic), "OptionAnnuler");
    OptionCirculer = Named(new QRadioButton(FrameClic), "OptionCirculer");
    options->addWidget(Label7);
    for (QRadioButton* o : {OptionVisionner, OptionEncaisser, OptionAnnuler, OptionCirculer})
        options->addWidget(o);
    options->addStretch();
    clic->addLayout(options);
    auto* dates = new QHBoxLayout;
    lblListdates = Named(new QLabel(FrameClic), "lblListdates");
    ListDates = Named(new QComboBox(FrameClic), "ListDates");
    ListDates->setMaxVisibleItems(15);
    CheckMultipleMode = Named(new QCheckBox(FrameClic), "CheckMultipleMode");
    CmdAdvanced = Named(new QPushButton(FrameClic), "CmdAdvanced");
    // These totals sit inside the panel and are hidden with it, but their texts are still written
    // then, because the list report reads its counts from them.
    lblEnCirculation = Named(new QLabel(FrameClic), "lblEnCirculation");
    lblTotalEnCirculation = Named(new QLabel(FrameClic), "lblTotalEnCirculation");
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblListdates, ListDates, CheckMultipleMode, CmdAdvanced})
        dates->addWidget(w);
    dates->addStretch();
    dates->addWidget(lblEnCirculation);
    dates->addWidget(lblTotalEnCirculation);
    clic->addLayout(dates);
    find->addWidget(FrameClic);
    top->addWidget(FrameFind);

    // ---- The cheque ----
    FrameDetail = Named(new QFrame(this), "FrameDetail");
    top->addWidget(FrameDetail);

    // ---- Outside the panels ----
    ComboBanqueName = Named(new QComboBox(this), "ComboBanqueName");
    ComboBanqueAccountGL = Named(new QComboBox(this), "ComboBanqueAccountGL");
    ComboContactType = Named(new QComboBox(this), "ComboContactType");
    TxtTransaction_Number = Named(new QLineEdit(this), "TxtTransaction_Number");
    CmdChercher = Named(new QPushButton(this), "CmdChercher");
    CmdShowDetails = Named(new QPushButton(this), "CmdShowDetails");
    cmdFormLoad = Named(new QPushButton(this), "cmdFormLoad");
    CmdSetFocusOnFilter = Named(new QPushButton(this), "CmdSetFocusOnFilter");
    // Outside a layout they would all lie on top of each other in the window's corner, so they are
    // hidden. They must exist before buildDocumentControls runs, since it takes some of them over.
    for (QWidget* w : std::initializer_list<QWidget*>{
             ComboBanqueName, ComboBanqueAccountGL, ComboContactType, TxtTransaction_Number,
             CmdChercher, CmdShowDetails, cmdFormLoad, CmdSetFocusOnFilter})
        w->hide();
    // The document takes the type list, the bank chooser and the list command into its frame.
    buildDocumentControls();
    // The hide above was explicit, so these two would stay hidden even when their new frame is
    // shown. They are turned on again here and then appear and disappear with that frame.
    ComboContactType->show();
    CmdChercher->show();
}

} // namespace quorvane::accounting
