#pragma once

#include "admin/employe_store.h"

#include <QString>

namespace quorvane::core
{
struct SessionState;
class PendingSave;
} // namespace quorvane::core

namespace quorvane::admin
{

// What a user's own contact row (type "QuorMember") carries from his profile.
struct UserContactValues {
    QString userID;
    bool inactive = false;
    QString email;
    QString title; // " ", "Madame", "Monsieur", or "" for no choice
    QString firstName;
    QString familyName;
};

// The user's own row in Contacts, kept in step with his profile by the user window's save:
// inserted when the team has none for him, else updated; the name stamp is written when the
// title or a name changed. Only the session team's row of that user is ever read or written.
class UserContactRow
{
public:
    explicit UserContactRow(core::SessionState& session) : session_(session) {}

    // Failed when the look-up or the write failed after its tries; nothing else is written
    // then. Through the window's pending save, which keeps a write whose answer was lost.
    UserWrite write(const UserContactValues& values, bool addMode, core::PendingSave& pending);

    static QString contactNumber(const QString& team, const QString& userID);

private:
    core::SessionState& session_;
};

} // namespace quorvane::admin
