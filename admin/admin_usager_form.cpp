/*
 * Builds the six-tab user window in code and carries data both ways between its controls and the
 * logic object, which searches, saves and holds the rights. A grid click or a newly typed user ID
 * ends in showProfile, which fills the controls; a save reads them back through
 * profileFromControls and changesFromControls. saved_ keeps the last loaded or saved value of a
 * control, and a difference turns the control red. loadingUser_ is up while controls are filled,
 * so handlers don't take that for user input. Form_Activate makes the first search, so the grid is
 * empty before it.
 */
#include "admin/admin_usager_form.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/branch_list.h"
#include "admin/team_settings.h"
#include "admin/time_sheet_rights.h"
#include "admin/user_id_rules.h"
#include "core/data/local_database_maintenance.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/command_guard.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::admin
{

using namespace core;
using T = AdminText;

namespace
{
// Twips to Qt pixels: fifteen to the pixel.
constexpr int px(int twips)
{
    // Integer division drops a remainder: 9210 gives 614 and 7800 gives 520.
    return twips / 15;
}

// Returns the widget it names, so creation and naming fit in one expression. The names matter
// outside this class: the module's date route finds txtActiveUntilDate by its object name, so a
// rename has to be made there too.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The index follows an underscore: slot 0 of CheckAccessTo becomes CheckAccessTo_0.
template <class W> W* named(W* w, const char* name, int index)
{
    w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    return w;
}

// Backup and shrink both take the path from here, so they work on the same file.
QString dataFile()
{
    return ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDB_Data.MDF"));
}

QString backupFile()
{
    return ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDBbackUp"));
}

// An empty error text means success and shows the done text. Both outcomes use the information
// icon.
void informOutcome(const QString& error, const QString& done)
{
    ShowMessage(error.isEmpty() ? done : error + QStringLiteral(" (") + error + QLatin1Char(')'),
                MsgIcon::Information);
}
} // namespace

// The logic gets the store and this form, seen as its screen, so store_ has to be declared before
// logic_ in the class: members are built in declaration order. The constructor makes and connects
// the controls; their translated captions come later from Form_Language, and the values from
// Form_Load and showProfile.
AdminUsagerForm::AdminUsagerForm(WindowHost& host, QWidget* parent)
    : ModuleWindow(QStringLiteral("AdminUsagerForm"), host, parent), store_(Session()),
      logic_(std::make_unique<AdminUsagerFormLogic>(Session(), store_,
                                                    static_cast<AdminUsagerScreen&>(*this))),
      model_(new RecordsetModel(Session(), this))
{
    setFixedSize(px(9210), px(7800));
    auto* outer = new QVBoxLayout(this);

    auto* strip = new QHBoxLayout;
    CheckInclureInactifs = named(new QCheckBox, "CheckInclureInactifs");
    // Matches the first search in Form_Activate, which asks for inactive users too.
    CheckInclureInactifs->setChecked(true);
    TxtFindName = named(new QLineEdit, "TxtFindName");
    cmdFindName = named(new QPushButton, "cmdFindName");
    cmdReset = named(new QPushButton, "cmdReset");
    strip->addWidget(CheckInclureInactifs);
    strip->addWidget(TxtFindName);
    strip->addWidget(cmdFindName);
    strip->addWidget(cmdReset);
    outer->addLayout(strip);

    gridEmployee = named(new QTableView, "gridEmployee");
    gridEmployee->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEmployee->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEmployee->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background: #FFFFC0; color: black; }"));
    // Captions carry both languages, and Form_Language has the model switch between them. The
    // column names must match the fields of the recordset that the logic's search yields.
    model_->setColumnSpecs({
        ColumnSpec{.column = "UserID", .caption = {"Code d'Usager", "User ID"}, .widthTwips = 1500},
        ColumnSpec{.column = "eFirstName", .caption = {"Prénom", "First Name"}, .widthTwips = 1800},
        ColumnSpec{.column = "eContactName", .caption = {"Nom", "Last Name"}, .widthTwips = 2200},
        ColumnSpec{
            .column = "eEmail", .caption = {"Courriel", "eMail address"}, .widthTwips = 2500},
        ColumnSpec{.column = "Actif",
                   .caption = {"Actif", "Active"},
                   .widthTwips = 600,
                   .format = ColumnFormat::CheckBox},
    });
    model_->setDefaultSort(QStringLiteral("UserID ASC"));
    gridEmployee->setModel(model_);
    outer->addWidget(gridEmployee, 2);

    // The order of the tabs is fixed: Form_Language titles them by position, and tab 4 is
    // recognised by its number when the time lists have to be filled.
    SSTab1 = named(new QTabWidget, "SSTab1");
    outer->addWidget(SSTab1, 5);

    // Tab 0: the profile.
    auto* profile = new QWidget;
    auto* pf = new QGridLayout(profile);
    TxtUserID = named(new QLineEdit, "TxtUserID");
    // The length limits of the profile follow the widths of the Employes columns: 50 for UserID
    // and eFirstName, 100 for eContactName and eEmail. The keywords stop at 198, within the 200 of
    // Groups.
    TxtUserID->setMaxLength(50);
    txtCodeSecret2 = named(new QLineEdit, "txtCodeSecret2");
    txtCodeSecret = named(new QLineEdit, "txtCodeSecret");
    for (QLineEdit* e : {txtCodeSecret, txtCodeSecret2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(50);
    }
    ComboSexe = named(new QComboBox, "ComboSexe");
    txtFirstName = named(new QLineEdit, "txtFirstName");
    txtFirstName->setMaxLength(50);
    TxtContactName = named(new QLineEdit, "TxtContactName");
    TxtContactName->setMaxLength(100);
    txtEmail = named(new QLineEdit, "txtEmail");
    txtEmail->setMaxLength(100);
    txtGroups = named(new QLineEdit, "txtGroups");
    txtGroups->setMaxLength(198);
    txtEmployeeNumber = named(new QLineEdit, "txtEmployeeNumber");
    txtEmployeeNumber->setMaxLength(50);
    CheckActif = named(new QCheckBox, "CheckActif");
    txtActiveUntilDate = named(new QLineEdit, "txtActiveUntilDate");
    ComboSuccursale = named(new QComboBox, "ComboSuccursale");
    lblSuccursale = named(new QLabel, "lblSuccursale");
    chkTimeSheet = named(new QCheckBox, "chkTimeSheet");
    chkActivity = named(new QCheckBox, "chkActivity");
    chkApprove = named(new QCheckBox, "chkApprove");
    chkAdminUsagers = named(new QCheckBox, "chkAdminUsagers");
    CheckBillsTime = named(new QCheckBox, "CheckBillsTime");
    CheckCanViewBranches = named(new QCheckBox, "CheckCanViewBranches");
    CheckReuse = named(new QCheckBox, "CheckReuse");
    cmdSave = named(new QPushButton, "cmdSave");
    // Counts the rows of the two left columns. The nine pairs take rows 0 to 8, the active box
    // with its end date row 9, the branch row 10, and the save button row 11.
    int r = 0;
    for (auto [label, w] :
         std::initializer_list<std::pair<T, QWidget*>>{{T::UserID, TxtUserID},
                                                       {T::Password, txtCodeSecret2},
                                                       {T::PasswordCopy, txtCodeSecret},
                                                       {T::Title, ComboSexe},
                                                       {T::FirstName, txtFirstName},
                                                       {T::LastName, TxtContactName},
                                                       {T::Email, txtEmail},
                                                       {T::KeyWords, txtGroups},
                                                       {T::EmployeeNumber, txtEmployeeNumber}}) {
        auto* l = new QLabel;
        // The label carries its text number instead of a text. Form_Language later finds the label
        // through this property, so no member is needed for it.
        l->setProperty("text_id", int(label));
        pf->addWidget(l, r, 0);
        pf->addWidget(w, r++, 1);
    }
    pf->addWidget(CheckActif, r, 0);
    pf->addWidget(txtActiveUntilDate, r++, 1);
    pf->addWidget(lblSuccursale, r, 0);
    pf->addWidget(ComboSuccursale, r++, 1);
    // The right-hand column counts its own rows, so a box added there doesn't shift the fields on
    // the left.
    int rr = 0;
    for (QCheckBox* c : {chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers, CheckBillsTime,
                         CheckCanViewBranches})
        pf->addWidget(c, rr++, 2);
    pf->addWidget(CheckReuse, rr++, 2);
    pf->addWidget(cmdSave, r, 0, 1, 3);
    SSTab1->addTab(profile, QString());

    // Tab 1: computers.
    auto* vpn = new QWidget;
    auto* vf = new QGridLayout(vpn);
    OptionAccessToAll = named(new QRadioButton, "OptionAccessToAll");
    OptionSecureAccess = named(new QRadioButton, "OptionSecureAccess");
    // One of the two access options is on before a user has been loaded; showProfile then sets the
    // user's own.
    OptionAccessToAll->setChecked(true);
    vf->addWidget(OptionAccessToAll, 0, 0, 1, 5);
    vf->addWidget(OptionSecureAccess, 1, 0, 1, 5);
    // Six slots, as many as Employes has numbered machine columns. Grid rows 0 and 1 hold the two
    // options, so slot n stands in row n + 2.
    for (int n = 0; n < 6; ++n) {
        CheckAccessTo[n] = named(new QCheckBox, "CheckAccessTo", n);
        txtLastLoginDate[n] = named(new QLineEdit, "txtLastLoginDate", n);
        txtMachineID[n] = named(new QLineEdit, "txtMachineID", n);
        txtWindowsID[n] = named(new QLineEdit, "txtWindowsID", n);
        CmdClear[n] = named(new QPushButton, "CmdClear", n);
        for (QLineEdit* e : {txtLastLoginDate[n], txtMachineID[n], txtWindowsID[n]})
            e->setReadOnly(true);
        vf->addWidget(txtLastLoginDate[n], n + 2, 0);
        vf->addWidget(txtMachineID[n], n + 2, 1);
        vf->addWidget(txtWindowsID[n], n + 2, 2);
        vf->addWidget(CheckAccessTo[n], n + 2, 3);
        vf->addWidget(CmdClear[n], n + 2, 4);
        // clicked answers the user and not setChecked, so filling the boxes in showProfile starts
        // no save. The same holds for the other boxes and options connected through clicked.
        connect(CheckAccessTo[n], &QCheckBox::clicked, this, &AdminUsagerForm::CheckAccessTo_Click);
        // n is captured by value, because the loop variable is gone when the button is pressed.
        connect(CmdClear[n], &QPushButton::clicked, this, [this, n] { CmdClear_Click(n); });
    }
    connect(OptionAccessToAll, &QRadioButton::clicked, this, &AdminUsagerForm::CheckAccessTo_Click);
    connect(OptionSecureAccess, &QRadioButton::clicked, this,
            &AdminUsagerForm::CheckAccessTo_Click);
    SSTab1->addTab(vpn, QString());

    // Tab 2: contact types.
    auto* types = new QWidget;
    auto* tf = new QGridLayout(types);
    // Fourteen categories of ten types each cover the 140 slots 10 to 149 of the contact rights.
    for (int c = 0; c < 14; ++c) {
        txtContactCategory[c] = named(new QPushButton, "txtContactCategory", c);
        tf->addWidget(txtContactCategory[c], c, 0);
        connect(txtContactCategory[c], &QPushButton::clicked, this,
                [this, c] { txtContactCategory_Click(c); });
    }
    // The position in this list is also the bit of the right: entry 0 is bit 1, entry 3 is bit 8.
    // Form_Language's column heads, showContactRows and contactRight_Click rely on the same order,
    // so a new right has to be added in those places together.
    static const char* kRightNames[7] = {
        "CheckCanView",       "CheckCanChange",      "CheckCanAdd",  "CheckCanFollowUp",
        "CheckCanSeeCheques", "CheckCanSeeFactures", "CheckCanSeePO"};
    // These ten rows serve whichever category is selected. showContactRows rewrites their names
    // and ticks, so a row has no fixed contact type.
    for (int row = 0; row < 10; ++row) {
        lblContactType[row] = named(new QLabel, "lblContactType", row);
        tf->addWidget(lblContactType[row], row, 1);
        for (int b = 0; b < 7; ++b) {
            contactRightBoxes[row][b] = named(new QCheckBox, kRightNames[b], row);
            tf->addWidget(contactRightBoxes[row][b], row, 2 + b);
            connect(contactRightBoxes[row][b], &QCheckBox::clicked, this,
                    [this, row] { contactRight_Click(row); });
        }
    }
    CmdSaveContacts = named(new QPushButton, "CmdSaveContacts");
    // Row 14 lies below the fourteen category buttons, and the span of nine covers the button
    // column, the name column and the seven rights.
    tf->addWidget(CmdSaveContacts, 14, 0, 1, 9);
    SSTab1->addTab(types, QString());

    // Tab 3: accounting and procurement.
    auto* acct = new QWidget;
    auto* af = new QVBoxLayout(acct);
    CheckPostesGL = named(new QCheckBox, "CheckPostesGL");
    CheckCheques = named(new QCheckBox, "CheckCheques");
    CheckFactures = named(new QCheckBox, "CheckFactures");
    CheckEcritures = named(new QCheckBox, "CheckEcritures");
    FrameBeta = named(new QGroupBox, "FrameBeta");
    auto* bf = new QVBoxLayout(FrameBeta);
    CheckCanChangeItems = named(new QCheckBox, "CheckCanChangeItems");
    CheckCanAddItems = named(new QCheckBox, "CheckCanAddItems");
    CheckCanIssuePO = named(new QCheckBox, "CheckCanIssuePO");
    CheckCanReceiveItems = named(new QCheckBox, "CheckCanReceiveItems");
    CheckCanInputPaymentRequests = named(new QCheckBox, "CheckCanInputPaymentRequests");
    // A click on one of these rights saves the user at once through accountingRight_Click; no save
    // button stands on this tab.
    for (QCheckBox* c : {CheckPostesGL, CheckCheques, CheckFactures, CheckEcritures}) {
        af->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &AdminUsagerForm::accountingRight_Click);
    }
    for (QCheckBox* c : {CheckCanChangeItems, CheckCanAddItems, CheckCanIssuePO,
                         CheckCanReceiveItems, CheckCanInputPaymentRequests}) {
        bf->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &AdminUsagerForm::accountingRight_Click);
    }
    af->addWidget(FrameBeta);
    SSTab1->addTab(acct, QString());

    // Tab 4: time management.
    auto* time = new QWidget;
    auto* mf = new QVBoxLayout(time);
    // Qt makes radio buttons with the same parent exclusive. These three sit on the time tab and
    // the two access options on another page, so the groups don't disturb each other.
    OptionPayWhenApproved = named(new QRadioButton, "OptionPayWhenApproved");
    OptionPayWhenAuthorized = named(new QRadioButton, "OptionPayWhenAuthorized");
    OptionDontPayExpenses = named(new QRadioButton, "OptionDontPayExpenses");
    OptionDontPayExpenses->setChecked(true);
    for (QRadioButton* o : {OptionPayWhenApproved, OptionPayWhenAuthorized, OptionDontPayExpenses})
        mf->addWidget(o);
    FrameActivityCategories = named(new QGroupBox, "FrameActivityCategories");
    auto* lists = new QGridLayout(FrameActivityCategories);
    ListActivityCategories = named(new QListWidget, "ListActivityCategories");
    ListViewTime = named(new QListWidget, "ListViewTime");
    cmdSelectAll = named(new QPushButton, "cmdSelectAll");
    cmdSelectNone = named(new QPushButton, "cmdSelectNone");
    cmdAllApprove = named(new QPushButton, "cmdAllApprove");
    cmdViewNone = named(new QPushButton, "cmdViewNone");
    cmdShowReleves = named(new QPushButton, "cmdShowReleves");
    CmdSaveRights = named(new QPushButton, "CmdSaveRights");
    txtRightsToolTip = named(new QLabel, "txtRightsToolTip");
    txtRightsToolTip->setStyleSheet(QStringLiteral("color: red;"));
    // Stays hidden until the edited lists differ from the saved ones; showReminder decides that.
    txtRightsToolTip->hide();
    txtAuthorizeTip = named(new QLabel, "txtAuthorizeTip");
    txtAuthorizeTip->hide();
    auto* categoriesLabel = new QLabel;
    categoriesLabel->setProperty("text_id", int(T::ActivityCategoriesLabel));
    auto* viewersLabel = new QLabel;
    viewersLabel->setProperty("text_id", int(T::ViewersLabel));
    lists->addWidget(categoriesLabel, 0, 0, 1, 2);
    lists->addWidget(viewersLabel, 0, 2, 1, 2);
    lists->addWidget(ListActivityCategories, 1, 0, 1, 2);
    lists->addWidget(ListViewTime, 1, 2, 1, 2);
    lists->addWidget(cmdSelectAll, 2, 0);
    lists->addWidget(cmdSelectNone, 2, 1);
    lists->addWidget(cmdAllApprove, 2, 2);
    lists->addWidget(cmdViewNone, 2, 3);
    lists->addWidget(txtAuthorizeTip, 3, 2, 1, 2);
    lists->addWidget(cmdShowReleves, 4, 0);
    lists->addWidget(txtRightsToolTip, 4, 1, 1, 2);
    lists->addWidget(CmdSaveRights, 4, 3);
    mf->addWidget(FrameActivityCategories);
    SSTab1->addTab(time, QString());
    // itemChanged also fires when code changes a tick. The select buttons rely on that to get
    // their result encoded, and ShowDroits has to hold it off with loadingUser_.
    connect(ListActivityCategories, &QListWidget::itemChanged, this,
            [this] { GuardCommand([this] { ListActivityCategories_Click(); }); });
    // The handler works with row numbers, since the row is what links an entry to the approver
    // names and IDs in the logic.
    connect(ListViewTime, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        GuardCommand([this, item] { ListViewTime_Click(ListViewTime->row(item)); });
    });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { cmdSelectNone_Click(); });
    connect(cmdAllApprove, &QPushButton::clicked, this, [this] { cmdAllApprove_Click(); });
    connect(cmdViewNone, &QPushButton::clicked, this, [this] { cmdViewNone_Click(); });
    connect(cmdShowReleves, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { cmdShowReleves_Click(); }); });
    connect(CmdSaveRights, &QPushButton::clicked, this,
            [this] { GuardCommand([this] { CmdSaveRights_Click(); }); });
    // The lists of the time tab are filled when it is opened, so a user can be viewed without that
    // query. If the tab is already in front, this signal stays silent and showProfile fills them
    // itself.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 4)
            GuardCommand([this] { ShowDroits(); });
    });
    // A module flag differing from its value as loaded or saved turns red.
    for (QCheckBox* box : {CheckBillsTime, chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // toggled also reports changes made by code, such as chkApprove switching chkTimeSheet
            // on. Before the first profile is shown there is no saved value, and the contains test
            // keeps the box unmarked.
            markChanged(box, saved_.contains(box) && QString::number(on) != saved_.value(box));
        });
    // The schedules and time-sheets right never stands without time entry.
    connect(chkApprove, &QCheckBox::clicked, this, [this](bool on) {
        // setChecked raises no clicked signal, so this handler and the one for chkTimeSheet can't
        // set each other off.
        if (on)
            chkTimeSheet->setChecked(true);
    });
    connect(chkTimeSheet, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            chkApprove->setChecked(false);
    });

    // Tab 5: the team's settings and this computer's database.
    auto* sys = new QWidget;
    auto* sf = new QFormLayout(sys);
    for (int i = 0; i < 3; ++i) {
        // Object names count from 1 although the array counts from 0: txtWebRoot[0] is
        // txtWebRoot_1, like the session's roots, which are read from index 1.
        txtWebRoot[i] = named(new QLineEdit, "txtWebRoot", i + 1);
        txtWebRoot[i]->setMaxLength(50);
        // arg fills both places of %1 at once, so the first row's label names 1 twice.
        sf->addRow(QStringLiteral("%1// or %1\\\\ =").arg(i + 1), txtWebRoot[i]);
    }
    txtBDDName = named(new QLineEdit, "txtBDDName");
    txtFTP_RootURL = named(new QLineEdit, "txtFTP_RootURL");
    txtFTPUserID = named(new QLineEdit, "txtFTPUserID");
    txtFTPPassword = named(new QLineEdit, "txtFTPPassword");
    txtFTPPassword->setEchoMode(QLineEdit::Password);
    txtAccountingPeriodEnd = named(new QLineEdit, "txtAccountingPeriodEnd");
    txtEmployerNumber = named(new QLineEdit, "txtEmployerNumber");
    for (QLineEdit* e : {txtBDDName, txtFTP_RootURL, txtFTPUserID, txtFTPPassword,
                         txtAccountingPeriodEnd, txtEmployerNumber})
        e->setMaxLength(50);
    ComboBranchContactType = named(new QComboBox, "ComboBranchContactType");
    cndSaveWebValues = named(new QPushButton, "cndSaveWebValues");
    for (auto [label, w] : std::initializer_list<std::pair<T, QWidget*>>{
             {T::FtpRootURL, txtFTP_RootURL},
             {T::FtpUserID, txtFTPUserID},
             {T::FtpPassword, txtFTPPassword},
             {T::PeriodEnd, txtAccountingPeriodEnd},
             {T::EmployerNumberLabel, txtEmployerNumber},
             {T::BranchTypeLabel, ComboBranchContactType}}) {
        auto* l = new QLabel;
        l->setProperty("text_id", int(label));
        sf->addRow(l, w);
    }
    sf->addRow(QString(), cndSaveWebValues);
    // The database name stays out of sight, as the team code it starts with.
    txtBDDName->setParent(this);
    // No layout takes the field in, so the form itself owns it. Form_Load still fills it, and
    // saving the settings still reads it.
    txtBDDName->hide();
    FrameAdministration =
        named(new QGroupBox(QStringLiteral(" Database Administration ")), "FrameAdministration");
    auto* df = new QHBoxLayout(FrameAdministration);
    cmdBackup = named(new QPushButton(QStringLiteral("Backup Database")), "cmdBackup");
    cmdShrink = named(new QPushButton(QStringLiteral("Shrink Database")), "cmdShrink");
    cmdRestore = named(new QPushButton(QStringLiteral("Restore Database")), "cmdRestore");
    for (QPushButton* b : {cmdBackup, cmdShrink, cmdRestore})
        df->addWidget(b);
    sf->addRow(FrameAdministration);
    // Form_Load decides whether the panel shows, because it needs the session's server and
    // computer names.
    FrameAdministration->hide();
    SSTab1->addTab(sys, QString());

    // Wraps a handler so that it runs inside GuardCommand. The wrapper keeps its own copy of the
    // handler, which is needed because the connection outlives this statement.
    const auto guarded = [](auto&& f) { return [f] { GuardCommand(f); }; };
    connect(cmdFindName, &QPushButton::clicked, this, guarded([this] { cmdFindName_Click(); }));
    connect(TxtFindName, &QLineEdit::returnPressed, this, guarded([this] { cmdFindName_Click(); }));
    connect(cmdReset, &QPushButton::clicked, this, guarded([this] { cmdReset_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Click(); }));
    // The contact rights have no save path of their own: this button saves the whole user, with
    // the silent flag up.
    connect(CmdSaveContacts, &QPushButton::clicked, this, guarded([this] { silentSave(); }));
    connect(cndSaveWebValues, &QPushButton::clicked, this,
            guarded([this] { cndSaveWebValues_Click(); }));
    connect(cmdBackup, &QPushButton::clicked, this, guarded([this] { cmdBackup_Click(); }));
    connect(cmdShrink, &QPushButton::clicked, this, guarded([this] { cmdShrink_Click(); }));
    connect(cmdRestore, &QPushButton::clicked, this, guarded([this] { cmdRestore_Click(); }));
    connect(gridEmployee, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GuardCommand([&] { CmdShowDetails_Click(i.row()); }); });
    // Leaving the ID field is what loads or starts a user, and eventFilter watches for it.
    TxtUserID->installEventFilter(this);

    // Change marking: a field differing from its saved value is red.
    for (QLineEdit* e : {TxtUserID, txtCodeSecret, txtCodeSecret2, txtFirstName, TxtContactName,
                         txtEmail, txtGroups, txtEmployeeNumber, txtActiveUntilDate, txtWebRoot[0],
                         txtWebRoot[1], txtWebRoot[2], txtFTP_RootURL, txtFTPUserID, txtFTPPassword,
                         txtAccountingPeriodEnd, txtEmployerNumber})
        connect(e, &QLineEdit::textChanged, this,
                [this, e](const QString& t) { markChanged(e, t != saved_.value(e)); });
    connect(ComboSexe, &QComboBox::currentIndexChanged, this, [this] {
        markChanged(ComboSexe, ComboSexe->currentText() != saved_.value(ComboSexe));
    });
    // The end date shows just for an active user. Hiding it leaves its text alone, so switching
    // the box off and on brings the same date back.
    connect(CheckActif, &QCheckBox::toggled, this, [this](bool on) {
        txtActiveUntilDate->setVisible(on);
        markChanged(CheckActif, QString::number(on) != saved_.value(CheckActif));
    });
}

