#pragma once

#include "admin/delegation_slot.h"
#include "core/data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
class ServerCallRetry;
} // namespace quorvane::core

namespace quorvane::admin
{

// What one save of the user window writes on a user's row. The optional fields are written
// only when their field changed; the password is the typed text, stored as its one-way form.
struct UserRecord {
    QString userID;
    bool active = true;
    QString activeUntil = QStringLiteral("2099-01-01");
    QString permissions;
    std::optional<QString> title;
    std::optional<QString> firstName;
    std::optional<QString> familyName;
    std::optional<QString> email;
    std::optional<QString> keywords;
    std::optional<QString> employeeNumber;
    std::optional<QString> password;
    std::optional<QString> branch;
    bool accessToAll = true;
    std::array<bool, 6> accessTo{};
    // Update only: the computer slots whose machine field was emptied.
    std::array<bool, 6> clearSlot{};
};

// What the time-management tab's save writes; each part only when it changed. A list given
// as nullopt inside is stored as null (everything allowed).
struct TimeRightsUpdate {
    std::optional<QString> permissions;
    std::optional<std::optional<QString>> activityCategories;
    std::optional<std::optional<QString>> timeSheetViewers;
};

// A delegator whose delegation to the signed-in user is in force.
struct Delegator {
    QString userID;
    QString displayName;
    QDate first;
    QDate last;
};

// What the user list's search bar asks for.
struct UserSearch {
    bool includeInactive = true;
    // Matched as a part of the first or the last name; blanks only still apply the condition.
    QString name;
    // Words matched as parts of the keyword list; with two words or more, any or all of them.
    QString keywords;
    bool allKeywords = false;
    // A column of the list's grid (anything else orders by user ID), ascending unless told.
    QString sortColumn = QStringLiteral("UserID");
    bool descending = false;

    // The grid's columns, which a sort may name.
    static const QStringList& sortColumns();
};

// How a write of the user window ended.
enum class UserWrite { Stored, Failed, Unknown };
UserWrite UserWriteOf(const core::ServerCallRetry& call);

// The statements on the team's Employes rows. Every statement is bound and filtered on the
// session's team; none reads the password form except to compare it inside the statement.
class EmployeStore
{
public:
    explicit EmployeStore(core::SessionState& session) : session_(session) {}

    // The columns the user list and the windows read (never EncryptedPCode).
    static QString listColumns();

    // The user list's search: the team's users, inactive ones only when asked, whose first or
    // last name holds the name text and whose keywords hold the keyword text (with two words
    // or more, any or all of them), in the order asked. nullopt when the call failed.
    std::optional<core::Recordset> listUsers(const UserSearch& search, const QDate& today);
    // 1 or more when the team already has that user ID; -1 when the call failed.
    int countUserID(const QString& userID);
    bool insertUser(const UserRecord& user);
    bool updateUser(int rowID, const UserRecord& user);
    // The same through the user window's pending save, which keeps a sending whose answer was
    // lost (Unknown: the person was told it may have been stored) to be settled first.
    UserWrite insertUser(const UserRecord& user, core::PendingSave& pending);
    UserWrite updateUser(int rowID, const UserRecord& user, core::PendingSave& pending);
    // The ID of the team's row of that user: 0 when none, nullopt when the call failed.
    std::optional<int> userRowID(const QString& userID);
    bool updateTimeRights(int rowID, const TimeRightsUpdate& update);

    // The signed-in user's own password check: active, not expired, and the typed password's
    // form equal to the stored one, compared inside the statement.
    bool currentPasswordMatches(const QString& typed, const QDate& today);
    bool changeOwnPassword(const QString& newPassword);

    std::optional<std::array<DelegationSlot, 3>> ownDelegations();
    // Every user of the team, active or not, in family-name order, with his rights text and
    // his delegation slots: the delegation window's candidates and the user's own slots.
    std::optional<core::Recordset> delegationRows();
    bool saveOwnDelegations(const std::array<DelegationSlot, 3>& delegations);
    // Users of the team who delegate to the signed-in user today, in family-name order, each
    // with the first slot in force.
    std::optional<QList<Delegator>> delegatorsInForce(const QDate& today);

private:
    QString stamp() const;
    core::SessionState& session_;
};

} // namespace quorvane::admin
