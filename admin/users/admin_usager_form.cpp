/*
 * Runs the window in which a team's users, their rights and the team's own settings are edited.
 * Form_Load fills the settings from the session, and the first Form_Activate reads the branches
 * and the user list. showProfile puts a user into the controls and profileFromControls reads him
 * back, while logic_ holds the list and does the saving. saved_ keeps the last loaded or saved
 * value of a control, and its "changed" property goes with the red text; a save reads both to tell
 * what changed. While loadingUser_ is set, the check box handlers return without saving.
 */
#include "admin/users/admin_usager_form.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/branch_list.h"
#include "admin/users/team_settings.h"
#include "admin/users/time_sheet_rights.h"
#include "admin/users/user_id_rules.h"
#include "core/data/contact_type_table.h"
#include "core/data/local_database_maintenance.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/ui/command_guard.h"
#include "core/ui/field_keys.h"
#include "core/ui/field_leaving.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/calendar/form_calendar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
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
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::admin
{

using namespace core;
using T = AdminText;

AdminUsagerForm::~AdminUsagerForm() = default;

// Sets the texts for the session's language. Texts that depend on the state, such as the save
// button's caption, are asked from logic_ instead of being fixed here.
void AdminUsagerForm::Form_Language()
{
    const auto set = [](auto* w, T id) { w->setText(AdminUsagerText(id)); };
    setWindowTitle(AdminUsagerText(T::Caption));
    const T tabs[] = {T::TabProfile,        T::TabVpn,   T::TabContactTypes, T::TabAccounting,
                      T::TabTimeManagement, T::TabSystem};
    // The order of this array is the order of the tabs. showProfile counts on it when it tests for
    // index 4, the time management tab.
    for (int i = 0; i < 6; ++i)
        SSTab1->setTabText(i, AdminUsagerText(tabs[i]));
    set(CheckInclureInactifs, T::IncludeInactive);
    cmdFindName->setText(Session().isFrench() ? QString() : QStringLiteral("?"));
    CmdFindGroups->setText(Session().isFrench() ? QString() : QStringLiteral("?"));
    set(CheckAnd, T::And);
    set(OptionAllGroups, T::AllGroups);
    set(OptionAnyGroups, T::AnyGroups);
    FrameBeta->setTitle(AdminUsagerText(T::FrameBetaCaption));
    cmdSave->setToolTip(AdminUsagerText(T::ProfileNextLogin));
    // Once showProfile has put a user's name into this tip, the general text must not replace it.
    if (cmdShowReleves->toolTip().isEmpty())
        cmdShowReleves->setToolTip(AdminUsagerText(T::ShowRelevesTip));
    set(cmdReset, T::Reset);
    set(CheckReuse, T::Reuse);
    CheckReuse->setToolTip(AdminUsagerText(T::ReuseTip));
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
    // The plain text box takes single line feeds, so the text's CR LF pairs are reduced to those.
    TxtTip->setPlainText(
        AdminUsagerText(T::Tip).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    set(txtAuthorizeTip, T::AuthorizeTip);
    // Labels without a member of their own carry their text's number in the "text_id" property;
    // labels lacking it are left alone.
    for (QLabel* l : findChildren<QLabel*>()) {
        const QVariant id = l->property("text_id");
        if (id.isValid())
            l->setText(AdminUsagerText(T(id.toInt())));
    }
    // The titles stand at the same index in both languages, so a profile can keep the index: 0 is
    // blank, 1 is Ms. or Madame, 2 is Mr. or Monsieur.
    ComboSexe->clear();
    ComboSexe->addItems(
        Session().isFrench()
            ? QStringList{QStringLiteral(" "), QStringLiteral("Madame"), QStringLiteral("Monsieur")}
            : QStringList{QStringLiteral(" "), QStringLiteral("Ms."), QStringLiteral("Mr.")});
    // Adding items to an empty combo box selects the first one; -1 leaves the title unset until a
    // profile is shown.
    ComboSexe->setCurrentIndex(-1);
    cmdSave->setText(logic_->saveCaption());
    model_->retranslate();
}

void AdminUsagerForm::Form_Load()
{
    SessionState& s = Session();
    // The panel exists only when the database engine runs on this computer.
    dbAdmin_->load(!s.DbServerName.isEmpty() && s.DbServerName == s.ComputerName);
    // The session counts the web roots from 1 and the boxes from 0.
    for (int i = 0; i < 3; ++i)
        setSaved(txtWebRoot[i], s.TeamWebRoots[i + 1]);
    setSaved(txtBDDName, s.CurrentTeam);
    setSaved(txtFTP_RootURL, s.DocFtpRootURL);
    setSaved(txtFTPUserID, s.DocFtpUserID);
    setSaved(txtFTPPassword, UnprotectCredential(s.DocFtpPassword));
    setSaved(txtEmployerNumber, s.TeamEmployerNumber);
    setSaved(txtAccountingPeriodEnd, s.TeamAccountingPeriodEnd);

    ComboBranchContactType->clear();
    ComboBranchContactType->addItem(AdminUsagerText(T::BranchesDisabled), QStringLiteral("-"));
    // Offers the contact types that have a name, are not document types and on which the signed-in
    // user has some right. The first entry, "-", stands for no branches.
    for (int slot = 10; slot <= 149; ++slot) {
        if (s.ContactTypeNames[slot].isEmpty() ||
            s.ContactTypeNamesFr[slot].left(9) == QLatin1String("Documents") ||
            ReadRightsChar(PermissionAt(s.UserPermissions, slot), RightsField::ContactType) == 0)
            continue;
        // The shown name follows the language, but the data is the French name, which is how the
        // session keeps the branch type.
        ComboBranchContactType->addItem(s.ContactTypeNames[slot], s.ContactTypeNamesFr[slot]);
    }
    if (!s.BranchContactType.isEmpty()) {
        int found = ComboBranchContactType->findData(s.BranchContactType);
        // The type in use may have been left out above, for instance because this user has no
        // right on it. It is added all the same: otherwise the first entry would stay selected and
        // saving the settings would turn the branches off. If no slot bears the name, the French
        // name itself is shown.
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
    FrameBeta->hide();
    for (int c = 0; c < 14; ++c)
        txtContactCategory[c]->setText(s.CategoryNames[c]);
    txtContactCategory_Click(0);
    SSTab1->setCurrentIndex(0);
}

// The window name and the date picker are seen to on every activation; the rest is loaded on the
// first one, so coming back to the window keeps the list and any unsaved entries.
void AdminUsagerForm::Form_Activate()
{
    SessionState& s = Session();
    s.CurrentWindowName = QStringLiteral("AdminUsers");
    shared_windows::ShowDatePickerIfHidden(host());
    if (windowActivated_)
        return;
    const bool branches = !s.BranchContactType.isEmpty();
    ComboSuccursale->setVisible(branches);
    lblSuccursale->setVisible(branches);
    CheckCanViewBranches->setVisible(branches);
    ComboSuccursale->clear();
    ComboSuccursale->addItem(AdminUsagerText(T::SelectBranch));
    branchNumbers_.clear();
    if (branches) {
        // A failed read counts as no branches, which leaves the combo box with its prompt alone.
        branchNumbers_ = BranchNumbers(s, QStringLiteral("Activate")).value_or(QStringList());
        ComboSuccursale->addItems(branchNumbers_);
    }
    // The same list goes to the logic as to the combo box. The box has the prompt in front, so
    // branch 0 of the list is entry 1 there.
    logic_->setBranches(branchNumbers_);
    logic_->setSearchOrder(QStringLiteral("UserID"), false);
    search();
    logic_->prepareHiddenLists();
    showContactRows();
    // Set last: until then leaving the user ID box does nothing and a row shown in the grid makes
    // no sound.
    windowActivated_ = true;
}

bool AdminUsagerForm::Form_Unload()
{
    Session().CurrentWindowName = QStringLiteral("None");
    dbAdmin_->logOut();
    // Passwords typed into these boxes must not outlast the window.
    for (QLineEdit* e : {txtPassword, txtNewPassword, txtConfirmNewPassword})
        e->clear();
    return true;
}

// Sends the events of the watched controls to their handlers. A key that a helper has used up
// returns true, so the control does not get it as well; after the other handlers the event still
// goes on to the base class, so focus and mouse keep their normal effect.
bool AdminUsagerForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        if (watched == CheckActif && core::EnterMovesOn(CheckActif, event))
            return true;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // The saved-value keys work on boxes registered in savedValueFields_ and need the value in
        // saved_, which setSaved keeps up to date.
        if (box && savedValueFields_.contains(box)) {
            if (core::SavedValueKeys(box, event, saved_.value(box)))
                return true;
            if (box == TxtUserID && core::TypesCapitals(box, event))
                return true;
        }
    } else if (type == QEvent::FocusIn) {
        if (watched == txtActiveUntilDate || watched == txtAccountingPeriodEnd)
            core::SelectsWholeText(static_cast<QLineEdit*>(watched), event);
    } else if (type == QEvent::FocusOut) {
        // Leaving for another window (the date picker, a message) is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (watched == TxtUserID)
            GuardCommand([this] { TxtUserID_LostFocus(); });
        else if (watched == txtActiveUntilDate && left)
            GuardCommand([this] { txtActiveUntilDate_LostFocus(); });
        else if (watched == txtAccountingPeriodEnd && left)
            GuardCommand([this] { txtAccountingPeriodEnd_LostFocus(); });
        // The ten type name boxes share one handler, which gets the row index.
        for (int i = 0; i < 10; ++i)
            if (watched == txtContactType[i] && left)
                GuardCommand([this, i] { TxtContactType_LostFocus(i); });
    } else if (type == QEvent::MouseButtonDblClick) {
        if (watched == txtActiveUntilDate)
            txtActiveUntilDate_DblClick();
        else if (watched == txtAccountingPeriodEnd)
            txtAccountingPeriodEnd_DblClick();
        else if (watched == lblToolTip)
            lblToolTip_DblClick();
    } else if (type == QEvent::MouseButtonPress) {
        if (watched == lblCategoryHeading)
            GuardCommand([this] { lblAdmin_Click(3); });
        else if (watched == lblShowElapsed)
            lblShowElapsed_Click();
        for (int c = 0; c < 14; ++c)
            if (watched == txtContactCategory[c])
                txtContactCategory_Click(c);
    }
    return ModuleWindow::eventFilter(watched, event);
}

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
    case AdminField::ActiveUntilDate:
        txtActiveUntilDate->setFocus();
        break;
    }
}