AdminUsagerForm::~AdminUsagerForm() = default;

// Writes the captions in the user's language. It can run again after a language change, as it sets
// texts anew and empties the title list before refilling it.
void AdminUsagerForm::Form_Language()
{
    const auto set = [](auto* w, T id) { w->setText(AdminUsagerText(id)); };
    setWindowTitle(AdminUsagerText(T::Caption));
    // Listed in the order in which the constructor added the tabs; text i goes to tab i.
    const T tabs[] = {T::TabProfile,        T::TabVpn,   T::TabContactTypes, T::TabAccounting,
                      T::TabTimeManagement, T::TabSystem};
    for (int i = 0; i < 6; ++i)
        SSTab1->setTabText(i, AdminUsagerText(tabs[i]));
    set(CheckInclureInactifs, T::IncludeInactive);
    cmdFindName->setText(Session().isFrench() ? QString() : QStringLiteral("?"));
    set(cmdReset, T::Reset);
    set(CheckReuse, T::Reuse);
    set(CheckActif, T::Active);
    set(lblSuccursale, T::Branch);
    set(chkTimeSheet, T::TimeSheet);
    set(chkActivity, T::Activity);
    set(chkApprove, T::Approve);
    set(chkAdminUsagers, T::AdminUsagers);
    set(CheckBillsTime, T::BillsTime);
    set(CheckCanViewBranches, T::CanViewBranches);
    set(OptionAccessToAll, T::AccessToAll);
    set(OptionSecureAccess, T::SecureAccess);
    for (int n = 0; n < 6; ++n) {
        set(CheckAccessTo[n], T::AccessAuthorized);
        set(CmdClear[n], T::Clear);
    }
    set(CmdSaveContacts, T::SaveForFutureLogins);
    set(CheckPostesGL, T::PostesGL);
    set(CheckCheques, T::Cheques);
    set(CheckFactures, T::Factures);
    set(CheckEcritures, T::Ecritures);
    set(CheckCanChangeItems, T::ChangeItems);
    set(CheckCanAddItems, T::AddItems);
    set(CheckCanIssuePO, T::IssuePO);
    set(CheckCanReceiveItems, T::ReceiveItems);
    set(CheckCanInputPaymentRequests, T::PaymentRequests);
    set(OptionPayWhenApproved, T::PayWhenApproved);
    set(OptionPayWhenAuthorized, T::PayWhenAuthorized);
    set(OptionDontPayExpenses, T::DontPayExpenses);
    set(cndSaveWebValues, T::SaveSettings);
    set(cmdSelectAll, T::SelectAll);
    set(cmdSelectNone, T::SelectNone);
    set(cmdAllApprove, T::AllCanApprove);
    set(cmdViewNone, T::NobodyCanView);
    set(cmdShowReleves, T::ShowReleves);
    set(CmdSaveRights, T::SaveRights);
    set(txtRightsToolTip, T::RightsToolTip);
    set(txtAuthorizeTip, T::AuthorizeTip);
    const T heads[7] = {T::CanView,    T::CanModify,   T::CanAdd,   T::FollowUps,
                        T::SeeCheques, T::SeeInvoices, T::SeeOrders};
    // The rights have no headings, so the seven boxes of the first row carry the names of their
    // columns as tool tips.
    for (int b = 0; b < 7; ++b)
        contactRightBoxes[0][b]->setToolTip(AdminUsagerText(heads[b]));
    // Reaches the labels on every tab. Those without the property, such as the contact type names
    // and the branch label, are passed over and filled elsewhere.
    for (QLabel* l : findChildren<QLabel*>()) {
        const QVariant id = l->property("text_id");
        if (id.isValid())
            l->setText(AdminUsagerText(T(id.toInt())));
    }
    // A profile holds the title as a position in this list, so both languages need the same order:
    // blank, then the female, then the male title.
    ComboSexe->clear();
    ComboSexe->addItems(
        Session().isFrench()
            ? QStringList{QStringLiteral(" "), QStringLiteral("Madame"), QStringLiteral("Monsieur")}
            : QStringList{QStringLiteral(" "), QStringLiteral("Ms."), QStringLiteral("Mr.")});
    // Adding to an empty combo selects its first entry. This takes the selection back, so no title
    // is shown until a user is loaded.
    ComboSexe->setCurrentIndex(-1);
    cmdSave->setText(logic_->saveCaption());
    model_->retranslate();
}

