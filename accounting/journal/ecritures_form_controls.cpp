// The construction and captions of the journal entry window's controls.
#include "accounting/journal/ecritures_form.h"
#include "accounting/journal/ecritures_form_texts.h"
#include "core/ui/grid_footer.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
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

namespace T = ecritures_texts;

namespace
{
// Sets the object name and hands back the same pointer with its concrete type, so a control can be
// created, named and assigned in one expression. The names match the member names, which lets
// findChild or a style sheet address a control by them.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Sizes in this window are written in twips, 1440 to the inch; at 96 pixels an inch, 945 twips
// come to 63 pixels.
int px(int twips)
{
    return core::TwipsToPixels(twips);
}

// The width is a minimum, so a layout may still widen the box. The box has no parent yet: the
// caller must put it in a layout, which gives it one and with it an owner.
QLineEdit* box(const char* name, int widthTwips, bool centred = true)
{
    auto* b = named(new QLineEdit, name);
    if (centred)
        b->setAlignment(Qt::AlignCenter);
    b->setMinimumWidth(px(widthTwips));
    return b;
}

QFrame* frame(const char* name)
{
    auto* f = named(new QFrame, name);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}
} // namespace

// Creates the controls and must run before anything that uses their pointers, Form_Language
// included. Most controls start without a parent and are adopted when their layout is attached to
// a widget, so one left out of the layouts would need an explicit parent, as the hidden ones at
// the end have.
void EcrituresForm::buildControls()
{
    // A child widget does not paint its palette's Window colour by default; without this the grey
    // set below might not show.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(45), px(45), px(45), px(45));

    // The header and the lines.
    Frame1 = frame("Frame1");
    Frame1->setAutoFillBackground(true);
    Frame1->setPalette(QApplication::palette());
    // Four columns: captions in row 0, their fields in row 1, then the grid and the command row,
    // each spanning the full width. Only column 1 stretches, so the description takes the spare
    // width.
    auto* head = new QGridLayout(Frame1);
    cmdShowCopy = named(new QPushButton, "cmdShowCopy");
    txtCopyOf = box("txtCopyOf", 945);
    lblCommentaires = named(new QLabel, "lblCommentaires");
    txtCommentaires = box("txtCommentaires", 3000, false);
    Label3 = named(new QLabel, "Label3");
    txtDate = box("txtDate", 1005);
    Label4 = named(new QLabel, "Label4");
    txtReversalDate = box("txtReversalDate", 1185);
    head->addWidget(cmdShowCopy, 0, 0);
    head->addWidget(lblCommentaires, 0, 1);
    head->addWidget(Label3, 0, 2, Qt::AlignCenter);
    head->addWidget(Label4, 0, 3, Qt::AlignCenter);
    head->addWidget(txtCopyOf, 1, 0);
    head->addWidget(txtCommentaires, 1, 1);
    head->addWidget(txtDate, 1, 2);
    head->addWidget(txtReversalDate, 1, 3);
    head->setColumnStretch(1, 1);

    gridImputations = named(new QTableView, "gridImputations");
    // The grid is for display and selection: lines are edited in the boxes below it. Whole-row,
    // single selection means at most one line is chosen at a time.
    gridImputations->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridImputations->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridImputations->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of walking through its cells.
    gridImputations->setTabKeyNavigation(false);
    gridImputations->verticalHeader()->hide();
    gridImputations->horizontalHeader()->setStretchLastSection(true);
    gridImputations->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: rgb(255, 255, 192); selection-color: black; }"));
    gridImputations->setMinimumHeight(px(2000));
    model_ = new JournalLinesModel(lines_, this);
    // The view does not own its model, which is why the model gets this window as parent. setModel
    // also installs a new selection model, so connections to the selection must be made after this
    // line.
    gridImputations->setModel(model_);
    footer_ = new core::GridFooter(*gridImputations);
    auto* gridBox = new QVBoxLayout;
    // No gap, so that the footer sits directly under the grid; only the grid takes extra height.
    gridBox->setSpacing(0);
    gridBox->addWidget(gridImputations, 1);
    gridBox->addWidget(footer_);
    head->addLayout(gridBox, 2, 0, 1, 4);

    CmdPrintScreen = named(new QPushButton, "CmdPrintScreen");
    CmdRapport = named(new QPushButton, "CmdRapport");
    cmdReset = named(new QPushButton, "cmdReset");
    CmdMemorise = named(new QPushButton, "CmdMemorise");
    CmdMemorise->setMinimumHeight(px(450));
    Label13 = named(new QLabel, "Label13");
    lblVariance = named(new QLabel, "lblVariance");
    lblVariance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVariance->setFrameShape(QFrame::Box);
    lblVariance->setAutoFillBackground(true);
    lblVariance->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224)"));
    lblVariance->setMinimumWidth(px(1155));
    auto* commands = new QHBoxLayout;
    commands->addWidget(CmdPrintScreen);
    commands->addWidget(CmdRapport);
    commands->addWidget(cmdReset);
    commands->addWidget(CmdMemorise, 1);
    commands->addWidget(Label13);
    commands->addWidget(lblVariance);
    head->addLayout(commands, 3, 0, 1, 4);
    // The stretch gives spare window height to this frame, and through it to the grid, while the
    // line editor keeps its own height.
    outer->addWidget(Frame1, 1);

    // The line editor.
    frameCode = frame("frameCode");
    frameCode->setAutoFillBackground(true);
    QPalette silver = QApplication::palette();
    // Only the Window role changes; the other colours stay those of the application.
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    frameCode->setPalette(silver);
    auto* line = new QGridLayout(frameCode);
    txtSelectGL = box("txtSelectGL", 765);
    lblSomeGLNumbersNames = named(new QLabel, "lblSomeGLNumbersNames");
    CmbSomeGLNumbersNames = named(new QComboBox, "CmbSomeGLNumbersNames");
    CmbSomeGLNumbersNames->setMinimumWidth(px(3405));
    // Keeps a long account name from widening the combo box; the minimum width above sets its
    // floor instead.
    CmbSomeGLNumbersNames->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblSuccursale = named(new QLabel, "lblSuccursale");
    ComboSuccursale = named(new QComboBox, "ComboSuccursale");
    ComboSuccursale->setMinimumWidth(px(1425));
    // Hidden widgets take no room in the layout, so the branch column stays collapsed until both
    // are shown.
    lblSuccursale->hide();
    ComboSuccursale->hide();
    Label2 = named(new QLabel, "Label2");
    txtDebit = box("txtDebit", 1125);
    Label8 = named(new QLabel, "Label8");
    txtCredit = box("txtCredit", 1125);
    line->addWidget(lblSomeGLNumbersNames, 0, 1);
    line->addWidget(lblSuccursale, 0, 2);
    line->addWidget(Label2, 0, 3, Qt::AlignCenter);
    line->addWidget(Label8, 0, 4, Qt::AlignCenter);
    line->addWidget(txtSelectGL, 1, 0);
    line->addWidget(CmbSomeGLNumbersNames, 1, 1);
    line->addWidget(ComboSuccursale, 1, 2);
    line->addWidget(txtDebit, 1, 3);
    line->addWidget(txtCredit, 1, 4);
    line->setColumnStretch(1, 1);
    CmdErase = named(new QPushButton, "CmdErase");
    CmdCancel = named(new QPushButton, "CmdCancel");
    cmdSave = named(new QPushButton, "cmdSave");
    for (QPushButton* b : {CmdErase, CmdCancel, cmdSave})
        b->setMinimumHeight(px(450));
    auto* lineCommands = new QHBoxLayout;
    // Spare width is shared 3:2:3, so 800 pixels would split into 300, 200 and 300.
    lineCommands->addWidget(CmdErase, 3);
    lineCommands->addWidget(CmdCancel, 2);
    lineCommands->addWidget(cmdSave, 3);
    line->addLayout(lineCommands, 2, 0, 1, 5);
    outer->addWidget(frameCode);

    // The number of the entry just posted, shown so that the user can note it.
    lblReference = named(new QLabel, "lblReference");
    txtReference = box("txtReference", 945);
    auto* reference = new QHBoxLayout;
    reference->addWidget(lblReference);
    reference->addWidget(txtReference);
    reference->addStretch();
    outer->addLayout(reference);
    // These three never enter a layout, so the window is passed as parent to own them. The
    // explicit hide keeps them from appearing when the window is shown.
    CmbAllGLNumbersNames = named(new QComboBox(this), "CmbAllGLNumbersNames");
    CmbAllGLNumbersNames->hide();
    txtPosteGL = named(new QLineEdit(this), "txtPosteGL");
    txtPosteGL->hide();
    txtPosteGLname = named(new QLineEdit(this), "txtPosteGLname");
    // Read-only blocks typing, not setText, so code can still fill it.
    txtPosteGLname->setReadOnly(true);
    txtPosteGLname->hide();

    // Tab order: the header, the line editor, then the commands.
    setTabOrder(txtCopyOf, txtCommentaires);
    setTabOrder(txtCommentaires, txtDate);
    setTabOrder(txtDate, txtReversalDate);
    setTabOrder(txtReversalDate, txtSelectGL);
    setTabOrder(txtSelectGL, CmbSomeGLNumbersNames);
    setTabOrder(CmbSomeGLNumbersNames, ComboSuccursale);
    setTabOrder(ComboSuccursale, txtDebit);
    setTabOrder(txtDebit, txtCredit);
    setTabOrder(txtCredit, cmdSave);
    setTabOrder(cmdSave, CmdCancel);
    setTabOrder(CmdCancel, CmdErase);
    setTabOrder(CmdErase, CmdMemorise);
    setTabOrder(CmdMemorise, txtReference);
}

