#pragma once

#include "core/values/messages.h"
#include "core/values/secret_text.h"

#include <QString>
#include <QStringView>

namespace quorvane::admin
{

// The three frames of this computer's database panel; at most one shows at a time.
enum class DbAdminFrame { None, Password, Administration, ChangePassword };

// What the panel asks of the window that holds it.
class LocalDbAdminScreen
{
public:
    virtual ~LocalDbAdminScreen() = default;
    virtual void showDbAdminFrame(DbAdminFrame frame) = 0;
    virtual void dbAdminMessage(const QString& text, core::MsgIcon icon, const QString& title) = 0;
};

// The local database's administration: a login against the data file's own administrator
// password, then backup, shrink and the password's change. The password that last succeeded
// (DbAdminPassword) lives in this object only, and is forgotten with it.
class LocalDbAdmin
{
public:
    LocalDbAdmin(LocalDbAdminScreen& screen, QString dataFile, QString backupFile);
    ~LocalDbAdmin();
    LocalDbAdmin(const LocalDbAdmin&) = delete;
    LocalDbAdmin& operator=(const LocalDbAdmin&) = delete;

    // The login frame when the engine is on this computer, else no frame for good.
    void load(bool engineOnThisComputer);
    DbAdminFrame frame() const { return frame_; }

    // cmdConnectToDatabase_Click with the typed text; true when the login succeeded (the box
    // is then emptied by the window).
    bool login(QStringView typed);
    void backup();
    void shrink();
    void showChangePassword();
    void cancelChangePassword();
    // cmdChangePassword_Click with the two boxes' trimmed texts; true when changed.
    bool changePassword(QStringView newPassword, QStringView confirmation);

    // The window closes: the password is forgotten and the panel starts logged out again.
    void logOut();

    static QString restoreNotice(const QString& dataFile, const QString& backupFile);

    // The held password's one buffer, for the tests that look at what is left of it.
    QStringView heldPasswordForTests() const { return dbAdminPassword_.view(); }

private:
    void show(DbAdminFrame frame);
    // Each operation checks the held password again, as each once opened its own connection:
    // a password changed meanwhile elsewhere sends the panel back to its login.
    bool connect();
    void loginFailed(const QString& error);
    void forget();

    LocalDbAdminScreen& screen_;
    QString dataFile_;
    QString backupFile_;
    QString hashFile_;
    // Copied in from the typed text, never shared with another text, and overwritten when the
    // window closes, logs out or holds another one.
    core::SecretText dbAdminPassword_;
    DbAdminFrame frame_ = DbAdminFrame::None;
};

} // namespace quorvane::admin