void AdminUsagerForm::refreshGrid()
{
    model_->setRecordset(logic_->users());
}

// Reads the list again with the filters now in the controls. The find buttons, the inactive box,
// the reset and the first activation all come through here.
void AdminUsagerForm::search()
{
    // The hourglass while the list is read, the normal pointer whatever the read's outcome.
    setBusy(true);
    const auto normalPointer = qScopeGuard([this] { setBusy(false); });
    // Starting from the logic's current search keeps the parts that the controls below do not set.
    UserSearch s = logic_->search();
    s.includeInactive = CheckInclureInactifs->isChecked();
    s.name = TxtFindName->text();
    s.keywords = TxtFindGroups->text();
    s.allKeywords = OptionAllGroups->isChecked();
    // If the read fails, the grid keeps the rows it had.
    if (logic_->ChercherUsagers(s))
        refreshGrid();
}

// Without the And box, the two filters replace each other: searching by name empties the group
// filter, and CmdFindGroups_Click does the reverse. With it, both apply together.
void AdminUsagerForm::cmdFindName_Click()
{
    if (!CheckAnd->isChecked())
        TxtFindGroups->clear();
    search();
}

void AdminUsagerForm::CmdFindGroups_Click()
{
    if (!CheckAnd->isChecked())
        TxtFindName->clear();
    search();
}