// Fills what comes from the session alone: the team's settings, the list of branch types and the
// category names. Users and branches wait for the first activation.
void AdminUsagerForm::Form_Load()
{
    SessionState& s = Session();
    // SQLite has no administrator to log in as: the panel offers its operations at once.
    FrameAdministration->setVisible(!s.DbServerName.isEmpty() && s.DbServerName == s.ComputerName);
    for (int i = 0; i < 3; ++i)
        setSaved(txtWebRoot[i], s.TeamWebRoots[i + 1]);
    setSaved(txtBDDName, s.CurrentTeam);
    setSaved(txtFTP_RootURL, s.DocFtpRootURL);
    setSaved(txtFTPUserID, s.DocFtpUserID);
    setSaved(txtFTPPassword, s.DocFtpPassword);
    setSaved(txtEmployerNumber, s.TeamEmployerNumber);
    setSaved(txtAccountingPeriodEnd, s.TeamAccountingPeriodEnd);

    // The first entry stands for no branches. Its dash is not stored: saving turns position 0 into
    // an empty text.
    ComboBranchContactType->clear();
    ComboBranchContactType->addItem(AdminUsagerText(T::BranchesDisabled), QStringLiteral("-"));
    // Leaves out slots without a name, those whose French name begins with Documents, and those
    // for which the current user's permission reads as zero.
    for (int slot = 10; slot <= 149; ++slot) {
        if (s.ContactTypeNames[slot].isEmpty() ||
            s.ContactTypeNamesFr[slot].left(9) == QLatin1String("Documents") ||
            ReadRightsChar(PermissionAt(s.UserPermissions, slot), RightsField::ContactType) == 0)
            continue;
        // The entry shows one name and keeps the French one as its data. The session stores the
        // branch type by the French name, so the search below and the save work whatever the
        // display language is.
        ComboBranchContactType->addItem(s.ContactTypeNames[slot], s.ContactTypeNamesFr[slot]);
    }
    if (!s.BranchContactType.isEmpty()) {
        int found = ComboBranchContactType->findData(s.BranchContactType);
        // The type in use may have been left out above, for instance because this user has no
        // right to it. It is added back under its display name, or its stored name if no slot
        // matches, so that saving other settings doesn't change it.
        if (found < 0) {
            QString shown = s.BranchContactType;
            for (int slot = 10; slot <= 149; ++slot)
                if (s.ContactTypeNamesFr[slot] == s.BranchContactType) {
                    shown = s.ContactTypeNames[slot];
                    break;
                }
            ComboBranchContactType->addItem(shown, s.BranchContactType);
            found = ComboBranchContactType->count() - 1;
        }
        ComboBranchContactType->setCurrentIndex(found);
    }
    // The boxes in the hidden frame are still filled and read, so a user's procurement rights go
    // back with a save although nobody sees them.
    FrameBeta->hide();
    for (int c = 0; c < 14; ++c)
        txtContactCategory[c]->setText(s.CategoryNames[c]);
    // Opens the first category. No user is loaded yet, so the ticks are what the logic holds at
    // the start.
    txtContactCategory_Click(0);
    SSTab1->setCurrentIndex(0);
}

