// The activity window's controls: their places, names and starting states.
#include "activities/card/activity_form.h"
#include "activities/time_tab/time_tab.h"

#include "activities/activity_fields.h"
#include "activities/card/activity_form_texts.h"
#include "activities/card/new_activity_form.h"
#include "contacts/contacts_session.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/date_routes.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::activities
{

using core::ColumnFormat;
using core::ColumnSpec;
using core::FieldValue;
using T = ActivityText;

namespace
{
// The object name is more than a label for debugging: Form_Language finds the caption by it, and
// applyRights finds some labels by it. Changing a name here means changing it there too. The
// pointer is returned so that a control can be made, named and stored in one line.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Each column name must be a field of the recordset built in showList. The order here is the order
// in the grid, and selectListedActivity refers to a column by its position, 2.
QList<ColumnSpec> listColumns()
{
    // The cell shows the text made by ShownEndDate instead of the stored value.
    const auto blankEnd = [](const core::RowReader& r) {
        return ShownEndDate(r.value(QStringLiteral("EndDate")));
    };
    // The language is read at each call, not captured when the columns are built, so a language
    // change reaches the names without new columns.
    const auto name = [](const core::RowReader& r) {
        return ShownActivityName(r.text(QStringLiteral("GroupNumber")),
                                 r.text(QStringLiteral("GroupName")), core::Session().UiLanguage);
    };
    return {
        {.column = "EndDate",
         .caption = {"Fin Prévue", "End Date"},
         .widthTwips = 960,
         .alignment = Qt::AlignCenter,
         .cellText = blankEnd},
        {.column = "GroupNumber",
         .caption = {"Numéro", "Number"},
         .widthTwips = 1050,
         .alignment = Qt::AlignCenter},
        {.column = "GroupType",
         .caption = {"Type d'Activité", "Activity Type"},
         .widthTwips = 1200,
         .alignment = Qt::AlignCenter},
        {.column = "Code",
         .caption = {"Mots-clés", "Keywords"},
         .widthTwips = 1830,
         .alignment = Qt::AlignCenter},
        {.column = "GroupName",
         .caption = {"Nom de l'Activité", "Activity Name"},
         .widthTwips = 2250,
         .cellText = name},
        {.column = "ClientName", .caption = {"Nom du Client", "Client Name"}, .widthTwips = 1200},
    };
}
} // namespace

// Runs once, from the constructor. The controls are made without a parent; the layouts and the tab
// widget adopt them, and Qt deletes them with the window. The signals of the form's controls are
// connected after the starting values are set, so setting those values runs none of the slots.
void ActivityForm::buildControls()
{
    CheckRegroupements = named(new QCheckBox, "CheckRegroupements");
    txtRegroupements = named(new QLineEdit, "txtRegroupements");
    OptionAllGroups = named(new QRadioButton, "OptionAllGroups");
    OptionAnyGroups = named(new QRadioButton, "OptionAnyGroups");
    // One of the two options has to be chosen from the start, as keywordFilter() reads
    // OptionAllGroups even while both are hidden. They appear once several keywords are typed.
    OptionAnyGroups->setChecked(true);
    OptionAllGroups->hide();
    OptionAnyGroups->hide();
    ComboClientNames = named(new QComboBox, "ComboClientNames");
    gridGroups = named(new QTableView, "gridGroups");
    model_ = new core::RecordsetModel(core::Session(), this);
    model_->setColumnSpecs(listColumns());
    // setCurrentRow and selectListedActivity count on whole rows and a single selection. Edits are
    // made on the card, so the grid takes none.
    gridGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    gridGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridGroups->setStyleSheet(QStringLiteral(
        "QTableView { selection-background-color: #FFFFC0; selection-color: black; }"));
    model_->setSortHeaderColours(QColor(Qt::red), QColor(Qt::blue));
    model_->applyTo(*gridGroups);

    auto* filters = new QHBoxLayout;
    filters->addWidget(CheckRegroupements);
    filters->addWidget(txtRegroupements, 1);
    filters->addWidget(OptionAllGroups);
    filters->addWidget(OptionAnyGroups);
    filters->addWidget(ComboClientNames, 1);

    // Details tab
    auto* details = new QWidget;
    auto* g = new QGridLayout(details);
    // A label gets just its name here; its text comes from Form_Language.
    auto label = [this](const char* name) {
        auto* l = named(new QLabel, name);
        return l;
    };
    TxtGroupNumber = named(new QLineEdit, "TxtGroupNumber");
    TxtGroupNumber->setReadOnly(true);
    txtGroupType = named(new QLineEdit, "txtGroupType");
    // Qt applies the limit to setText as well as to typing, so a limit shorter than the stored
    // values would cut them when a card is shown.
    txtGroupType->setMaxLength(50);
    ComboGroupType = named(new QComboBox, "ComboGroupType");
    ComboGroupType->hide();
    TxtGroupName = named(new QLineEdit, "TxtGroupName");
    TxtGroupName->setMaxLength(100);
    ComboTeamLeader = named(new QComboBox, "ComboTeamLeader");
    lblContact = label("lblContact");
    ListContact = named(new QListWidget, "ListContact");
    TxtMontant = named(new QLineEdit, "TxtMontant");
    txtPourCent = named(new QLineEdit, "txtPourCent");
    // Five characters hold 12.25 or 100.5, but not 100.25.
    txtPourCent->setMaxLength(5);
    TxtCode = named(new QLineEdit, "TxtCode");
    TxtCode->setMaxLength(48);
    lblStartDate = label("lblStartDate");
    txtStartDate = named(new QLineEdit, "txtStartDate");
    lblEndDate = label("lblEndDate");
    txtEndDate = named(new QLineEdit, "txtEndDate");
    lblColor = label("lblColor");
    // Without this a label does not paint its Window colour, which is where setColour puts the
    // activity's colour.
    lblColor->setAutoFillBackground(true);
    lblColor->setMinimumSize(40, 20);
    CheckBillable = named(new QCheckBox, "CheckBillable");
    CheckForfait = named(new QCheckBox, "CheckForfait");
    CheckObsolete = named(new QCheckBox, "CheckObsolete");
    FrameTaux = named(new QGroupBox, "FrameTaux");
    auto* taux = new QGridLayout(FrameTaux);
    // The headings are not in the order of their columns: label 1 goes over column 1 (rates),
    // label 0 over column 2 (accounts) and label 2 over column 3 (budgets).
    for (int c = 0; c < 3; ++c)
        taux->addWidget(label(QStringLiteral("lblPosteGL(%1)").arg(c).toLatin1().constData()), 0,
                        c == 1 ? 1 : (c == 0 ? 2 : 3));
    // Row 0 holds the headings, so index i goes to row i + 1. The indexes 0, 1 and 2 are the buy,
    // internal and sell columns of the field table below.
    for (int i = 0; i < 3; ++i) {
        txtHourlyRate[i] = new QLineEdit;
        txtHourlyRate[i]->setObjectName(QStringLiteral("txtHourlyRate(%1)").arg(i));
        txtGLaccount[i] = new QLineEdit;
        txtGLaccount[i]->setObjectName(QStringLiteral("txtGLaccount(%1)").arg(i));
        TextBudget[i] = new QLineEdit;
        TextBudget[i]->setObjectName(QStringLiteral("TextBudget(%1)").arg(i));
        // The temporary byte array lives until the end of the full expression, so the name pointer
        // is valid while label() copies it.
        taux->addWidget(label(QStringLiteral("lblTaux(%1)").arg(i).toLatin1().constData()), i + 1,
                        0);
        taux->addWidget(txtHourlyRate[i], i + 1, 1);
        taux->addWidget(txtGLaccount[i], i + 1, 2);
        taux->addWidget(TextBudget[i], i + 1, 3);
    }
    // The fourth account belongs to expenses and has no rate or budget beside it, so it is made
    // outside the loop and gets a row of its own.
    txtGLaccount[3] = new QLineEdit;
    txtGLaccount[3]->setObjectName(QStringLiteral("txtGLaccount(3)"));
    taux->addWidget(label("lblGLaccount"), 4, 0, 1, 2);
    taux->addWidget(txtGLaccount[3], 4, 2);
    lblExpenseToolTip = label("lblExpenseToolTip");
    taux->addWidget(lblExpenseToolTip, 5, 0, 1, 4);
    cmdRefreshClientName = named(new QPushButton, "cmdRefreshClientName");
    cmdEraseClientName = named(new QPushButton, "cmdEraseClientName");
    txtClientName = named(new QLineEdit, "txtClientName");
    txtClientName->setReadOnly(true);
    TxtComment = named(new QPlainTextEdit, "TxtComment");
    CmdNewActivity = named(new QPushButton, "CmdNewActivity");
    CmdSave = named(new QPushButton, "CmdSave");
    LblSurTemps = label("LblSurTemps");
    // showCard shows this label when the look of the card asks for it, and cmdReset_Click hides it
    // again.
    LblSurTemps->hide();

    g->addWidget(LblSurTemps, 0, 2, 1, 3);
    g->addWidget(label("Label6"), 1, 0);
    g->addWidget(label("Label1"), 1, 1);
    g->addWidget(label("lblGroupName"), 1, 2);
    g->addWidget(label("lblTeamLeader"), 1, 3);
    g->addWidget(lblContact, 1, 4);
    g->addWidget(TxtGroupNumber, 2, 0);
    // The edit and the combo box share one grid cell; Form_Activate shows one of them and hides
    // the other.
    auto* typeBox = new QHBoxLayout;
    typeBox->addWidget(txtGroupType);
    typeBox->addWidget(ComboGroupType);
    g->addLayout(typeBox, 2, 1);
    g->addWidget(TxtGroupName, 2, 2);
    g->addWidget(ComboTeamLeader, 2, 3);
    // Spans 8 rows from row 2, that is rows 2 to 9, and so ends level with FrameTaux, which takes
    // rows 7 to 9.
    g->addWidget(ListContact, 2, 4, 8, 1);
    g->addWidget(label("lblMontant"), 3, 0);
    g->addWidget(label("lblPourCent"), 3, 1);
    g->addWidget(label("LblCode"), 3, 2);
    g->addWidget(lblEndDate, 3, 3);
    g->addWidget(TxtMontant, 4, 0);
    g->addWidget(txtPourCent, 4, 1);
    g->addWidget(TxtCode, 4, 2);
    g->addWidget(txtEndDate, 4, 3);
    g->addWidget(lblStartDate, 5, 0);
    g->addWidget(txtStartDate, 5, 1);
    g->addWidget(label("Label4"), 5, 2);
    g->addWidget(lblColor, 5, 3);
    g->addWidget(CheckBillable, 6, 0, 1, 2);
    g->addWidget(CheckForfait, 6, 2);
    g->addWidget(CheckObsolete, 6, 3);
    g->addWidget(FrameTaux, 7, 0, 3, 2);
    auto* client = new QGridLayout;
    client->addWidget(cmdRefreshClientName, 0, 0);
    client->addWidget(label("lblClientName"), 0, 1);
    client->addWidget(cmdEraseClientName, 0, 2);
    client->addWidget(txtClientName, 1, 0, 1, 3);
    client->addWidget(label("Label5"), 2, 0, 1, 3);
    client->addWidget(TxtComment, 3, 0, 1, 3);
    client->addWidget(CmdNewActivity, 4, 0);
    client->addWidget(CmdSave, 4, 1, 1, 2);
    g->addLayout(client, 7, 2, 3, 2);

    // Time tab: the time entries of the activities, their footers and billing marks.
    timeTab_ = new TimeTab(*this, host());
    // These controls are made by the time tab; the window keeps plain pointers to them. They must
    // be set before the connections below, which use cmdDeleteActivity.
    OptionThisActivity = timeTab_->OptionThisActivity;
    OptionToutesActivites = timeTab_->OptionToutesActivites;
    CheckAccountingView = timeTab_->CheckAccountingView;
    CmdPrintTimeSpent = timeTab_->CmdPrintTimeSpent;
    cmdDeleteActivity = timeTab_->cmdDeleteActivity;
    QWidget* time = timeTab_;

    SSTab1 = named(new QTabWidget, "SSTab1");
    // The order gives the indexes: 0 for the details and 1 for the time, which SSTab1_Click and
    // Form_Language rely on. The titles stay empty until Form_Language sets them.
    SSTab1->addTab(details, QString());
    SSTab1->addTab(time, QString());

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(filters);
    outer->addWidget(gridGroups, 2);
    outer->addWidget(SSTab1, 5);

    // The saved value of each edit and the column it writes.
    const QList<QPair<QWidget*, const char*>> fields = {
        {TxtGroupNumber, "GroupNumber"},
        {txtGroupType, "GroupType"},
        {TxtGroupName, "GroupName"},
        {ComboTeamLeader, "GroupLeader"},
        {TxtCode, "Code"},
        {TxtComment, "Comment"},
        {txtClientName, "ClientNumber"},
        {txtStartDate, "StartDate"},
        {txtEndDate, "EndDate"},
        {TxtMontant, "Montant"},
        {txtPourCent, "PourCent"},
        {CheckBillable, "Billable"},
        {CheckForfait, "TimeAccounting"},
        {CheckObsolete, "Obsolete"},
        {txtHourlyRate[0], "PriceBuy"},
        {txtHourlyRate[1], "PriceInternal"},
        {txtHourlyRate[2], "PriceSell"},
        {txtGLaccount[0], "GLaccountBuy"},
        {txtGLaccount[1], "GLaccountInternal"},
        {txtGLaccount[2], "GLaccountSell"},
        {txtGLaccount[3], "GLAccountExpense"},
        {TextBudget[0], "BudgetBuy"},
        {TextBudget[1], "BudgetInternal"},
        {TextBudget[2], "BudgetSell"},
    };
    // Both tables get the same keys, so a field that can turn red also has a column to report. A
    // new field needs an entry here as well as a line in card() and in showCard. ComboGroupType is
    // absent because txtGroupType holds its value.
    for (const auto& [w, column] : fields) {
        columnOf_.insert(w, QString::fromLatin1(column));
        saved_.insert(w, QString());
    }
    // The tick boxes are here too, as their "1" and "0" are compared as numbers.
    numberFields_ = {TxtMontant,    txtHourlyRate[0], txtHourlyRate[1], txtHourlyRate[2],
                     TextBudget[0], TextBudget[1],    TextBudget[2],    CheckBillable,
                     CheckForfait,  CheckObsolete};

    for (auto it = columnOf_.constBegin(); it != columnOf_.constEnd(); ++it) {
        QWidget* w = const_cast<QWidget*>(it.key());
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // textChanged also fires when code sets the text. showNewCard needs that to turn the
            // number red, and loading_ holds it back while a card is filled.
            connect(e, &QLineEdit::textChanged, this, [this, w] { markField(w); });
            e->installEventFilter(this);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            // clicked comes from the user and not from setChecked, so filling a card does not mark
            // the box.
            connect(b, &QCheckBox::clicked, this, [this, w] { markField(w); });
        }
    }
    // The loop handles line edits and tick boxes; the comment and the team leader are other kinds
    // of control and are connected by hand.
    connect(TxtComment, &QPlainTextEdit::textChanged, this, [this] { markField(TxtComment); });
    connect(ComboTeamLeader, &QComboBox::activated, this, [this] { markField(ComboTeamLeader); });
    ComboTeamLeader->installEventFilter(this);

    connect(CheckRegroupements, &QCheckBox::clicked, this, &ActivityForm::CheckRegroupements_Click);
    connect(txtRegroupements, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The choice between all and any needs at least two keywords: "north south" shows the
        // options, "north " does not. Typing does not filter the list; that waits for Enter, the
        // tick box or one of the options.
        const bool several = t.trimmed().contains(QLatin1Char(' '));
        OptionAllGroups->setVisible(several);
        OptionAnyGroups->setVisible(several);
        if (CheckRegroupements->isChecked())
            retitleScopeOption(false);
    });
    connect(txtClientName, &QLineEdit::textChanged, this, &ActivityForm::retitleScopeForClient);
    connect(txtRegroupements, &QLineEdit::returnPressed, this,
            &ActivityForm::txtRegroupements_Enter);
    connect(OptionAllGroups, &QRadioButton::clicked, this, &ActivityForm::OptionGroups_Click);
    connect(OptionAnyGroups, &QRadioButton::clicked, this, &ActivityForm::OptionGroups_Click);
    connect(ComboClientNames, &QComboBox::activated, this, &ActivityForm::ComboClientNames_Click);
    // Opening hangs on clicked and not on a change of selection, so the selectRow calls in the
    // code can mark a row without loading its card.
    connect(gridGroups, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (windowInitialised_)
            core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
        gridGroups_RowClickOpen(index.row());
    });
    gridGroups->installEventFilter(this);
    // Connected after both tabs were added, as adding the first one already changes the current
    // tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, &ActivityForm::SSTab1_Click);
    connect(CmdSave, &QPushButton::clicked, this, &ActivityForm::cmdSave_Click);
    connect(CmdNewActivity, &QPushButton::clicked, this, &ActivityForm::CmdNewActivity_Click);
    connect(cmdDeleteActivity, &QPushButton::clicked, this, &ActivityForm::cmdDeleteActivity_Click);
    connect(cmdRefreshClientName, &QPushButton::clicked, this,
            &ActivityForm::cmdRefreshClientName_Click);
    connect(cmdEraseClientName, &QPushButton::clicked, this,
            &ActivityForm::cmdEraseClientName_Click);
    connect(ComboGroupType, &QComboBox::activated, this, &ActivityForm::ComboGroupType_Click);
    // itemChanged also fires when code changes a tick, so the code that fills the list raises
    // loading_ first.
    connect(ListContact, &QListWidget::itemChanged, this, &ActivityForm::ListContact_ItemCheck);
    cmdRefreshClientName->installEventFilter(this);
    // A heading-click sort keeps the activity that was current.
    connect(model_, &core::RecordsetModel::sortChanged, this, [this] {
        // Activities of equal value stay in the order of their numbers, taken the same way,
        // as the list is ordered by number before it is ordered by the heading.
        const core::GridSort& sort = model_->currentSort();
        const QString number = QStringLiteral("GroupNumber");
        // A sort by one heading gets the number as second key in the same direction: Code
        // descending becomes Code descending, then GroupNumber descending. The test for a single
        // key keeps the pair from being extended again. If setSort refuses the pair, the run goes
        // on to the selection below.
        if (sort.keys().size() == 1 &&
            sort.firstColumn().compare(number, Qt::CaseInsensitive) != 0 &&
            model_->setSort(
                core::GridSort({sort.keys().first(), {number, sort.firstDescending()}})))
            return;
        // A new activity has no row in the list yet, so there is none to select.
        if (logic_->newActivityMode())
            return;
        // Sorting moves the rows, so the shown activity is found again by its ID. If it is not in
        // the list, the selection is left as it is.
        for (int shown = 0; shown < model_->rowCount(); ++shown)
            if (model_->row(shown).integer(QStringLiteral("RecordID")) == logic_->shownRecordID()) {
                gridGroups->selectRow(shown);
                return;
            }
    });
    // Sends the labels' mouse events to eventFilter, which acts on the button's release: the first
    // opens the colour dialog, the two date labels call the time tab.
    lblColor->installEventFilter(this);
    lblStartDate->installEventFilter(this);
    lblEndDate->installEventFilter(this);
    txtClientName->installEventFilter(this);
    // A twip is 1/1440 of an inch, so at 96 dots per inch 15 twips make a pixel and the size comes
    // to 631 by 492.
    resize(core::TwipsToPixels(9465), core::TwipsToPixels(7380));
}

} // namespace quorvane::activities