void AdminUsagerForm::CheckInclureInactifs_Click()
{
    search();
}

void AdminUsagerForm::TxtFindGroups_Change()
{
    // Any or all only means something for two words or more.
    const bool words = TxtFindGroups->text().trimmed().contains(QLatin1Char(' '));
    OptionAllGroups->setVisible(words);
    OptionAnyGroups->setVisible(words);
}

// Clears the text filters and searches again; the inactive box and the any or all choice stay as
// they are.
void AdminUsagerForm::cmdReset_Click()
{
    CheckAnd->setChecked(false);
    TxtFindName->clear();
    TxtFindGroups->clear();
    search();
}

void AdminUsagerForm::gridEmployee_Click(int shownRow)
{
    // Guards against a click that names no shown row, such as one with a negative index.
    if (shownRow < 0 || shownRow >= model_->rowCount())
        return;
    if (windowActivated_)
        PlaySoundFile(QString::fromLatin1(kSoundDefault));
    // The grid may be sorted apart from the list: the row's key names the user.
    CmdShowDetails_Click(
        logic_->rowOfRecordID(model_->row(shownRow).integer(QStringLiteral("ID"))));
}

void AdminUsagerForm::CmdShowDetails_Click(int row)
{
    // The callers pass on a looked-up row, so this also covers a user who is not in the list: the
    // profile on screen stays.
    if (row < 0 || row >= logic_->users().rowCount())
        return;
    showProfile(logic_->showUser(row));
}

// Decides what a typed user ID means: the user already shown, another existing user, or a new one.
// Existing users are looked up among all IDs, not just the listed rows, so an ID hidden by a
// search is not taken for a new one.
void AdminUsagerForm::TxtUserID_LostFocus()
{
    if (!windowActivated_)
        return;
    const QString typed = TxtUserID->text().trimmed();
    // The comparison uses the normalised form, so typing "jdoe" over JDOE does not reload the
    // profile and lose unsaved changes.
    if (typed.isEmpty() || NormalizedUserID(typed) == saved_.value(TxtUserID))
        return;
    const QStringList& ids = logic_->listAllUserIDs();
    for (const QString& entry : ids) {
        // An entry is one mark followed by the ID, so "0JDOE" is compared as JDOE. An ID has at
        // most 50 characters, so the length of 99 cuts nothing off.
        if (entry.mid(1, 99) != NormalizedUserID(typed))
            continue;
        // The mark 0 means inactive. Such a user is announced instead of shown while the list
        // leaves inactive users out.
        if (entry.startsWith(QLatin1Char('0')) && !CheckInclureInactifs->isChecked()) {
            ShowMessage(AdminUsagerText(T::MsgUserIDExists) + AdminUsagerText(T::MsgUserInactive),
                        MsgIcon::Critical);
            return;
        }
        // Not among the list's rows (an earlier search left it out): nothing is shown.
        CmdShowDetails_Click(logic_->rowOfUser(typed));
        return;
    }
    // The controls are read before showProfile overwrites them, so the logic can reuse the values
    // of the user shown until now when the box asks for it.
    showProfile(logic_->prepareNewUser(typed, CheckReuse->isChecked(), profileFromControls()));
    // The new ID stays red until it is saved.
    markChanged(TxtUserID, true);
}