// The name is set at each activation, the rest of the work is done at the first one. Coming back
// to the window therefore keeps the user being edited and the grid as they were.
void AdminUsagerForm::Form_Activate()
{
    SessionState& s = Session();
    // The module registers its date route under this name; with it a picked day goes to the user's
    // end date.
    s.CurrentWindowName = QStringLiteral("AdminUsers");
    if (windowActivated_)
        return;
    const bool branches = !s.BranchContactType.isEmpty();
    ComboSuccursale->setVisible(branches);
    lblSuccursale->setVisible(branches);
    CheckCanViewBranches->setVisible(branches);
    ComboSuccursale->clear();
    // The prompt takes position 0, so branchNumbers_[i] stands at i + 1. A position of 0 means
    // that no branch was chosen.
    ComboSuccursale->addItem(AdminUsagerText(T::SelectBranch));
    branchNumbers_.clear();
    if (branches) {
        // A failed query leaves an empty list, and the combo then holds the prompt alone.
        branchNumbers_ = BranchNumbers(s, QStringLiteral("Activate")).value_or(QStringList());
        ComboSuccursale->addItems(branchNumbers_);
    }
    // The logic needs the very list the combo shows, because a profile carries its branch as a
    // position in the combo.
    logic_->setBranches(branchNumbers_);
    // An empty name with inactive users included, so the window starts with the widest list.
    logic_->ChercherUsagers(QString(), true);
    logic_->prepareHiddenLists();
    refreshGrid();
    // Set last: if a step above throws, the next activation goes through the setup again.
    windowActivated_ = true;
}

