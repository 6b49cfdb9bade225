/*
 * Brings a user's row in Contacts in line with his profile by one look-up and one write. The
 * look-up, by team and contact number, decides between an INSERT and an UPDATE and supplies the
 * old title and names for comparison. Both branches fill the same statement, which then goes out
 * through the caller's pending save. A failed look-up ends the work before a statement is built.
 */
#include "admin/users/user_contact_row.h"

#include "core/data/insert.h"
#include "core/data/pending_save.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/data/update.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

using namespace core;

// Team "T1" and user "JDOE" give "T1 QuorMember JDOE". The look-up and the INSERT both use this
// form, so a change here would leave existing rows unfound and insert second ones.
QString UserContactRow::contactNumber(const QString& team, const QString& userID)
{
    return team + QStringLiteral(" QuorMember ") + userID;
}

UserWrite UserContactRow::write(const UserContactValues& v, bool addMode,
                                core::PendingSave& pending)
{
    const QString team = session_.CurrentTeam;
    const QString number = contactNumber(team, v.userID);
    ServerCallRetry lookup(session_, QStringLiteral("CmdSave, SELECT Contacts"));
    const auto rs = lookup.ReturnRs(
        SqlStatement(QStringLiteral("SELECT ID, Sexe, FirstName, ContactName FROM Contacts WHERE "
                                    "NoOrganisme = ? AND ContactNumber = ?"),
                     {team, number}));
    // Without an answer nothing is known of the row: neither written nor compared.
    if (!lookup.ok() || !rs)
        return UserWrite::Failed;
    const bool found = rs->rowCount() > 0;
    // A new user or a missing row counts as a changed name, so the stamp is written without a
    // comparison.
    bool nameChanged = addMode || !found;
    if (found) {
        const RowReader r(*rs, 0);
        // The title is compared without outer blanks, so " " and "" count as the same choice; in
        // the names, a difference in case or blanks is a change.
        nameChanged = nameChanged || r.trimmed(QStringLiteral("Sexe")) != v.title.trimmed() ||
                      r.text(QStringLiteral("FirstName")) != v.firstName ||
                      r.text(QStringLiteral("ContactName")) != v.familyName;
    }
    // Read once, so that both stamps carry the same day.
    const QDateTime now = ServerNow(session_);
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The date and its blank take 11 of the 50 characters, which leaves 39 for the user's full
    // name.
    const QString nameStamp =
        (now.toString(QStringLiteral("yyyy-MM-dd ")) + session_.UserFullName).left(50);
    SqlStatement statement;
    if (!found) {
        Insert ins(QStringLiteral("Contacts"), team);
        ins.value(QStringLiteral("Inactive"), v.inactive ? 1 : 0)
            .value(QStringLiteral("Numero"), v.userID)
            .value(QStringLiteral("ContactType"), QStringLiteral("QuorMember"))
            .value(QStringLiteral("ContactNumber"), number)
            .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
            .value(QStringLiteral("LastUpdatedDate"), stamp)
            .value(QStringLiteral("Email"), v.email)
            .value(QStringLiteral("Sexe"), v.title)
            .value(QStringLiteral("FirstName"), v.firstName)
            .value(QStringLiteral("ContactName"), v.familyName);
        if (nameChanged)
            ins.value(QStringLiteral("Name_Updated"), nameStamp);
        statement = ins.statement();
    } else {
        // The contact number, type and Numero are left alone here, since the row was found by that
        // number.
        Update up(QStringLiteral("Contacts"), team);
        up.set(QStringLiteral("Inactive"), v.inactive ? 1 : 0)
            .set(QStringLiteral("MachineID"), session_.SessionMachineID)
            .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
            .set(QStringLiteral("LastUpdatedDate"), stamp)
            .set(QStringLiteral("Email"), v.email)
            .set(QStringLiteral("Sexe"), v.title)
            .set(QStringLiteral("FirstName"), v.firstName)
            .set(QStringLiteral("ContactName"), v.familyName);
        if (nameChanged)
            up.set(QStringLiteral("Name_Updated"), nameStamp);
        // Aims at the first row of the look-up by its ID, even if several rows carry the same
        // number.
        up.where(QStringLiteral("ID"), RowReader(*rs, 0).integer(QStringLiteral("ID")));
        statement = up.statement();
    }
    ServerCallRetry call(session_, QStringLiteral("CmdSaveContacts, INSERT/UPDATE Contacts"));
    call.ExecuteSQL({statement}, pending);
    return UserWriteOf(call);
}

} // namespace quorvane::admin