// Checks a date box and puts the accepted text back into it. The result matters to
// cndSaveWebValues_Click, which stops on false; the two focus handlers ignore it, as the refusal
// has already been shown.
bool AdminUsagerForm::leaveDateField(QLineEdit* field)
{
    const auto date = LeftDateField(field->text(), QDate::currentDate());
    if (!date) {
        field->setText(field->text().trimmed());
        RefuseField(field, DateRefusal(AdminUsagerText(T::MsgInvalidDate), field->text(),
                                       Session().isFrench()));
        return false;
    }
    // The box is rewritten only when the accepted text differs, so leaving it unchanged does not
    // disturb it.
    if (*date != field->text())
        field->setText(*date);
    return true;
}

void AdminUsagerForm::takePickedDate(QLineEdit* field)
{
    const QString picked = shared_windows::PickedDate(host());
    // If no date was picked, or the text is not a real day in this format, the box keeps what it
    // has.
    if (QDate::fromString(picked, QStringLiteral("yyyy-MM-dd")).isValid())
        field->setText(picked);
}

void AdminUsagerForm::txtActiveUntilDate_LostFocus()
{
    leaveDateField(txtActiveUntilDate);
}

void AdminUsagerForm::txtActiveUntilDate_DblClick()
{
    takePickedDate(txtActiveUntilDate);
}

void AdminUsagerForm::txtAccountingPeriodEnd_LostFocus()
{
    leaveDateField(txtAccountingPeriodEnd);
}

void AdminUsagerForm::txtAccountingPeriodEnd_DblClick()
{
    takePickedDate(txtAccountingPeriodEnd);
}

// Gives a box a value that counts as saved. saved_ is filled before the text, so whatever reacts
// to the text change already compares with the new value, and the mark is cleared last.
void AdminUsagerForm::setSaved(QLineEdit* edit, const QString& text)
{
    saved_[edit] = text;
    edit->setText(text);
    markChanged(edit, false);
}

// Colour and property are set together because changesFromControls reads the property: a box
// coloured in another way would not be saved as changed.
void AdminUsagerForm::markChanged(QWidget* w, bool changed)
{
    w->setStyleSheet(changed ? QStringLiteral("color: red;") : QString());
    w->setProperty("changed", changed);
}