// Reads the session language afresh on each call, so it can be run again after a language change.
void EcrituresForm::Form_Language()
{
    const QString lang = core::Session().UiLanguage;
    cmdShowCopy->setText(T::kShowCopy.in(lang));
    lblCommentaires->setText(T::kDescription.in(lang));
    Label3->setText(T::kDate.in(lang));
    Label4->setText(T::kReverseOn.in(lang));
    CmdPrintScreen->setText(T::kPrintScreen.in(lang));
    CmdRapport->setText(T::kReport.in(lang));
    cmdReset->setText(T::kReset.in(lang));
    CmdMemorise->setText(T::kPost.in(lang));
    Label13->setText(T::kVariance.in(lang));
    lblSomeGLNumbersNames->setText(T::kAccountList.in(lang));
    lblSuccursale->setText(T::kBranch.in(lang));
    Label2->setText(T::kDebit.in(lang));
    Label8->setText(T::kCredit.in(lang));
    CmdErase->setText(T::kErase.in(lang));
    CmdCancel->setText(T::kLineReset.in(lang));
    // In change mode the button's current caption is left alone.
    if (!changeMode())
        cmdSave->setText(english() ? T::kAddLineAtLoad : T::kAddLine.french);
    lblReference->setText(T::kReference.in(lang));
    // Until windowFilled_ is set, a call changes captions only and does not touch the grid.
    if (windowFilled_)
        gridImputationsReset();
}

} // namespace quorvane::accounting
