#pragma once

#include "admin/employe_store.h"
#include "admin/users/user_rights.h"
#include "core/data/pending_save.h"
#include "core/data/recordset.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

// The profile fields the logic may move the focus to.
enum class AdminField { UserID, FirstName, ContactName, CodeSecret, CodeSecret2, ActiveUntilDate };

// What the user window's logic asks of its screen.
class AdminUsagerScreen
{
public:
    virtual ~AdminUsagerScreen() = default;
    virtual void focus(AdminField field) = 0;
    // The hourglass pointer while a save that passed its checks runs.
    virtual void setBusy(bool busy) = 0;
};

// The user's side of the window, as its controls hold it.
struct UserProfile {
    QString userID;
    QString password;     // txtCodeSecret
    QString passwordCopy; // txtCodeSecret2
    int titleIndex = -1;  // ComboSexe: 0 blank, 1 "Madame", 2 "Monsieur"; -1 none chosen
    QString firstName;
    QString familyName;
    QString email;
    QString keywords;
    QString employeeNumber;
    bool active = true;
    QString activeUntil; // "yyyy-mm-dd"; empty: no end
    UserRights rights;
    bool accessToAll = true;
    std::array<bool, 6> accessTo{};
    std::array<QString, 6> machineIDs;
    std::array<QString, 6> loginDates;
    std::array<QString, 6> windowsIDs;
    int branchIndex = 0; // ComboSuccursale; 0 is "SVP choisir" / "Select Branch"
};

// The user list's title cell: "Monsieur" and "Madame" abbreviated, anything else as stored.
QString ShortTitle(const QString& stored, bool french);

// The machine ID a computer slot shows for the stored one.
QString ShownMachineID(const QString& stored);

// Which profile fields differ from their saved values (the red ones).
struct ProfileChanges {
    bool title = false;
    bool firstName = false;
    bool familyName = false;
    bool email = false;
    bool keywords = false;
    bool employeeNumber = false;
    bool password = false;
};

enum class SaveOutcome { Refused, Failed, Saved };

// The time-management tab as its controls hold it when its save is pressed.
struct TimeRightsEdit {
    bool billsTime = false;
    bool billsTimeChanged = false; // CheckBillsTime shown red
    bool canViewBranches = false;
    ExpensePayment payment = ExpensePayment::Otherwise;
    int branchIndex = 0; // ComboSuccursale; 0 is the prompt
    QString categories;  // as encoded from the category rows
    QString viewers;     // as encoded from the approver rows
};

// The rules of AdminUsagerForm: the user list and its counters, showing a user, preparing a
// new one, the contact-type rights editor and the save.
class AdminUsagerFormLogic
{
public:
    // Shown in both password boxes for a stored password, which is never read.
    static const QString kStoredPasswordPlaceholder;

    AdminUsagerFormLogic(core::SessionState& session, EmployeStore& store,
                         AdminUsagerScreen& screen);

    // ChercherUsagers: the list with the given criteria; false when the call failed (the list
    // read before stays).
    bool ChercherUsagers(const UserSearch& search);
    const UserSearch& search() const { return search_; }
    void setSearchOrder(const QString& column, bool descending)
    {
        search_.sortColumn = column;
        search_.descending = descending;
    }
    // The first activation's hidden lists and counters, from the list as it stands.
    void prepareHiddenLists();
    const core::Recordset& users() const { return users_; }
    int rowOfUser(const QString& userID) const;
    // The list row of an Employes key; -1 when the list does not hold it.
    int rowOfRecordID(qint64 id) const;

    // CmdShowDetails: the row's user, in update mode.
    UserProfile showUser(int row);
    // The user-ID field left with an ID the list does not hold: add mode with the defaults
    // (or, with "Réutiliser", the rights of the user shown).
    UserProfile prepareNewUser(const QString& userID, bool reuse, const UserProfile& current);
    bool addMode() const { return addMode_; }
    QString saveCaption() const;

    // cmdSave. The profile's fields come back normalised. A refused or failed save changes
    // nothing else; a save that succeeded reloads the list and shows the saved user.
    SaveOutcome save(UserProfile& profile, const ProfileChanges& changes, bool silentSave,
                     const QDate& today);

    // CmdSaveRights: the profile character, the activity categories and the time-sheet
    // viewers of the shown user, each written only when it changed. A failed write changes
    // nothing of the session or of the saved values.
    SaveOutcome saveTimeRights(const QString& shownUserID, const TimeRightsEdit& edit);
    // The two lists as last loaded or saved, between blanks.
    const QString& savedActivityCategories() const { return savedCategories_; }
    const QString& savedTimeSheetViewers() const { return savedViewers_; }
    // Whether the edited lists differ from the saved ones (the reminder shows then).
    bool listsChanged(const QString& categories, const QString& viewers) const;
    const QStringList& listApproverNames() const { return listApproverNames_; }

    // Contact-type rights of the shown user, as edited.
    int contactRights(int slot) const;
    void setContactRights(int slot, int mask);
    const QString& editedPermissions() const { return editedPermissions_; }

    void setBranches(const QStringList& numbers) { branches_ = numbers; }
    // The administration box of a user who has the right stays on for the last administrator.
    bool adminBoxEnabled(const UserProfile& shown) const;

    int shownUserRowID() const { return shownUserRowID_; }
    int administratorCount() const { return administratorCount_; }
    bool teamUsesAccounting() const { return teamUsesAccounting_; }
    bool teamUsesProcurement() const { return teamUsesProcurement_; }
    const QStringList& listAllUserIDs() const { return listAllUserIDs_; }
    const QStringList& listApproverUserIDs() const { return listApproverUserIDs_; }

private:
    bool checks(UserProfile& p, const QDate& today);
    void recount();

    core::SessionState& session_;
    EmployeStore& store_;
    AdminUsagerScreen& screen_;
    core::Recordset users_;
    UserSearch search_;
    QDate today_ = QDate::currentDate();
    QString editedPermissions_;
    QString savedCategories_ = QStringLiteral("  ");
    QString savedViewers_ = QStringLiteral("  ");
    int shownUserRowID_ = 0;
    bool addMode_ = false;
    // The profile's save whose answer was lost, settled before the next write; whether it was
    // the new user's own row, whether the window still shows that user, and whether it is known
    // stored with its row still to find.
    core::PendingSave pending_;
    bool pendingInsert_ = false;
    bool onPending_ = false;
    bool pendingStored_ = false;
    QStringList branches_;
    int administratorCount_ = 0;
    bool teamUsesAccounting_ = false;
    bool teamUsesProcurement_ = false;
    QStringList listAllUserIDs_;
    QStringList listAllUserNames_;
    QStringList listApproverUserIDs_;
    QStringList listApproverNames_;
};

} // namespace quorvane::admin