// Takes back the name set on activation; otherwise the session would still name the user window as
// current.
bool AdminUsagerForm::Form_Unload()
{
    Session().CurrentWindowName = QStringLiteral("None");
    return true;
}

bool AdminUsagerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TxtUserID && event->type() == QEvent::FocusOut)
        GuardCommand([this] { TxtUserID_LostFocus(); });
    // The event goes on to the base class, so the field also does its own work on losing the
    // focus.
    return ModuleWindow::eventFilter(watched, event);
}

// Turns a field named by the logic into a control, so the logic can send the user to a wrong entry
// without knowing the widgets.
void AdminUsagerForm::focus(AdminField field)
{
    switch (field) {
    case AdminField::UserID:
        TxtUserID->setFocus();
        break;
    case AdminField::FirstName:
        txtFirstName->setFocus();
        break;
    case AdminField::ContactName:
        TxtContactName->setFocus();
        break;
    case AdminField::CodeSecret:
        txtCodeSecret->setFocus();
        break;
    case AdminField::CodeSecret2:
        txtCodeSecret2->setFocus();
        break;
    }
}

// Must follow whatever changes the logic's user list. A clicked grid row is used directly as a row
// of logic_->users(), so both have to show the same records.
void AdminUsagerForm::refreshGrid()
{
    model_->setRecordset(logic_->users());
}

void AdminUsagerForm::cmdFindName_Click()
{
    logic_->ChercherUsagers(TxtFindName->text(), CheckInclureInactifs->isChecked());
    refreshGrid();
}

// Clears the name and searches again. The box for inactive users keeps its state, so the list is
// full only as far as that box allows.
void AdminUsagerForm::cmdReset_Click()
{
    TxtFindName->clear();
    cmdFindName_Click();
}

void AdminUsagerForm::CmdShowDetails_Click(int row)
{
    // The row comes from the grid and is checked against the logic's list before it is used, which
    // also covers an empty list.
    if (row < 0 || row >= logic_->users().rowCount())
        return;
    showProfile(logic_->showUser(row));
}

// Leaving the field has three outcomes: nothing for an empty or unchanged ID, the loaded profile
// for a known ID, and a prepared new user for an unknown one.
void AdminUsagerForm::TxtUserID_LostFocus()
{
    const QString typed = TxtUserID->text().trimmed();
    // The typed ID is normalised before the comparison, so another spelling of the shown ID
    // doesn't reload the user and drop edits.
    if (typed.isEmpty() || NormalizedUserID(typed) == saved_.value(TxtUserID))
        return;
    const int row = logic_->rowOfUser(typed);
    if (row >= 0) {
        CmdShowDetails_Click(row);
        return;
    }
    // The current controls go along together with the reuse box, so the logic can build the new
    // user from what is on screen.
    showProfile(logic_->prepareNewUser(typed, CheckReuse->isChecked(), profileFromControls()));
    // The new ID stays red until it is saved.
    markChanged(TxtUserID, true);
}

// The order matters: setText raises textChanged, whose handler compares with saved_, so the new
// value has to be there first. If the text doesn't change there is no signal, and the last line is
// what clears an old red mark.
void AdminUsagerForm::setSaved(QLineEdit* edit, const QString& text)
{
    saved_[edit] = text;
    edit->setText(text);
    markChanged(edit, false);
}

// The colour is for the user and the property for the code: changesFromControls and
// CmdSaveRights_Click read it. Setting the colour alone would leave an edit unnoticed there.
void AdminUsagerForm::markChanged(QWidget* w, bool changed)
{
    w->setStyleSheet(changed ? QStringLiteral("color: red;") : QString());
    w->setProperty("changed", changed);
}

// Makes p the shown and saved state of the window. loadingUser_ stays up while controls change,
// and the saved values are renewed along the way, so the window ends with no red field in the
// profile.
void AdminUsagerForm::showProfile(const UserProfile& p)
{
    loadingUser_ = true;
    setSaved(TxtUserID, p.userID);
    setSaved(txtCodeSecret, p.password);
    setSaved(txtCodeSecret2, p.passwordCopy);
    // Stored before the box is set, since the toggled handler compares with it.
    saved_[CheckActif] = QString::number(p.active);
    CheckActif->setChecked(p.active);
    markChanged(CheckActif, false);
    // toggled is silent when the box already had this state, so the date's visibility is set here
    // as well.
    txtActiveUntilDate->setVisible(p.active);
    setSaved(txtActiveUntilDate, p.activeUntil);
    setSaved(txtFirstName, p.firstName);
    setSaved(txtGroups, p.keywords);
    setSaved(txtEmployeeNumber, p.employeeNumber);
    setSaved(TxtContactName, p.familyName);
    setSaved(txtEmail, p.email);
    ComboSexe->setCurrentIndex(p.titleIndex);
    // Taken from the combo after the change, because the profile holds a position and the
    // comparison works on the text. The handler may have marked the combo red in between; the next
    // line clears that.
    saved_[ComboSexe] = ComboSexe->currentText();
    markChanged(ComboSexe, false);
    // The combo counts as invisible while another tab is in front, so the session is asked as
    // well. The position is held within the list: with three entries, 5 becomes 2.
    if (ComboSuccursale->isVisible() || !Session().BranchContactType.isEmpty())
        ComboSuccursale->setCurrentIndex(qMin(p.branchIndex, ComboSuccursale->count() - 1));

    const UserRights& r = p.rights;
    CheckBillsTime->setChecked(r.billsTime);
    chkTimeSheet->setChecked(r.timeSheet);
    chkActivity->setChecked(r.activity);
    chkApprove->setChecked(r.approve);
    chkAdminUsagers->setChecked(r.adminUsagers);
    // Open for a new user. For an existing one the logic decides whether this right may be
    // changed.
    chkAdminUsagers->setEnabled(logic_->addMode() || logic_->adminBoxEnabled(p));
    CheckCanViewBranches->setChecked(r.canViewBranches);
    // Accounting and procurement rights are bit masks with one bit for a box; profileFromControls
    // puts them together again with the same constants.
    CheckPostesGL->setChecked(r.accounting & kAccountingGLAccounts);
    CheckCheques->setChecked(r.accounting & kAccountingCheques);
    CheckFactures->setChecked(r.accounting & kAccountingInvoices);
    CheckEcritures->setChecked(r.accounting & kAccountingJournalEntries);
    CheckCanChangeItems->setChecked(r.procurement & kProcurementChangeItems);
    CheckCanAddItems->setChecked(r.procurement & kProcurementAddItems);
    CheckCanIssuePO->setChecked(r.procurement & kProcurementPurchaseOrders);
    CheckCanReceiveItems->setChecked(r.procurement & kProcurementReceiving);
    CheckCanInputPaymentRequests->setChecked(r.procurement & kProcurementPaymentRequests);
    // Qt ignores an attempt to switch off the checked button of an exclusive group. The one
    // switched on takes the mark from the others, so the order of these lines doesn't matter.
    OptionPayWhenApproved->setChecked(r.payment == ExpensePayment::WhenApproved);
    OptionPayWhenAuthorized->setChecked(r.payment == ExpensePayment::WhenAuthorized);
    OptionDontPayExpenses->setChecked(r.payment == ExpensePayment::Otherwise);

    (p.accessToAll ? OptionAccessToAll : OptionSecureAccess)->setChecked(true);
    for (int n = 0; n < 6; ++n) {
        CheckAccessTo[n]->setChecked(p.accessTo[n]);
        txtMachineID[n]->setText(p.machineIDs[n]);
        txtLastLoginDate[n]->setText(p.loginDates[n]);
        txtWindowsID[n]->setText(p.windowsIDs[n]);
    }
    // The boxes were set while saved_ still held the previous user's values and may have turned
    // red. The new values become the saved ones here, which clears the marks.
    for (QCheckBox* box :
         {CheckBillsTime, chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers}) {
        saved_[box] = QString::number(box->isChecked());
        markChanged(box, false);
    }
    cmdSave->setText(logic_->saveCaption());
    // Needed even if the first category was already open: the ten rows must be read again for the
    // new user.
    txtContactCategory_Click(0);
    loadingUser_ = false;
    // Edits of the two time lists start from the stored texts. This has to come before ShowDroits,
    // which fills the lists from these copies.
    editedCategories_ = logic_->savedActivityCategories();
    editedViewers_ = logic_->savedTimeSheetViewers();
    txtRightsToolTip->hide();
    txtAuthorizeTip->hide();
    // With the time tab already in front there is no tab change to fill the lists, and they would
    // keep showing the previous user.
    if (SSTab1->currentIndex() == 4)
        ShowDroits();
}