// Puts a profile into all the controls and makes it the saved state. Handlers that save on a click
// are held off by loadingUser_ until everything is in place; otherwise filling the boxes could
// save a mixture of the old user and the new one.
void AdminUsagerForm::showProfile(const UserProfile& p)
{
    loadingUser_ = true;
    setSaved(TxtUserID, p.userID);
    setSaved(txtCodeSecret, p.password);
    setSaved(txtCodeSecret2, p.passwordCopy);
    saved_[CheckActif] = QString::number(p.active);
    CheckActif->setChecked(p.active);
    markChanged(CheckActif, false);
    // The end date means something for an active user only, so the box is hidden for the others.
    txtActiveUntilDate->setVisible(p.active);
    setSaved(txtActiveUntilDate, p.activeUntil);
    setSaved(txtFirstName, p.firstName);
    setSaved(txtGroups, p.keywords);
    setSaved(txtEmployeeNumber, p.employeeNumber);
    setSaved(TxtContactName, p.familyName);
    setSaved(txtEmail, p.email);
    ComboSexe->setCurrentIndex(p.titleIndex);
    saved_[ComboSexe] = ComboSexe->currentText();
    markChanged(ComboSexe, false);
    // The index is limited to the last entry: with 3 entries, a branch index of 5 selects entry 2.
    if (ComboSuccursale->isVisible() || !Session().BranchContactType.isEmpty())
        ComboSuccursale->setCurrentIndex(qMin(p.branchIndex, ComboSuccursale->count() - 1));

    const QString fullName =
        (txtFirstName->text().trimmed() + QLatin1Char(' ') + TxtContactName->text().trimmed())
            .trimmed();
    // A new user has no name to put into the tip, so it keeps its earlier text.
    if (!logic_->addMode())
        cmdShowReleves->setToolTip(AdminUsagerText(T::ShowRelevesTipFor) + fullName +
                                   QLatin1Char('.'));
    // A chief who has not entered his names yet (a new team's) is named by his user ID.
    const QString shownName = fullName.isEmpty() ? TxtUserID->text().trimmed() : fullName;
    // Title index 1 is Ms. or Madame and takes the feminine pronoun; a blank title gets the same
    // one as Mr.
    FrameAcctRights->setTitle(AdminUsagerText(T::AcctRightsCaption) + shownName +
                              AdminUsagerText(T::AcctRightsMiddle) +
                              AdminUsagerText(p.titleIndex == 1 ? T::PronounShe : T::PronounHe) +
                              AdminUsagerText(T::AcctRightsEnd));
    CheckCheques->setText(AdminUsagerText(T::SelectCheques));
    CheckFactures->setText(AdminUsagerText(T::SelectInvoices));
    CheckPostesGL->setText(AdminUsagerText(T::SelectGLAccounts));
    CheckEcritures->setText(AdminUsagerText(T::SelectJournalEntries));

    const UserRights& r = p.rights;
    CheckBillsTime->setChecked(r.billsTime);
    chkTimeSheet->setChecked(r.timeSheet);
    chkActivity->setChecked(r.activity);
    chkApprove->setChecked(r.approve);
    chkAdminUsagers->setChecked(r.adminUsagers);
    // The box is open for a new user; for an existing one the logic decides whether it may be
    // changed.
    chkAdminUsagers->setEnabled(logic_->addMode() || logic_->adminBoxEnabled(p));
    CheckCanViewBranches->setChecked(r.canViewBranches);
    CheckPostesGL->setChecked(r.accounting & kAccountingGLAccounts);
    CheckCheques->setChecked(r.accounting & kAccountingCheques);
    CheckFactures->setChecked(r.accounting & kAccountingInvoices);
    CheckEcritures->setChecked(r.accounting & kAccountingJournalEntries);
    CheckCanChangeItems->setChecked(r.procurement & kProcurementChangeItems);
    CheckCanAddItems->setChecked(r.procurement & kProcurementAddItems);
    CheckCanIssuePO->setChecked(r.procurement & kProcurementPurchaseOrders);
    CheckCanReceiveItems->setChecked(r.procurement & kProcurementReceiving);
    CheckCanInputPaymentRequests->setChecked(r.procurement & kProcurementPaymentRequests);
    OptionPayWhenApproved->setChecked(r.payment == ExpensePayment::WhenApproved);
    OptionPayWhenAuthorized->setChecked(r.payment == ExpensePayment::WhenAuthorized);
    OptionDontPayExpenses->setChecked(r.payment == ExpensePayment::Otherwise);

    (p.accessToAll ? OptionAccessToAll : OptionSecureAccess)->setChecked(true);
    for (int n = 0; n < 6; ++n) {
        CheckAccessTo[n]->setChecked(p.accessTo[n]);
        txtMachineID[n]->setText(p.machineIDs[n]);
        txtLastLoginDate[n]->setText(p.loginDates[n]);
        txtWindowsID[n]->setText(p.windowsIDs[n]);
        // Only a slot that holds a machine ID offers its clear button.
        CmdClear[n]->setVisible(!p.machineIDs[n].trimmed().isEmpty());
    }
    SetVPNcolors();
    // These boxes are saved as "0" or "1", the form in which accountingRight_Click compares them.
    for (QCheckBox* box :
         {CheckBillsTime, chkTimeSheet, chkActivity, chkApprove, chkAdminUsagers, CheckPostesGL,
          CheckCheques, CheckFactures, CheckEcritures, CheckCanChangeItems, CheckCanAddItems,
          CheckCanIssuePO, CheckCanReceiveItems, CheckCanInputPaymentRequests}) {
        saved_[box] = QString::number(box->isChecked());
        markChanged(box, false);
    }
    cmdSave->setText(logic_->saveCaption());
    // The first category is shown again, with the rights of the user just loaded.
    txtContactCategory_Click(0);
    loadingUser_ = false;
    // The edited copies start from this user's saved values, which drops edits left over from the
    // user shown before.
    editedCategories_ = logic_->savedActivityCategories();
    editedViewers_ = logic_->savedTimeSheetViewers();
    txtRightsToolTip->hide();
    txtAuthorizeTip->hide();
    // Index 4 is the time management tab. It is refreshed at once only when it is the one on
    // screen.
    if (SSTab1->currentIndex() == 4)
        ShowDroits();
}

