// The user window's controls: the tabs, their places, names and wiring.
#include "admin/users/admin_usager_form.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/branch_list.h"
#include "admin/users/team_settings.h"
#include "admin/users/time_sheet_rights.h"
#include "admin/users/user_id_rules.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/command_guard.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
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
#include <QPlainTextEdit>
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
// Builds the user administration window in one pass: a search strip, the user grid and six tabs,
// then the connections that turn control events into calls of the window's own handlers. No user
// is loaded here, and the tabs and many other controls are left without a caption. Boxes with a
// stored value are compared with saved_ whenever they change, and markChanged gets the result.
// Clicks on labels and read-only boxes, which have no click signal, come in through eventFilter.
// Order counts: a control must exist before it is listed or connected, and the tab-change handler
// relies on the tabs' positions.
int px(int twips)
{
    return core::TwipsToPixels(twips);
}

// Returns the widget it was given, with its own type, so that creating, naming and storing a
// control fit in one expression.
template <class W> W* named(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Variant for control arrays: the number is joined to the name by an underscore, so CmdClear with
// index 2 becomes "CmdClear_2". The number is part of the object name and need not equal the array
// position.
template <class W> W* named(W* w, const char* name, int index)
{
    w->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    return w;
}

// A layout normally closes the gap left by a hidden widget; this makes it keep the space.
// sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
void keepRoomWhenHidden(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

// store_ is declared before logic_ in the class, so it exists when the logic receives it and is
// destroyed after it. The cast to AdminUsagerScreen is needed because that base is private: the
// conversion is allowed here but not inside make_unique. The logic is created before any control,
// so its constructor must not call back into the screen functions that touch them. The model is a
// child of the window, which deletes it.
AdminUsagerForm::AdminUsagerForm(WindowHost& host, QWidget* parent)
    : ModuleWindow(QStringLiteral("AdminUsagerForm"), host, parent), store_(Session()),
      logic_(std::make_unique<AdminUsagerFormLogic>(Session(), store_,
                                                    static_cast<AdminUsagerScreen&>(*this))),
      model_(new RecordsetModel(Session(), this))
{
    // The size is fixed, so all tabs must fit in it. Where 15 twips make a pixel, 9210 by 7800
    // twips gives 614 by 520 pixels.
    setFixedSize(px(9210), px(7800));
    auto* outer = new QVBoxLayout(this);

    // The strip's controls are created without a parent. They get one when the strip is added to
    // the outer layout, which hands them to the window; from then on the window deletes them.
    auto* strip = new QHBoxLayout;
    CheckInclureInactifs = named(new QCheckBox, "CheckInclureInactifs");
    // The handler of this box listens to clicked, which setChecked does not emit, so the starting
    // tick triggers no search.
    CheckInclureInactifs->setChecked(true);
    cmdReset = named(new QPushButton, "cmdReset");
    TxtFindName = named(new QLineEdit, "TxtFindName");
    cmdFindName = named(new QPushButton, "cmdFindName");
    CheckAnd = named(new QCheckBox, "CheckAnd");
    TxtFindGroups = named(new QLineEdit, "TxtFindGroups");
    TxtFindGroups->setMaxLength(200);
    TxtFindGroups->setAlignment(Qt::AlignCenter);
    CmdFindGroups = named(new QPushButton, "CmdFindGroups");
    OptionAllGroups = named(new QRadioButton, "OptionAllGroups");
    OptionAnyGroups = named(new QRadioButton, "OptionAnyGroups");
    // A button group is exclusive by default, so choosing one option releases the other. It is not
    // a widget and sits in no layout, so the window is passed as its owner.
    groupsOptions = new QButtonGroup(this);
    groupsOptions->addButton(OptionAllGroups);
    groupsOptions->addButton(OptionAnyGroups);
    // An explicit hide survives the later move into the window, so both options stay out of sight
    // when the window is shown, and the layout gives them no room.
    OptionAllGroups->hide();
    OptionAnyGroups->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{
             CheckInclureInactifs, cmdReset, TxtFindName, cmdFindName, CheckAnd, TxtFindGroups,
             CmdFindGroups, OptionAllGroups, OptionAnyGroups})
        strip->addWidget(w);
    outer->addLayout(strip);

    gridEmployee = named(new QTableView, "gridEmployee");
    gridEmployee->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridEmployee->setSelectionMode(QAbstractItemView::SingleSelection);
    gridEmployee->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The text colour is set along with the pale background, since a style's own colour for
    // selected text may be white and would be unreadable on it.
    gridEmployee->setStyleSheet(
        QStringLiteral("QTableView::item:selected { background: #FFFFC0; color: black; }"));
    // Asks the session each time a cell text is made, so the cells follow a change of language
    // without new column specs. The cell functions below copy this lambda, because the local
    // variable is gone once the constructor ends.
    const auto french = [this] { return Session().isFrench(); };
    const Qt::Alignment centred = Qt::AlignCenter;
    // The seven widths add up to 8040 twips of the window's 9210, which leaves 1170 for margins
    // and whatever the table draws beside its columns. Widening a column uses up that reserve. The
    // designated fields must stay in the order ColumnSpec declares them, or the code does not
    // compile.
    model_->setColumnSpecs({
        ColumnSpec{.column = "UserID",
                   .caption = {"Code d'Usager", "User ID"},
                   .widthTwips = 1200,
                   .alignment = centred},
        ColumnSpec{.column = "Actif",
                   .caption = {"Actif", "Active"},
                   .widthTwips = 690,
                   .alignment = centred,
                   .cellText =
                       [french](const RowReader& r) {
                           // Any value other than 0 counts as active, so 1 and -1 both show as Oui
                           // or Yes.
                           const bool on = r.integer(QStringLiteral("Actif")) != 0;
                           return french() ? (on ? QStringLiteral("Oui") : QStringLiteral("Non"))
                                           : (on ? QStringLiteral("Yes") : QStringLiteral("No"));
                       }},
        ColumnSpec{.column = "eSexe",
                   .caption = {"Titre", "Mr/Mr"},
                   .widthTwips = 600,
                   .alignment = centred,
                   .cellText =
                       [french](const RowReader& r) {
                           return ShortTitle(r.text(QStringLiteral("eSexe")), french());
                       }},
        ColumnSpec{.column = "eFirstName",
                   .caption = {"Prénom", "First Name"},
                   .widthTwips = 1200,
                   .alignment = centred},
        ColumnSpec{.column = "eContactName",
                   .caption = {"Nom", "Last Name"},
                   .widthTwips = 1350,
                   .alignment = centred},
        ColumnSpec{.column = "Groups",
                   .caption = {"Mots-clés", "Key Words"},
                   .widthTwips = 1500,
                   .alignment = centred},
        ColumnSpec{
            .column = "eEmail", .caption = {"Courriel", "eMail address"}, .widthTwips = 1500},
    });
    model_->setDefaultSort(QStringLiteral("UserID ASC"));
    model_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    model_->applyTo(*gridEmployee);
    gridEmployee->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The stretch factors 2 here and 5 for the tabs divide the spare height, about two sevenths to
    // the list and five sevenths to the tabs.
    outer->addWidget(gridEmployee, 2);

    SSTab1 = named(new QTabWidget, "SSTab1");
    outer->addWidget(SSTab1, 5);

    // Tab 0: the profile.
    auto* profile = new QWidget;
    auto* pf = new QGridLayout(profile);
    TxtUserID = named(new QLineEdit, "TxtUserID");
    TxtUserID->setMaxLength(50);
    txtCodeSecret2 = named(new QLineEdit, "txtCodeSecret2");
    txtCodeSecret = named(new QLineEdit, "txtCodeSecret");
    // Both password boxes get the same masking and the same limit, so a password that fits in one
    // also fits in its copy.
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
    // r counts the rows of the left side, where each label and its field share a row: the label is
    // placed with r, the field with r++. The nine pairs fill rows 0 to 8, the active box with its
    // date row 9 and the branch row 10, so r ends at 11.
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
        // The label gets no text here, just the number of its caption in AdminText, kept as a
        // dynamic property. Code that sets captions can thus find it without a member for each
        // label.
        l->setProperty("text_id", int(label));
        pf->addWidget(l, r, 0);
        pf->addWidget(w, r++, 1);
    }
    pf->addWidget(CheckActif, r, 0);
    pf->addWidget(txtActiveUntilDate, r++, 1);
    pf->addWidget(lblSuccursale, r, 0);
    pf->addWidget(ComboSuccursale, r++, 1);
    // rr counts the rows of the right column on its own. Six boxes take rows 0 to 5 and CheckReuse
    // row 6, which leaves rr at 7.
    int rr = 0;
    for (QCheckBox* c : {chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers, CheckBillsTime,
                         CheckCanViewBranches})
        pf->addWidget(c, rr++, 2);
    pf->addWidget(CheckReuse, rr++, 2);
    TxtTip = named(new QPlainTextEdit, "TxtTip");
    TxtTip->setReadOnly(true);
    TxtTip->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    // Without focus the help box is skipped by the Tab key, which goes from one input to the next.
    TxtTip->setFocusPolicy(Qt::NoFocus);
    // The help box fills what the left side leaves free: with r at 11 and rr at 7 it spans four
    // rows, 7 to 10. qMax keeps the span at 1 or more should the right column ever grow as long as
    // the left, since a row span of 0 or less is no ordinary height for a cell.
    pf->addWidget(TxtTip, rr, 2, qMax(1, r - rr), 1);
    // r is now the first row below the fields, so the button goes under all three columns.
    pf->addWidget(cmdSave, r, 0, 1, 3);
    SSTab1->addTab(profile, QString());

    // Tab 1: computers.
    auto* vpn = new QWidget;
    auto* vf = new QGridLayout(vpn);
    OptionAccessToAll = named(new QRadioButton, "OptionAccessToAll");
    OptionSecureAccess = named(new QRadioButton, "OptionSecureAccess");
    // The two options exclude each other because they end up with the same parent, the tab page.
    // Ticking one now means that there is always a chosen mode.
    OptionAccessToAll->setChecked(true);
    Label7 = named(new QLabel, "Label7");
    Label7->setProperty("text_id", int(T::VpnNote));
    Label7->setWordWrap(true);
    Label7->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    vf->addWidget(Label7, 0, 0, 1, 5);
    vf->addWidget(OptionAccessToAll, 1, 0, 1, 5);
    vf->addWidget(OptionSecureAccess, 2, 0, 1, 5);
    // This order must match the columns of the three text boxes below: last login in column 0,
    // machine in 1, Windows name in 2.
    const T vpnHeadings[3] = {T::VpnLastLogin, T::VpnMachineID, T::VpnWindowsName};
    for (int c = 0; c < 3; ++c) {
        lblVPN[c] = named(new QLabel, "lblVPN", c);
        lblVPN[c]->setProperty("text_id", int(vpnHeadings[c]));
        lblVPN[c]->setAlignment(Qt::AlignCenter);
        vf->addWidget(lblVPN[c], 3, c);
    }
    // The note, the two modes and the headings take rows 0 to 3, hence n + 4: slot 0 stands in row
    // 4 and slot 5 in row 9.
    for (int n = 0; n < 6; ++n) {
        CheckAccessTo[n] = named(new QCheckBox, "CheckAccessTo", n);
        txtLastLoginDate[n] = named(new QLineEdit, "txtLastLoginDate", n);
        txtMachineID[n] = named(new QLineEdit, "txtMachineID", n);
        txtWindowsID[n] = named(new QLineEdit, "txtWindowsID", n);
        CmdClear[n] = named(new QPushButton, "CmdClear", n);
        // The recorded values cannot be typed over; they change through code alone.
        for (QLineEdit* e : {txtLastLoginDate[n], txtMachineID[n], txtWindowsID[n]})
            e->setReadOnly(true);
        vf->addWidget(txtLastLoginDate[n], n + 4, 0);
        vf->addWidget(txtMachineID[n], n + 4, 1);
        vf->addWidget(txtWindowsID[n], n + 4, 2);
        vf->addWidget(CheckAccessTo[n], n + 4, 3);
        vf->addWidget(CmdClear[n], n + 4, 4);
        // The six boxes and the two mode options share one handler that receives no index, so it
        // has to read the state of the controls itself. The clear button does pass its slot,
        // captured by value because n changes with the loop.
        connect(CheckAccessTo[n], &QCheckBox::clicked, this, &AdminUsagerForm::CheckAccessTo_Click);
        connect(CmdClear[n], &QPushButton::clicked, this, [this, n] { CmdClear_Click(n); });
    }
    connect(OptionAccessToAll, &QRadioButton::clicked, this, &AdminUsagerForm::CheckAccessTo_Click);
    connect(OptionSecureAccess, &QRadioButton::clicked, this,
            &AdminUsagerForm::CheckAccessTo_Click);
    SSTab1->addTab(vpn, QString());

    // Tab 2: contact types, under their column headings.
    auto* types = new QWidget;
    auto* tf = new QGridLayout(types);
    // Prepares a heading and returns it, so that it can be passed straight on to named().
    const auto heading = [](QLabel* l, T id) {
        l->setProperty("text_id", int(id));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        return l;
    };
    lblCategoryHeading = named(heading(new QLabel, T::ContactCategory), "lblAdmin", 3);
    lblTypeHeading = named(heading(new QLabel, T::ContactType), "lblAdmin", 10);
    // A QLabel emits no clicked signal, so mouse events on this heading have to be caught by the
    // window's eventFilter.
    lblCategoryHeading->installEventFilter(this);
    CheckExpert = named(new QCheckBox, "CheckExpert");
    CheckExpert->hide();
    auto* categoryHead = new QHBoxLayout;
    // The heading has the stretch, so it fills the whole cell while the hidden CheckExpert takes
    // no room beside it.
    categoryHead->addWidget(lblCategoryHeading, 1);
    categoryHead->addWidget(CheckExpert);
    tf->addLayout(categoryHead, 0, 0);
    tf->addWidget(lblTypeHeading, 0, 1);
    // This table, kHeadingIndex and kRightNames are read with the same b and must keep one order,
    // which is also the order of contactRightBoxes. For b = 3 that gives the FollowUps caption,
    // the heading lblAdmin_14 and the boxes CheckCanFollowUp_0 to _9, all in grid column 5. Moving
    // an entry in one table alone would put a heading over the wrong right.
    static const T kRightHeadings[7] = {T::CanView,    T::CanModify,   T::CanAdd,   T::FollowUps,
                                        T::SeeCheques, T::SeeInvoices, T::SeeOrders};
    static const int kHeadingIndex[7] = {11, 12, 13, 14, 1, 2, 16};
    for (int b = 0; b < 7; ++b) {
        lblRightHeading[b] =
            named(heading(new QLabel, kRightHeadings[b]), "lblAdmin", kHeadingIndex[b]);
        tf->addWidget(lblRightHeading[b], 0, 2 + b);
    }
    // The money columns come and go with the team's rights; they keep their room, so that the
    // headings wrap alike and the tabs above the user list keep their height.
    for (int b = 4; b < 7; ++b)
        keepRoomWhenHidden(lblRightHeading[b]);
    // Row 0 holds the headings, so category c stands in row c + 1 and the fourteen categories fill
    // rows 1 to 14.
    for (int c = 0; c < 14; ++c) {
        txtContactCategory[c] = named(new QLineEdit, "txtContactCategory", c);
        txtContactCategory[c]->setMaxLength(c == 7 ? 50 : 20);
        txtContactCategory[c]->setReadOnly(true);
        txtContactCategory[c]->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
        // The box is read-only and a QLineEdit has no clicked signal, so a click on a category
        // reaches the window through the event filter.
        txtContactCategory[c]->installEventFilter(this);
        tf->addWidget(txtContactCategory[c], c + 1, 0);
    }
    static const char* kRightNames[7] = {
        "CheckCanView",       "CheckCanChange",      "CheckCanAdd",  "CheckCanFollowUp",
        "CheckCanSeeCheques", "CheckCanSeeFactures", "CheckCanSeePO"};
    for (int row = 0; row < 10; ++row) {
        lblContactType[row] = named(new QLabel, "lblContactType", row);
        txtContactType[row] = named(new QLineEdit, "txtContactType", row);
        txtContactType[row]->setMaxLength(20);
        // The label and the edit box of a type share one grid cell. The edit box starts hidden so
        // that the two do not cover each other; code that shows one should hide the other.
        txtContactType[row]->hide();
        txtContactType[row]->installEventFilter(this);
        tf->addWidget(lblContactType[row], row + 1, 1);
        tf->addWidget(txtContactType[row], row + 1, 1);
        for (int b = 0; b < 7; ++b) {
            contactRightBoxes[row][b] = named(new QCheckBox, kRightNames[b], row);
            tf->addWidget(contactRightBoxes[row][b], row + 1, 2 + b, Qt::AlignCenter);
            // The boxes of the last three rights, b = 4 to 6, keep their room just as their
            // headings do, so the columns stay aligned when they are hidden.
            if (b >= 4)
                keepRoomWhenHidden(contactRightBoxes[row][b]);
            // The handler learns the row but not which right was clicked, so it has to look at the
            // row's boxes.
            connect(contactRightBoxes[row][b], &QCheckBox::clicked, this,
                    [this, row] { contactRight_Click(row); });
        }
    }
    CmdSaveContacts = named(new QPushButton, "CmdSaveContacts");
    // Row 15 is the first below the fourteen categories. The nine columns are the category, the
    // type and the seven rights.
    tf->addWidget(CmdSaveContacts, 15, 0, 1, 9);
    SSTab1->addTab(types, QString());

    // Tab 3: accounting and procurement.
    auto* acct = new QWidget;
    auto* af = new QVBoxLayout(acct);
    FrameAcctRights = named(new QGroupBox, "FrameAcctRights");
    auto* rf = new QVBoxLayout(FrameAcctRights);
    lblToolTip = named(new QLabel, "lblToolTip");
    lblToolTip->setProperty("text_id", int(T::ProfileNextLogin));
    lblToolTip->setWordWrap(true);
    lblToolTip->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    // A double click shows or hides the procurement rights.
    lblToolTip->installEventFilter(this);
    // The nine boxes of this tab, in both frames, are connected to the same handler, which gets no
    // argument and must read the boxes. A new right needs a place in one of the two loops below,
    // or it is neither laid out nor connected.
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
    for (QCheckBox* c : {CheckPostesGL, CheckCheques, CheckFactures, CheckEcritures}) {
        rf->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &AdminUsagerForm::accountingRight_Click);
    }
    for (QCheckBox* c : {CheckCanChangeItems, CheckCanAddItems, CheckCanIssuePO,
                         CheckCanReceiveItems, CheckCanInputPaymentRequests}) {
        bf->addWidget(c);
        connect(c, &QCheckBox::clicked, this, &AdminUsagerForm::accountingRight_Click);
    }
    af->addWidget(FrameAcctRights);
    af->addWidget(lblToolTip);
    af->addWidget(FrameBeta);
    af->addStretch(1);
    SSTab1->addTab(acct, QString());

    // Tab 4: time management.
    auto* time = new QWidget;
    auto* mf = new QVBoxLayout(time);
    OptionPayWhenApproved = named(new QRadioButton, "OptionPayWhenApproved");
    OptionPayWhenAuthorized = named(new QRadioButton, "OptionPayWhenAuthorized");
    OptionDontPayExpenses = named(new QRadioButton, "OptionDontPayExpenses");
    // The three options share the tab page as parent and so exclude each other; this one is the
    // choice until another is set.
    OptionDontPayExpenses->setChecked(true);
    // The two labels lead into the three options: "... a cheque is made when" + option.
    Label1 = named(new QLabel, "Label1");
    Label1->setProperty("text_id", int(T::RefundLabel));
    Label1->setWordWrap(true);
    Label4 = named(new QLabel, "Label4");
    Label4->setProperty("text_id", int(T::RefundLead));
    Label4->setTextFormat(Qt::PlainText);
    mf->addWidget(Label1);
    mf->addWidget(Label4);
    for (QRadioButton* o : {OptionPayWhenApproved, OptionPayWhenAuthorized, OptionDontPayExpenses})
        mf->addWidget(o);
    FrameActivityCategories = named(new QGroupBox, "FrameActivityCategories");
    // Four columns: the activity categories and their two buttons use columns 0 and 1, the viewers
    // and theirs columns 2 and 3. The two hidden tips keep no room, so row 3 takes no height for
    // its tip until that is shown.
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
    // itemChanged also fires when code alters an item's text or check state, so filling the list
    // reaches this handler too unless signals are blocked meanwhile.
    connect(ListActivityCategories, &QListWidget::itemChanged, this,
            [this] { GuardCommand([this] { ListActivityCategories_Click(); }); });
    // The signal delivers the item, while the handler works with row numbers, so the row is looked
    // up in the list.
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
    // Connected after the first tabs were added, because adding the first one makes it current and
    // would already emit this signal. Tab 5 is added later at the end, which does not change the
    // current tab.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        // windowActivated_ starts false, so tab changes made by code before it is set play no
        // sound.
        if (windowActivated_)
            PlaySoundFile(QString::fromLatin1(kSoundDefault));
        // 4 is the position of the time management tab, which follows from the order of the addTab
        // calls. Inserting a tab before it means changing this number.
        if (tab == 4)
            GuardCommand([this] { ShowDroits(); });
    });
    // A module flag differing from its value as loaded or saved turns red.
    for (QCheckBox* box : {CheckBillsTime, chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            // A box without an entry in saved_ is never marked, since there is nothing to compare
            // it with. QString::number turns the state into "1" or "0", so saved_ must hold the
            // flags in that form; "true" would count as a change.
            markChanged(box, saved_.contains(box) && QString::number(on) != saved_.value(box));
        });
    // The schedules and time-sheets right never stands without time entry.
    connect(chkApprove, &QCheckBox::clicked, this, [this](bool on) {
        // Both handlers listen to clicked, which setChecked does not emit, so they cannot set each
        // other off, and values put in by code pass unaltered. The other box still emits toggled,
        // so its change mark is kept up to date.
        if (on)
            chkTimeSheet->setChecked(true);
    });
    // The counterpart: taking away time entry takes the approval right with it, while giving time
    // entry leaves that right as it is.
    connect(chkTimeSheet, &QCheckBox::clicked, this, [this](bool on) {
        if (!on)
            chkApprove->setChecked(false);
    });

    // Tab 5: the team's settings and this computer's database.
    auto* sys = new QWidget;
    auto* sf = new QFormLayout(sys);
    for (int i = 0; i < 3; ++i) {
        txtWebRoot[i] = named(new QLineEdit, "txtWebRoot", i + 1);
        txtWebRoot[i]->setMaxLength(50);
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
        // This caption is clickable, so it is the one label of the loop kept in a member. The
        // pointer has no other initial value: without the employer number row, installing the
        // filter after the loop would use an undefined pointer.
        if (label == T::EmployerNumberLabel)
            lblShowElapsed = named(l, "lblShowElapsed");
    }
    lblShowElapsed->installEventFilter(this);
    sf->addRow(QString(), cndSaveWebValues);
    // The database name stays out of sight, as the team code it starts with.
    txtBDDName->setParent(this);
    txtBDDName->hide();
    buildDatabaseFrames(sf);
    SSTab1->addTab(sys, QString());

    // Wraps a handler so that the signal runs it through GuardCommand. The inner lambda holds a
    // copy of f, because the connection outlives the temporary passed in here.
    const auto guarded = [](auto&& f) { return [f] { GuardCommand(f); }; };
    connect(cmdFindName, &QPushButton::clicked, this, guarded([this] { cmdFindName_Click(); }));
    // Enter in a search box runs the same command as the button beside it.
    connect(TxtFindName, &QLineEdit::returnPressed, this, guarded([this] { cmdFindName_Click(); }));
    connect(CmdFindGroups, &QPushButton::clicked, this, guarded([this] { CmdFindGroups_Click(); }));
    connect(TxtFindGroups, &QLineEdit::returnPressed, this,
            guarded([this] { CmdFindGroups_Click(); }));
    // textChanged also fires when code sets or clears the text, so this handler runs after more
    // than typing.
    connect(TxtFindGroups, &QLineEdit::textChanged, this, [this] { TxtFindGroups_Change(); });
    connect(CheckInclureInactifs, &QCheckBox::clicked, this,
            guarded([this] { CheckInclureInactifs_Click(); }));
    connect(CheckExpert, &QCheckBox::clicked, this, [this] { CheckExpert_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, guarded([this] { cmdReset_Click(); }));
    connect(cmdSave, &QPushButton::clicked, this, guarded([this] { cmdSave_Click(); }));
    connect(CmdSaveContacts, &QPushButton::clicked, this,
            guarded([this] { CmdSaveContacts_Click(); }));
    connect(cndSaveWebValues, &QPushButton::clicked, this,
            guarded([this] { cndSaveWebValues_Click(); }));
    connect(gridEmployee, &QTableView::clicked, this,
            [this](const QModelIndex& i) { GuardCommand([&] { gridEmployee_Click(i.row()); }); });
    // The next search orders as the headings last sorted.
    connect(model_, &RecordsetModel::sortChanged, this, [this] {
        // Just the first sort column and its direction are passed on; further columns of the sort
        // do not reach the logic.
        logic_->setSearchOrder(model_->currentSort().firstColumn(),
                               model_->currentSort().firstDescending());
    });
    // The profile's and the System tab's boxes: marked against their saved values, which Esc
    // puts back.
    savedValueFields_ = {TxtUserID,      txtCodeSecret,          txtCodeSecret2,
                         txtFirstName,   TxtContactName,         txtEmail,
                         txtGroups,      txtEmployeeNumber,      txtActiveUntilDate,
                         txtWebRoot[0],  txtWebRoot[1],          txtWebRoot[2],
                         txtFTP_RootURL, txtFTPUserID,           txtFTPPassword,
                         txtBDDName,     txtAccountingPeriodEnd, txtEmployerNumber};
    // A new box with a saved value belongs in this list, or it gets neither the event filter nor
    // the comparison. textChanged fires on setText as well, so saved_ should hold the new value
    // before the text is put in; otherwise it is compared with the former one. A box with no entry
    // yet compares with an empty string, so it counts as unchanged while it is empty.
    for (QLineEdit* e : savedValueFields_) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::textChanged, this,
                [this, e](const QString& t) { markChanged(e, t != saved_.value(e)); });
    }
    CheckActif->installEventFilter(this);
    // The title is compared by its shown text, not by its index, so saved_ must hold it as the
    // list words it. The signal also fires when the first item is added to an empty list.
    connect(ComboSexe, &QComboBox::currentIndexChanged, this, [this] {
        markChanged(ComboSexe, ComboSexe->currentText() != saved_.value(ComboSexe));
    });
    // toggled reports changes made by code as well as by mouse, so loading a user whose state
    // differs also shows or hides the date box. The state is compared as "1" or "0", like the
    // module flags.
    connect(CheckActif, &QCheckBox::toggled, this, [this](bool on) {
        txtActiveUntilDate->setVisible(on);
        markChanged(CheckActif, QString::number(on) != saved_.value(CheckActif));
    });
}

} // namespace quorvane::admin