// The way back from showProfile: reads the controls as they stand, without trimming or checking,
// which is left to the logic. Contact rights and the two time lists are not among these fields;
// the logic keeps the former, and CmdSaveRights_Click sends the latter.
UserProfile AdminUsagerForm::profileFromControls() const
{
    UserProfile p;
    p.userID = TxtUserID->text();
    p.password = txtCodeSecret->text();
    p.passwordCopy = txtCodeSecret2->text();
    p.titleIndex = ComboSexe->currentIndex();
    p.firstName = txtFirstName->text();
    p.familyName = TxtContactName->text();
    p.email = txtEmail->text();
    p.keywords = txtGroups->text();
    p.employeeNumber = txtEmployeeNumber->text();
    p.active = CheckActif->isChecked();
    p.activeUntil = txtActiveUntilDate->text();
    UserRights& r = p.rights;
    r.billsTime = CheckBillsTime->isChecked();
    r.timeSheet = chkTimeSheet->isChecked();
    r.activity = chkActivity->isChecked();
    r.approve = chkApprove->isChecked();
    r.adminUsagers = chkAdminUsagers->isChecked();
    r.canViewBranches = CheckCanViewBranches->isChecked();
    // A ticked box adds its bit, so two ticked boxes give the sum of two constants and none gives
    // 0.
    r.accounting = (CheckPostesGL->isChecked() ? kAccountingGLAccounts : 0) |
                   (CheckCheques->isChecked() ? kAccountingCheques : 0) |
                   (CheckFactures->isChecked() ? kAccountingInvoices : 0) |
                   (CheckEcritures->isChecked() ? kAccountingJournalEntries : 0);
    r.procurement = (CheckCanChangeItems->isChecked() ? kProcurementChangeItems : 0) |
                    (CheckCanAddItems->isChecked() ? kProcurementAddItems : 0) |
                    (CheckCanIssuePO->isChecked() ? kProcurementPurchaseOrders : 0) |
                    (CheckCanReceiveItems->isChecked() ? kProcurementReceiving : 0) |
                    (CheckCanInputPaymentRequests->isChecked() ? kProcurementPaymentRequests : 0);
    // With neither option on, the result is Otherwise, the same as for the third button.
    r.payment = OptionPayWhenAuthorized->isChecked() ? ExpensePayment::WhenAuthorized
                : OptionPayWhenApproved->isChecked() ? ExpensePayment::WhenApproved
                                                     : ExpensePayment::Otherwise;
    p.accessToAll = OptionAccessToAll->isChecked();
    for (int n = 0; n < 6; ++n) {
        p.accessTo[n] = CheckAccessTo[n]->isChecked();
        p.machineIDs[n] = txtMachineID[n]->text();
    }
    // 0 is the prompt and means no branch; a combo without a selection gives -1.
    p.branchIndex = ComboSuccursale->currentIndex();
    return p;
}

// Tells the logic which fields the user has edited. It has to run before the save shows or
// blackens anything, since those steps clear the marks it reads.
ProfileChanges AdminUsagerForm::changesFromControls() const
{
    const auto red = [](const QWidget* w) { return w->property("changed").toBool(); };
    ProfileChanges c;
    c.title = ComboSexe->currentText() != saved_.value(ComboSexe);
    c.firstName = red(txtFirstName);
    c.familyName = red(TxtContactName);
    c.email = red(txtEmail);
    c.keywords = txtGroups->text() != saved_.value(txtGroups);
    c.employeeNumber = txtEmployeeNumber->text() != saved_.value(txtEmployeeNumber);
    // The mark is taken from the field that profileFromControls reads as the password; the copy
    // alone doesn't count as a change.
    c.password = red(txtCodeSecret);
    return c;
}

// Declares the present contents of the controls in saved_ to be the saved ones. Values are
// replaced in place and no key is added, so the iterator stays valid.
void AdminUsagerForm::ResetToBlack()
{
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.key()))
            it.value() = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(it.key()))
            it.value() = c->currentText();
        else if (auto* b = qobject_cast<QCheckBox*>(it.key()))
            it.value() = QString::number(b->isChecked());
        markChanged(it.key(), false);
    }
}

// Saves the shown user, on the button or on behalf of silentSave. A refusal and a failure both
// leave the saved values alone, so the user's edits stay marked.
void AdminUsagerForm::cmdSave_Click()
{
    // Not const, because the logic may rewrite texts in it; both the refusal below and showProfile
    // display what came back.
    UserProfile p = profileFromControls();
    const ProfileChanges changes = changesFromControls();
    const SaveOutcome outcome = logic_->save(p, changes, silentSave_, QDate::currentDate());
    if (outcome == SaveOutcome::Refused) {
        // The normalised texts are shown, and turn red where they changed.
        txtCodeSecret->setText(p.password);
        txtCodeSecret2->setText(p.passwordCopy);
        txtFirstName->setText(p.firstName);
        TxtContactName->setText(p.familyName);
        return;
    }
    // Nothing on screen changes, so the save can be tried again with the same entries.
    if (outcome == SaveOutcome::Failed)
        return;
    refreshGrid();
    // The mode is asked after the save. If the logic is still adding, the controls stay as typed;
    // otherwise the profile is shown anew, with its button caption and rights.
    if (!logic_->addMode())
        showProfile(p);
    // Covers the case in which the profile was not shown again: the typed texts become the saved
    // ones.
    ResetToBlack();
}

// Runs the ordinary save with the silent flag handed to the logic. The flag is lowered afterwards,
// so the next press of the save button counts as an ordinary one.
void AdminUsagerForm::silentSave()
{
    silentSave_ = true;
    cmdSave_Click();
    silentSave_ = false;
}

// Serves the six boxes and both access options: a change of computer access is stored at once,
// without the save button.
void AdminUsagerForm::CheckAccessTo_Click()
{
    if (!loadingUser_)
        silentSave();
}