// The reverse of showProfile: takes the texts as typed, without trimming, and leaves their
// checking to the logic. The saved state and the marks are not touched.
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
    // The boxes are added up as bits, and showProfile takes the same bits apart with the same
    // constants.
    r.accounting = (CheckPostesGL->isChecked() ? kAccountingGLAccounts : 0) |
                   (CheckCheques->isChecked() ? kAccountingCheques : 0) |
                   (CheckFactures->isChecked() ? kAccountingInvoices : 0) |
                   (CheckEcritures->isChecked() ? kAccountingJournalEntries : 0);
    r.procurement = (CheckCanChangeItems->isChecked() ? kProcurementChangeItems : 0) |
                    (CheckCanAddItems->isChecked() ? kProcurementAddItems : 0) |
                    (CheckCanIssuePO->isChecked() ? kProcurementPurchaseOrders : 0) |
                    (CheckCanReceiveItems->isChecked() ? kProcurementReceiving : 0) |
                    (CheckCanInputPaymentRequests->isChecked() ? kProcurementPaymentRequests : 0);
    // With neither of the first two options chosen the result is Otherwise, which is also what the
    // third option means.
    r.payment = OptionPayWhenAuthorized->isChecked() ? ExpensePayment::WhenAuthorized
                : OptionPayWhenApproved->isChecked() ? ExpensePayment::WhenApproved
                                                     : ExpensePayment::Otherwise;
    p.accessToAll = OptionAccessToAll->isChecked();
    for (int n = 0; n < 6; ++n) {
        p.accessTo[n] = CheckAccessTo[n]->isChecked();
        p.machineIDs[n] = txtMachineID[n]->text();
    }
    p.branchIndex = ComboSuccursale->currentIndex();
    return p;
}

// Tells the save which fields the user changed. Names, e-mail and password go by the red mark; the
// title, keywords and employee number are compared with saved_ directly.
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
    c.password = red(txtCodeSecret);
    return c;
}

// Takes what the controls now show as their saved values and removes the red marks. It belongs
// after a successful save, since a later comparison can no longer find the earlier values.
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

void AdminUsagerForm::setBusy(bool busy)
{
    busyPointer_.set(busy);
}

// Saves the shown user. A refused save shows the texts as the logic has normalised them and a
// failed one leaves the controls alone; in both cases the red marks stay, so the changes are still
// known at the next attempt.
void AdminUsagerForm::cmdSave_Click()
{
    // Whatever the save's outcome, the pointer is normal when it ends.
    const auto normalPointer = qScopeGuard([this] { setBusy(false); });
    // The profile is not const because the logic writes the normalised values into it, and those
    // are shown afterwards.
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
    if (outcome == SaveOutcome::Failed)
        return;
    refreshGrid();
    // The category shown before the save is shown again, under the recounted columns.
    const int category = selectedCategory_;
    // showProfile goes back to category 0, so the category is restored after it, and ResetToBlack
    // comes last to cover everything the two have put on screen.
    if (!logic_->addMode())
        showProfile(p);
    txtContactCategory_Click(category);
    ResetToBlack();
    SetVPNcolors();
}

// Runs the same save as the button, with a flag that tells the logic it was not asked for by that
// button. The flag is lowered again so that the next click on the button is an ordinary save.
void AdminUsagerForm::silentSave()
{
    silentSave_ = true;
    cmdSave_Click();
    silentSave_ = false;
}

// Saves at once when the user ticks an access box, but not when showProfile or CmdClear_Click sets
// it.
void AdminUsagerForm::CheckAccessTo_Click()
{
    if (!loadingUser_)
        silentSave();
}

// Empties one computer slot and saves the user right away, without waiting for the save button.
void AdminUsagerForm::CmdClear_Click(int slot)
{
    txtMachineID[slot]->clear();
    txtLastLoginDate[slot]->clear();
    txtWindowsID[slot]->clear();
    // Unticking the box would start a save through its own handler. Holding that back leaves one
    // save, made when the slot is completely empty.
    loadingUser_ = true;
    CheckAccessTo[slot]->setChecked(false);
    loadingUser_ = false;
    silentSave();
    // A cleared slot has nothing left to clear.
    CmdClear[slot]->setVisible(!txtMachineID[slot]->text().trimmed().isEmpty());
}

void AdminUsagerForm::accountingRight_Click()
{
    if (loadingUser_)
        return;
    // Red until a save takes it: a refused save leaves the change marked for the next one.
    if (auto* box = qobject_cast<QCheckBox*>(sender()))
        markChanged(box, QString::number(box->isChecked()) != saved_.value(box));
    // The saving is the same as with the button, so other unsaved changes on the profile go with
    // it.
    silentSave();
}

// Selects a category and draws its ten rows; other methods call it too, to restore a category.
void AdminUsagerForm::txtContactCategory_Click(int category)
{
    selectedCategory_ = category;
    showContactRows();
}

