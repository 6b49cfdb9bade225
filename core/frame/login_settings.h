#pragma once

#include <QString>

namespace quorvane::core
{

// The login's per-user settings (organisation and application "Quorvane", group "Login").
class LoginSettings
{
public:
    // What the last login left; "0" where it left nothing (the user ID: empty).
    struct Saved {
        QString parameters; // "FR", "EN" or "0"
        QString lastServer;
        QString lastTeam;
        QString lastUserId;
    };
    static Saved read();

    // After a login that opened a session.
    static void save(bool french, const QString& serverName, const QString& team,
                     const QString& serverAddressInfo, const QString& userId);
};

} // namespace quorvane::core