// Frees one computer slot. Unticking the box by code raises no clicked signal, so one save follows
// after the four controls have been emptied, and not an earlier one with half of them.
void AdminUsagerForm::CmdClear_Click(int slot)
{
    txtMachineID[slot]->clear();
    txtLastLoginDate[slot]->clear();
    txtWindowsID[slot]->clear();
    CheckAccessTo[slot]->setChecked(false);
    silentSave();
}

void AdminUsagerForm::accountingRight_Click()
{
    if (!loadingUser_)
        silentSave();
}

// Red means selected here, not edited: the buttons have no saved value and no changed property.
// The category is stored first because showContactRows works out its slots from it.
void AdminUsagerForm::txtContactCategory_Click(int category)
{
    selectedCategory_ = category;
    for (int c = 0; c < 14; ++c)
        txtContactCategory[c]->setStyleSheet(c == category ? QStringLiteral("color: red;")
                                                           : QString());
    showContactRows();
}

void AdminUsagerForm::showContactRows()
{
    const SessionState& s = Session();
    // Category 0 shows slots 10 to 19, category 3 slots 40 to 49, and category 13 slots 140 to
    // 149, the last ones there are.
    const int offset = 10 + 10 * selectedCategory_;
    for (int row = 0; row < 10; ++row) {
        const int slot = offset + row;
        const bool exists = slot <= 149;
        lblContactType[row]->setText(exists ? s.ContactTypeNames[slot] : QString());
        const int mask = exists ? logic_->contactRights(slot) : 0;
        for (int b = 0; b < 7; ++b) {
            QCheckBox* box = contactRightBoxes[row][b];
            // Tests bit b of the mask: a mask of 9 ticks boxes 0 and 3. Setting a box by code
            // raises no clicked signal, so showing rights doesn't write them back.
            box->setChecked(mask & (1 << b));
            // Box 2 is the right to add; for the slot of the team's members it can't be changed
            // here.
            box->setEnabled(exists && !(slot == kQuorMemberSlot && b == 2));
        }
        // Cheques and invoices show for a team with accounting, orders for one with procurement. A
        // hidden box keeps its tick, and contactRight_Click reads it all the same, so a hidden
        // right isn't lost when another box of the row is clicked.
        const bool accounting = logic_->teamUsesAccounting();
        contactRightBoxes[row][4]->setVisible(accounting);
        contactRightBoxes[row][5]->setVisible(accounting);
        contactRightBoxes[row][6]->setVisible(logic_->teamUsesProcurement());
    }
}

// Rebuilds the whole mask of the row from its seven boxes, hands it to the logic and shows the
// result. Which box was clicked isn't known here, so it is worked out from the rights held before.
void AdminUsagerForm::contactRight_Click(int row)
{
    if (loadingUser_)
        return;
    // Must agree with showContactRows: row 4 of category 2 is slot 34.
    const int slot = 10 + 10 * selectedCategory_ + row;
    int mask = 0;
    for (int b = 0; b < 7; ++b)
        if (contactRightBoxes[row][b]->isChecked())
            mask |= 1 << b;
    // Unticking view takes every right of the row away.
    if (!contactRightBoxes[row][0]->isChecked() && (logic_->contactRights(slot) & kContactView))
        mask = 0;
    // The mask was emptied just when view was held and is now unticked. A box ticked while view
    // was not held goes to the logic unaltered, such as mask 2 for modify alone.
    logic_->setContactRights(slot, mask);
    // Reads the row back from the logic, so the boxes that lost their right along with view are
    // seen to be cleared.
    showContactRows();
}

// Stores the team's settings in a fixed order: check, save, apply to the session, renew the saved
// values. A problem in one step ends the method before the next, so the session doesn't get
// settings that were not stored.
void AdminUsagerForm::cndSaveWebValues_Click()
{
    SessionState& s = Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        ShowReadOnlyNotice();
        return;
    }
    TeamSettings t;
    for (int i = 0; i < 3; ++i)
        t.webRoots[i] = txtWebRoot[i]->text();
    t.databaseName = txtBDDName->text();
    t.ftpRootUrl = txtFTP_RootURL->text();
    t.ftpUserId = txtFTPUserID->text();
    t.ftpPassword = txtFTPPassword->text();
    // Text in another form than 2024-03-31, an empty field included, gives an invalid date.
    t.accountingPeriodEnd =
        QDate::fromString(txtAccountingPeriodEnd->text().trimmed(), QStringLiteral("yyyy-MM-dd"));
    t.employerNumber = txtEmployerNumber->text();
    // Position 0 is the entry for no branches and -1 no selection; both give an empty type.
    // Otherwise the French name kept as data is sent.
    t.branchContactType = ComboBranchContactType->currentIndex() <= 0
                              ? QString()
                              : ComboBranchContactType->currentData().toString();
    // The store's name, address, user and password share one column with marks between them, so a
    // mark inside a part would break the reading. That is why this check comes before the save.
    switch (CheckDocumentStore(t)) {
    case DocumentStoreProblem::Separator:
        ShowMessage(AdminUsagerText(T::MsgDocumentStoreSeparator), MsgIcon::Critical);
        return;
    case DocumentStoreProblem::PasswordTooLong:
        ShowMessage(AdminUsagerText(T::MsgFtpPasswordTooLong), MsgIcon::Critical);
        return;
    case DocumentStoreProblem::None:
        break;
    }
    TeamSettingsStore store(s);
    if (!store.save(t)) {
        ShowMessage(AdminUsagerText(T::MsgSaveFailed), MsgIcon::Critical);
        return;
    }
    // The running session takes the new values now, without a new login.
    TeamSettingsStore::applyToSession(s, t);
    // The fields show their texts without outer spaces, except the employer number, which stays as
    // typed. Passing them through setSaved also takes away the red.
    for (QLineEdit* e : {txtWebRoot[0], txtWebRoot[1], txtWebRoot[2], txtFTP_RootURL, txtFTPUserID,
                         txtFTPPassword, txtBDDName, txtAccountingPeriodEnd, txtEmployerNumber})
        setSaved(e, e->text().trimmed() == e->text() || e == txtEmployerNumber
                        ? e->text()
                        : e->text().trimmed());
}

void AdminUsagerForm::cmdBackup_Click()
{
    informOutcome(BackupSqliteDatabase(dataFile(), backupFile()),
                  QStringLiteral("Database BackUp complete"));
}

void AdminUsagerForm::cmdShrink_Click()
{
    informOutcome(ShrinkSqliteDatabase(dataFile()), QStringLiteral("Database Shrink complete"));
}

// Informs the user and touches no file.
void AdminUsagerForm::cmdRestore_Click()
{
    ShowMessage(QStringLiteral("A database cannot be restored while it is in use. To restore the "
                               "database, you must restart your computer and immediately run "
                               "program 'RestoreDB.exe' (it can be found in 'C:\\Quorvane\\'). "),
                MsgIcon::Information);
}

// ---- Time management: activity categories and time-sheet viewers ----

namespace
{
// The right to authorise has two texts: one for a list filled from stored rights, one for a right
// just given by a click.
AdminText rightLabel(ViewerRight right, bool filled)
{
    switch (right) {
    case ViewerRight::View:
        return T::RightView;
    case ViewerRight::Approve:
        return T::RightApprove;
    case ViewerRight::Authorize:
        return filled ? T::RightAuthorizeFilled : T::RightAuthorizeClicked;
    case ViewerRight::None:
        break;
    }
    // Reached for None, and also for a stored number that is none of the four rights.
    return T::RightNone;
}
} // namespace

// Rebuilds the viewers list with the right that rightOf gives for a row. Row i has to stay
// approver i of the logic's lists, because names and user IDs are looked up by that number.
void AdminUsagerForm::fillViewers(const std::function<int(int)>& rightOf, bool filled)
{
    const QStringList& names = logic_->listApproverNames();
    // The flag is put back to what it was, not simply lowered: ShowDroits calls this with the flag
    // already up and needs it to remain so.
    const bool wasLoading = loadingUser_;
    loadingUser_ = true;
    ListViewTime->clear();
    txtAuthorizeTip->hide();
    for (int i = 0; i < names.size(); ++i) {
        const auto right = ViewerRight(rightOf(i));
        auto* item = new QListWidgetItem(AdminUsagerText(rightLabel(right, filled)) + names[i]);
        // The right itself lives in the item's data; the label in front of the name is for
        // display. EncodeRights and the click handler read the data, so a change must touch both.
        item->setData(Qt::UserRole, int(right));
        ListViewTime->addItem(item);
        txtAuthorizeTip->setVisible(right == ViewerRight::Authorize);
    }
    if (ListViewTime->count() > 0)
        ListViewTime->setCurrentRow(0);
    loadingUser_ = wasLoading;
}