// Draws the selected category from the session's names and the logic's rights. It writes nothing
// back, so it can be called after any change to bring the screen in line.
void AdminUsagerForm::showContactRows()
{
    const SessionState& s = Session();
    // The box must be both shown and ticked. Hiding it therefore ends expert mode even though its
    // tick remains.
    const bool expert = CheckExpert->isVisible() && CheckExpert->isChecked();
    for (int c = 0; c < 14; ++c) {
        // Editable in expert mode only; the selected category is red.
        txtContactCategory[c]->setReadOnly(!expert);
        txtContactCategory[c]->setStyleSheet(
            QStringLiteral("background: %1; color: %2;")
                .arg(expert ? QStringLiteral("#FFFFFF") : QStringLiteral("#E0E0E0"),
                     c == selectedCategory_ ? QStringLiteral("red") : QStringLiteral("black")));
    }
    // Each category has ten slots, starting at 10: category 0 has 10 to 19, category 7 has 80 to
    // 89 and category 13 has 140 to 149, the last ones.
    const int offset = 10 + 10 * selectedCategory_;
    // The money columns mean nothing for documents.
    const bool documents = selectedCategory_ == 7;
    const bool accounting = logic_->teamUsesAccounting() && !documents;
    const bool procurement = logic_->teamUsesProcurement() && !documents;
    lblRightHeading[4]->setVisible(accounting);
    lblRightHeading[5]->setVisible(accounting);
    lblRightHeading[6]->setVisible(procurement);
    for (int row = 0; row < 10; ++row) {
        const int slot = offset + row;
        const bool exists = slot <= 149;
        const QString name = exists ? s.ContactTypeNames[slot] : QString();
        lblContactType[row]->setText(QLatin1Char(' ') + name);
        txtContactType[row]->setText(name);
        // The users' own type keeps its name.
        const bool renaming = expert && exists && slot != kQuorMemberSlot;
        // The label and the edit box take turns: exactly one of them is shown, depending on
        // whether the name can be changed.
        txtContactType[row]->setVisible(renaming);
        lblContactType[row]->setVisible(!renaming);
        const int mask = exists ? logic_->contactRights(slot) : 0;
        for (int b = 0; b < 7; ++b) {
            // Column b stands for bit b of the mask, so a mask of 5 ticks columns 0 and 2. The
            // users' own type has column 2 locked.
            QCheckBox* box = contactRightBoxes[row][b];
            box->setChecked(mask & (1 << b));
            box->setEnabled(exists && !(slot == kQuorMemberSlot && b == 2));
        }
        // The money columns are hidden but still ticked from the mask. contactRight_Click reads
        // hidden boxes too, so these rights survive a click in another column.
        contactRightBoxes[row][4]->setVisible(accounting);
        contactRightBoxes[row][5]->setVisible(accounting);
        contactRightBoxes[row][6]->setVisible(procurement);
    }
}

// Shows or hides the expert box. Turning it on asks for confirmation and turning it off does not;
// the rows are redrawn either way, as the names may have become editable or fixed.
void AdminUsagerForm::lblAdmin_Click(int index)
{
    if (index != 3)
        return;
    if (CheckExpert->isVisible()) {
        CheckExpert->hide();
    } else if (ShowMessage(AdminUsagerText(T::MsgExpertQuestion), MsgIcon::Question,
                           MsgButtons::YesNo) == MsgAnswer::Yes) {
        CheckExpert->show();
    }
    showContactRows();
}

void AdminUsagerForm::CheckExpert_Click()
{
    showContactRows();
}

// Warns about a blank or a quote in a type name but leaves the text in the box.
void AdminUsagerForm::TxtContactType_LostFocus(int index)
{
    const QString t = txtContactType[index]->text();
    if (t.contains(QLatin1Char(' ')) || t.contains(QLatin1Char('\'')) ||
        t.contains(QLatin1Char('"')))
        ShowMessage(AdminUsagerText(T::MsgTypeNameCharacters), MsgIcon::Critical);
}

// The button has two meanings: in expert mode it stores the team's names for the selected
// category, otherwise it saves the shown user with his rights.
void AdminUsagerForm::CmdSaveContacts_Click()
{
    SessionState& s = Session();
    if (s.CurrentUserID == QLatin1String("READONLY")) {
        ShowReadOnlyNotice();
        return;
    }
    if (!(CheckExpert->isVisible() && CheckExpert->isChecked())) {
        silentSave();
        return;
    }
    TeamNames names;
    names.category = selectedCategory_;
    names.categoryName = txtContactCategory[selectedCategory_]->text();
    const int offset = 10 + 10 * selectedCategory_;
    for (int i = 0; i < 10; ++i) {
        const int slot = offset + i;
        // The users' own type is skipped because its name cannot be edited here, so it is not sent
        // as a name to store.
        if (slot > 149 || slot == kQuorMemberSlot)
            continue;
        names.typeNames.insert(slot, txtContactType[i]->text());
    }
    const TeamNamesOutcome outcome = TeamSettingsStore(s).saveNames(names);
    for (const TeamNameRefusal& r : outcome.refused)
        ShowMessage(AdminUsagerText(T::MsgTypeRenameStart) + r.current +
                        AdminUsagerText(T::MsgTypeRenameBy) + r.typed +
                        AdminUsagerText(T::MsgTypeRenameBecause) + r.typed +
                        AdminUsagerText(r.reserved ? T::MsgTypeReserved : T::MsgTypeExists),
                    MsgIcon::Critical);
    if (!outcome.saved)
        ShowMessage(AdminUsagerText(T::MsgSaveFailed), MsgIcon::Critical);
    // Accepted names are in the session by now, so reading it again shows them and puts the
    // current name back where one was refused.
    for (int c = 0; c < 14; ++c)
        txtContactCategory[c]->setText(s.CategoryNames[c]);
    showContactRows();
}

