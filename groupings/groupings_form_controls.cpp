// The construction of the groupings window's controls.
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "groupings/groupings_form.h"
#include "groupings/groupings_form_texts.h"
#include "groupings/member_grid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorvane::groupings
{

namespace
{
// Gives back the pointer with its own type, so that a control can be built, named and assigned to
// its typed member in one expression. The name is read as Latin-1 and becomes the Qt object name,
// by which findChild and style sheets can address the control.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

// Works in two passes: the controls are first made, nearly all without a parent, and given their
// starting state; then the layouts place them, which gives them their parent and owner. It is
// meant to run once for a form: a second call would point the members at a second set of widgets,
// while Qt refuses a second layout on a widget that has one.
void GroupingsForm::buildControls()
{
    // The language is read once. Captions written out here choose by the French flag, with English
    // otherwise, while those from the texts tables are looked up by lang.
    const QString lang = core::Session().UiLanguage;
    const bool fr = core::Session().isFrench();
    auto* grid = new QGridLayout(this);
    CheckRegroupements = named(new QCheckBox(fr ? QStringLiteral("Inclure les groupes contenant")
                                                : QStringLiteral("Include groups containing")),
                               "CheckRegroupements");
    OptionAllGroups = named(new QRadioButton(fr ? QStringLiteral("tous") : QStringLiteral("All")),
                            "OptionAllGroups");
    OptionAnyGroups =
        named(new QRadioButton(fr ? QStringLiteral("n'importe quel") : QStringLiteral("Any")),
              "OptionAnyGroups");
    // With "any" checked from the start, the pair has an answer even while it is hidden. Once a
    // button of an exclusive group is checked, a click can move the choice but not clear it.
    OptionAnyGroups->setChecked(true);
    // A child that was not hidden explicitly appears together with its window. An explicit hide
    // outlasts the later move into the layout, so these buttons stay away until something shows
    // them.
    OptionAllGroups->hide();
    OptionAnyGroups->hide();
    txtRegroupements = named(new QLineEdit, "txtRegroupements");
    txtRegroupements->setAlignment(Qt::AlignCenter);
    // The form's eventFilter sees the events of this box before the box does; the same holds for
    // cmdAddContact below.
    txtRegroupements->installEventFilter(this);
    cmdFind = named(new QPushButton(QStringLiteral("?")), "cmdFind");
    cmdFind->hide();
    gridGroups = named(new QTableWidget(0, 3), "gridGroups");
    gridGroups->setHorizontalHeaderLabels(fr ? QStringList{"Date", QStringLiteral("Numéro"), "Nom"}
                                             : QStringList{"Date", "Number", "Name"});
    gridGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    gridGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridGroups->verticalHeader()->hide();
    // Tab leaves the grids, as it leaves every other control.
    gridGroups->setTabKeyNavigation(false);
    gridGroups->setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255, "
                                             "255, 192); selection-color: black; }"));
    // There are 1440 twips to the inch, so 2415 of them are 161 pixels at 96 dots per inch (2415 /
    // 15).
    gridGroups->setMinimumHeight(core::TwipsToPixels(2415));
    TxtGroupNumber = named(new QLineEdit, "TxtGroupNumber");
    TxtGroupNumber->setReadOnly(true);
    TxtGroupName = named(new QLineEdit, "TxtGroupName");
    // The limit cuts text set by code as well as typed text; the same goes for the other two
    // limits below.
    TxtGroupName->setMaxLength(100);
    TxtComment = named(new QLineEdit, "TxtComment");
    TxtComment->setMaxLength(249);
    lblStartDate = named(new QLabel(QStringLiteral("Date")), "lblStartDate");
    txtEndDate = named(new QLineEdit, "txtEndDate");
    lblMontant = named(new QLabel(fr ? QStringLiteral("Quantité") : QStringLiteral("Quantity")),
                       "lblMontant");
    TxtMontant = named(new QLineEdit, "TxtMontant");
    TxtMontant->setMaxLength(50);
    CmdNewActivity = named(new QPushButton(fr ? QStringLiteral("Ajouter") : QStringLiteral("Add")),
                           "CmdNewActivity");
    CmdSave = named(new QPushButton(fr ? QStringLiteral("Mémoriser") : QStringLiteral("Save")),
                    "CmdSave");
    CheckSelectionsMultiples =
        named(new QCheckBox(texts::kSelectionsMode.in(lang)), "CheckSelectionsMultiples");
    OptionAllMembers = named(new QRadioButton(texts::kAllMembers.in(lang)), "OptionAllMembers");
    OptionAnyMembers = named(new QRadioButton(texts::kAnyMembers.in(lang)), "OptionAnyMembers");
    OptionAnyMembers->setChecked(true);
    OptionAllMembers->hide();
    OptionAnyMembers->hide();
    // One parent makes the four options one exclusive group: each pair gets its own.
    for (auto pair : {std::pair{OptionAllGroups, OptionAnyGroups},
                      std::pair{OptionAllMembers, OptionAnyMembers}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    cmdShowSelections =
        named(new QPushButton(texts::kShowSelections.in(lang)), "cmdShowSelections");
    cmdShowSelections->hide();
    cmdCreateGroup = named(new QPushButton(texts::kCreateGroup.in(lang)), "cmdCreateGroup");
    cmdCreateGroup->hide();

    FrameParticipants = named(new QGroupBox, "FrameParticipants");
    FrameParticipants->hide();
    CheckSelectMembers = named(new QCheckBox(texts::kSelectMembers.in(lang)), "CheckSelectMembers");
    CheckSelectColumns = named(new QCheckBox(texts::kSelectColumns.in(lang)), "CheckSelectColumns");
    cmdHTML = named(new QPushButton(texts::kHtml.in(lang)), "cmdHTML");
    cmdPrintScreen = named(new QPushButton(texts::kPrintScreen.in(lang)), "cmdPrintScreen");
    cmdExportMembers = named(new QPushButton(texts::kExport.in(lang)), "cmdExportMembers");
    // The window imports no members: nothing shows or presses it.
    cmdImportMembers =
        named(new QPushButton(fr ? QStringLiteral("Importer") : QStringLiteral("Import")),
              "cmdImportMembers");
    cmdImportMembers->hide();
    gridParticipants = named(new QTableView, "gridParticipants");
    gridParticipants->verticalHeader()->hide();
    gridParticipants->setTabKeyNavigation(false);
    gridParticipants->setToolTip(texts::kCardTip.in(lang));
    // Takes the view by reference, so gridParticipants has to exist before this line.
    grid_ = new MemberGrid(core::Session(), *gridParticipants, this);
    lblQuantityTotal = named(new QLabel, "lblQuantityTotal");
    lblQuantityTotal->setAlignment(Qt::AlignRight);
    cmdAddContact = named(new QPushButton(fr ? QStringLiteral("&Ajouter un Membre")
                                             : QStringLiteral("&Add a Member")),
                          "cmdAddContact");
    cmdAddContact->installEventFilter(this);
    cmdEraseContact = named(new QPushButton(texts::kRemoveOne.in(lang)), "cmdEraseContact");
    cmdEraseContact->setEnabled(false);

    // This row has no parent yet. The widgets put in it become children of FrameParticipants when
    // addLayout joins it to the frame's own layout further down.
    auto* frameTop = new QHBoxLayout;
    frameTop->addWidget(CheckSelectMembers);
    frameTop->addWidget(CheckSelectColumns);
    frameTop->addStretch();
    frameTop->addWidget(cmdHTML);
    frameTop->addWidget(cmdPrintScreen);
    frameTop->addWidget(cmdExportMembers);
    frameTop->addWidget(cmdImportMembers);
    auto* frameBottom = new QHBoxLayout;
    frameBottom->addWidget(cmdAddContact);
    frameBottom->addWidget(cmdEraseContact);
    frameBottom->addWidget(cmdCreateGroup);
    // Built on FrameParticipants, this layout makes the member grid, the total and the commands
    // its children, so hiding or showing the frame takes them along.
    auto* frame = new QVBoxLayout(FrameParticipants);
    frame->addLayout(frameTop);
    frame->addWidget(gridParticipants);
    frame->addWidget(lblQuantityTotal);
    frame->addLayout(frameBottom);

    // Boxes and options as wide as their captions, so that a click beside a caption is not
    // taken for one on it.
    grid->addWidget(CheckRegroupements, 0, 0, Qt::AlignLeft);
    grid->addWidget(OptionAllGroups, 0, 1, Qt::AlignLeft);
    grid->addWidget(OptionAnyGroups, 0, 2, Qt::AlignLeft);
    grid->addWidget(txtRegroupements, 1, 0, 1, 2);
    grid->addWidget(cmdFind, 1, 2);
    // Covers rows 2 to 5 and columns 0 to 2, which is why the next controls start at row 6.
    grid->addWidget(gridGroups, 2, 0, 4, 3);
    grid->addWidget(TxtGroupNumber, 6, 0);
    grid->addWidget(TxtGroupName, 6, 1, 1, 2);
    auto* dateAndQuantity = new QHBoxLayout;
    dateAndQuantity->addWidget(lblStartDate);
    dateAndQuantity->addWidget(txtEndDate);
    dateAndQuantity->addWidget(lblMontant);
    dateAndQuantity->addWidget(TxtMontant);
    grid->addLayout(dateAndQuantity, 7, 0, 1, 3);
    grid->addWidget(TxtComment, 8, 0, 1, 3);
    grid->addWidget(CmdNewActivity, 9, 0);
    // Shares cell 9, 0 with CmdNewActivity: the two would lie on top of each other, so one has to
    // be hidden while the other shows.
    grid->addWidget(cmdShowSelections, 9, 0);
    grid->addWidget(CmdSave, 9, 1);
    grid->addWidget(CheckSelectionsMultiples, 10, 0, Qt::AlignLeft);
    grid->addWidget(OptionAllMembers, 10, 1, Qt::AlignLeft);
    grid->addWidget(OptionAnyMembers, 10, 2, Qt::AlignLeft);
    // Starts in column 3 and spans the eleven rows 0 to 10 beside the list and the record. A row
    // added below needs a larger span here if the frame is to reach it.
    grid->addWidget(FrameParticipants, 0, 3, 11, 2);

    // Given the form as parent directly, because it is not added to the grid and so no layout here
    // adopts it or sets its place.
    CmdExportGroups = new QPushButton(texts::kExport.in(lang), this);
    buildActivityControls();
}

} // namespace quorvane::groupings