// Fills the time tab from the edited copies, not from the stored rights, so unsaved choices
// survive a visit to another tab.
void AdminUsagerForm::ShowDroits()
{
    SessionState& s = Session();
    CmdSaveRights->setVisible(true);
    FrameActivityCategories->setVisible(true);
    // The categories belong to the team, not the user, so they are fetched once and later calls
    // only set the ticks. After a failed query the list is still empty, and the next call tries
    // again.
    if (ListActivityCategories->count() == 0) {
        ServerCallRetry call(s, QStringLiteral("ShowDroits"));
        const auto rs = call.ReturnRs(SqlStatement(
            QStringLiteral("SELECT DISTINCT GroupType FROM Groups WHERE NoOrganisme = ? AND "
                           "IsGrouping = 0 ORDER BY GroupType ASC"),
            {s.CurrentTeam}));
        if (rs) {
            for (int row = 0; row < rs->rowCount(); ++row) {
                const QString type = RowReader(*rs, row).trimmed(QStringLiteral("GroupType"));
                if (type.isEmpty())
                    continue;
                auto* item = new QListWidgetItem(type);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                const QSignalBlocker block(ListActivityCategories);
                ListActivityCategories->addItem(item);
            }
        }
    }
    // Without the flag, the first tick set below would run EncodeRights on a list only partly set,
    // and the result would overwrite editedCategories_ while the loop is still reading it.
    loadingUser_ = true;
    for (int i = 0; i < ListActivityCategories->count(); ++i) {
        QListWidgetItem* item = ListActivityCategories->item(i);
        item->setCheckState(CategoryAllowed(editedCategories_, item->text()) ? Qt::Checked
                                                                             : Qt::Unchecked);
    }
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
    const QStringList& ids = logic_->listApproverUserIDs();
    // Looks up the right by user ID in the encoded text, so the display doesn't depend on the
    // order of the IDs in that text.
    fillViewers([&](int i) { return int(ViewerRightOf(editedViewers_, ids[i])); }, true);
    loadingUser_ = false;
}

// Turns both lists as they stand into the texts kept in editedCategories_ and editedViewers_.
// ShowDroits has to have filled them first, and right i is paired with approver ID i.
void AdminUsagerForm::EncodeRights()
{
    QList<CategoryRow> categories;
    for (int i = 0; i < ListActivityCategories->count(); ++i) {
        const QListWidgetItem* item = ListActivityCategories->item(i);
        categories.append({item->text(), item->checkState() == Qt::Checked});
    }
    editedCategories_ = EncodeActivityCategories(categories);
    QList<ViewerRight> rights;
    for (int i = 0; i < ListViewTime->count(); ++i)
        rights.append(ViewerRight(ListViewTime->item(i)->data(Qt::UserRole).toInt()));
    editedViewers_ = EncodeTimeSheetViewers(rights, logic_->listApproverUserIDs());
}

void AdminUsagerForm::showReminder()
{
    // Compares with the saved lists each time, so the reminder goes away again when the user
    // undoes the change.
    txtRightsToolTip->setVisible(logic_->listsChanged(editedCategories_, editedViewers_));
}

void AdminUsagerForm::ListActivityCategories_Click()
{
    if (loadingUser_)
        return;
    EncodeRights();
    showReminder();
}

void AdminUsagerForm::ListViewTime_Click(int row)
{
    if (loadingUser_ || row < 0 || row >= ListViewTime->count())
        return;
    QListWidgetItem* item = ListViewTime->item(row);
    // None, view, approve, authorise, none.
    const auto right = ViewerRight((item->data(Qt::UserRole).toInt() + 1) % 4);
    item->setData(Qt::UserRole, int(right));
    item->setText(AdminUsagerText(rightLabel(right, false)) +
                  logic_->listApproverNames().value(row));
    txtAuthorizeTip->setVisible(right == ViewerRight::Authorize);
    EncodeRights();
    showReminder();
}

// Each item that really changes raises itemChanged, so the handler encodes the list again and
// again, and the last change leaves the full result. Boxes already ticked raise nothing.
void AdminUsagerForm::cmdSelectAll_Click()
{
    for (int i = 0; i < ListActivityCategories->count(); ++i)
        ListActivityCategories->item(i)->setCheckState(Qt::Checked);
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
}

void AdminUsagerForm::cmdSelectNone_Click()
{
    for (int i = 0; i < ListActivityCategories->count(); ++i)
        ListActivityCategories->item(i)->setCheckState(Qt::Unchecked);
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
}

// Gives the approvers one right in common. This changes the list but doesn't encode it;
// CmdSaveRights_Click does so before it saves.
void AdminUsagerForm::cmdAllApprove_Click()
{
    fillViewers([](int) { return int(ViewerRight::Approve); }, false);
}

void AdminUsagerForm::cmdViewNone_Click()
{
    fillViewers([](int) { return int(ViewerRight::None); }, false);
}

void AdminUsagerForm::CmdSaveRights_Click()
{
    // Needed although clicks encode too: the two buttons that refill the viewers list leave the
    // encoded text as it was.
    EncodeRights();
    // Carries the settings of the time tab and the few related profile fields, not the whole user,
    // so other unsaved edits stay out of this save.
    TimeRightsEdit e;
    e.billsTime = CheckBillsTime->isChecked();
    e.billsTimeChanged = CheckBillsTime->property("changed").toBool();
    e.canViewBranches = CheckCanViewBranches->isChecked();
    e.payment = OptionPayWhenAuthorized->isChecked() ? ExpensePayment::WhenAuthorized
                : OptionPayWhenApproved->isChecked() ? ExpensePayment::WhenApproved
                                                     : ExpensePayment::Otherwise;
    e.branchIndex = ComboSuccursale->currentIndex();
    e.categories = editedCategories_;
    e.viewers = editedViewers_;
    // On a refusal or failure the reminder and the red mark remain, as the changes are still
    // unsaved.
    if (logic_->saveTimeRights(NormalizedUserID(TxtUserID->text()), e) != SaveOutcome::Saved)
        return;
    // Of the marked boxes just this one was stored, so the others keep their saved values and
    // their red.
    saved_[CheckBillsTime] = QString::number(e.billsTime);
    markChanged(CheckBillsTime, false);
    txtRightsToolTip->hide();
}

void AdminUsagerForm::cmdShowReleves_Click()
{
    const QString window = QStringLiteral("FormReleveTemps");
    // The summary window belongs to another module and may not be registered; the user is then
    // told so and nothing opens.
    if (!Windows().has(window)) {
        ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(window);
    if (!w)
        return;
    const QString userID = NormalizedUserID(TxtUserID->text());
    // The outer trim removes the space that is left when one of the two names is empty.
    const QString name =
        (txtFirstName->text().trimmed() + QLatin1Char(' ') + TxtContactName->text().trimmed())
            .trimmed();
    // The other window is reached by object names alone, and a control it lacks is passed over.
    // The number is built like eContactNumber: team ABC and user JD give ABC QuorMember JD.
    if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber")))
        number->setText(Session().CurrentTeam + QStringLiteral(" QuorMember ") + userID);
    if (auto* full = w->findChild<QLineEdit*>(QStringLiteral("txtFullName")))
        full->setText(name);
    w->setWindowTitle(AdminUsagerText(T::TimeSummaryFor) + name);
    // Comes after the fields are filled, so that the refresh starts with this person's number and
    // name in place.
    if (auto* refresh = w->findChild<QPushButton*>(QStringLiteral("cmdRefresh")))
        refresh->click();
    host().ShowChildWindow(window);
}

} // namespace quorvane::admin