// isVisibleTo asks whether the frame would show if the window did, so the switch does not depend
// on the window itself being on screen.
void AdminUsagerForm::lblToolTip_DblClick()
{
    FrameBeta->setVisible(!FrameBeta->isVisibleTo(this));
}

// Builds the row's whole mask from its seven boxes and hands it to the logic. Nothing is saved
// here; that is left to CmdSaveContacts_Click or the next save.
void AdminUsagerForm::contactRight_Click(int row)
{
    if (loadingUser_)
        return;
    // Row 3 of category 2 is slot 10 + 20 + 3 = 33.
    const int slot = 10 + 10 * selectedCategory_ + row;
    int mask = 0;
    // Boxes 0 and 1 ticked give 1 + 2 = 3. If view was on before and is now off, the mask is
    // cleared; if it was off already, a newly ticked right is kept and passed on.
    for (int b = 0; b < 7; ++b)
        if (contactRightBoxes[row][b]->isChecked())
            mask |= 1 << b;
    // Unticking view takes every right of the row away.
    if (!contactRightBoxes[row][0]->isChecked() && (logic_->contactRights(slot) & kContactView))
        mask = 0;
    logic_->setContactRights(slot, mask);
    // The row is drawn again from the logic, so the boxes show the rights it has kept and not
    // merely what was clicked.
    showContactRows();
}

// Stores the team's settings in a fixed order: read the boxes, check them, write the row, then
// update the session. A refusal returns before anything is written and leaves the entries in the
// boxes to be corrected.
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
    // A period end that is no date is refused, not stored empty.
    if (!leaveDateField(txtAccountingPeriodEnd))
        return;
    t.accountingPeriodEnd =
        QDate::fromString(txtAccountingPeriodEnd->text(), QStringLiteral("yyyy-MM-dd"));
    t.employerNumber = txtEmployerNumber->text();
    // Index 0 is the entry for no branches and -1 is no selection; both are stored as an empty
    // type, so the entry's own data "-" does not reach the row.
    t.branchContactType = ComboBranchContactType->currentIndex() <= 0
                              ? QString()
                              : ComboBranchContactType->currentData().toString();
    switch (CheckDocumentStore(t, s.DocFtpRootURL)) {
    case DocumentStoreProblem::Separator:
        ShowMessage(AdminUsagerText(T::MsgDocumentStoreSeparator), MsgIcon::Critical);
        return;
    case DocumentStoreProblem::PasswordTooLong:
        ShowMessage(AdminUsagerText(T::MsgFtpPasswordTooLong), MsgIcon::Critical);
        return;
    case DocumentStoreProblem::MissingSharedFolder:
        ShowMessage(AdminUsagerText(T::MsgSharedFolderMissing).arg(t.ftpRootUrl.trimmed()),
                    MsgIcon::Critical);
        txtFTP_RootURL->setFocus();
        return;
    case DocumentStoreProblem::None:
        break;
    }
    // Without the deployment's key a typed password could only be lost; say so, and keep the
    // other settings.
    const bool passwordDropped =
        !t.ftpPassword.trimmed().isEmpty() && ProtectCredential(t.ftpPassword.trimmed()).isEmpty();
    if (passwordDropped) {
        ShowMessage(AdminUsagerText(T::MsgFtpPasswordNoKey), MsgIcon::Warning);
        t.ftpPassword.clear();
        txtFTPPassword->clear();
    }
    TeamSettingsStore store(s);
    if (!store.save(t)) {
        ShowMessage(AdminUsagerText(T::MsgSaveFailed), MsgIcon::Critical);
        return;
    }
    // Reached after a successful save only, so the session and the row do not drift apart when the
    // write fails.
    TeamSettingsStore::applyToSession(s, t);
    // The texts now in the boxes become their saved values, without outer blanks. The employer
    // number is the exception and keeps its blanks as typed.
    for (QLineEdit* e : {txtWebRoot[0], txtWebRoot[1], txtWebRoot[2], txtFTP_RootURL, txtFTPUserID,
                         txtFTPPassword, txtBDDName, txtAccountingPeriodEnd, txtEmployerNumber})
        setSaved(e, e->text().trimmed() == e->text() || e == txtEmployerNumber
                        ? e->text()
                        : e->text().trimmed());
}

} // namespace quorvane::admin
