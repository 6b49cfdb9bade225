/*
 * Drives a small state machine over four frames: a login moves Password to Administration, and
 * ChangePassword is entered and left from there. The operations test the current frame first and
 * do nothing in the wrong one. Backup, shrink and the password change then go through connect(),
 * which checks the held password against the password file again and drops back to the login when
 * it no longer matches. load() must come first, since the object starts on the None frame, where
 * login() is refused.
 */
#include "admin/users/local_db_admin.h"

#include "core/data/local_database_maintenance.h"
#include "core/values/deployment_settings.h"

#include <QDir>

namespace quorvane::admin
{

using core::MsgIcon;

namespace
{
// The panel's texts are English in both languages.
const QString kLoginFailed = QStringLiteral("Login Failed");
const QString kAdministration = QStringLiteral("Database Administration");
const QString kInvalid = QStringLiteral("Invalid Password, correct it and try again.");
const QString kCaseSensitive = QStringLiteral(" Passwords are case sensitive.");
const QString kNotIdentical =
    QStringLiteral("The passwords are not identical. Please correct them and try again.");
const QString kEmptyRefused =
    QStringLiteral("The new password cannot be empty. Please type it and try again.");
const QString kReset = QStringLiteral("Password has been reset.");
const QString kFirstSet =
    QStringLiteral("This password is now the administrator password of this computer's database. "
                   "It is asked at every login to this panel.");
} // namespace

// hashFile_ is computed from the member dataFile_, not from the parameter, which has been moved
// from by then. This relies on dataFile_ being declared before hashFile_ in the class.
LocalDbAdmin::LocalDbAdmin(LocalDbAdminScreen& screen, QString dataFile, QString backupFile)
    : screen_(screen), dataFile_(std::move(dataFile)), backupFile_(std::move(backupFile)),
      hashFile_(core::LocalAdminPasswordFile(dataFile_))
{
}

LocalDbAdmin::~LocalDbAdmin()
{
    forget();
}

void LocalDbAdmin::forget()
{
    dbAdminPassword_.wipe();
}

void LocalDbAdmin::show(DbAdminFrame frame)
{
    // Stored before the screen is told, so a screen that calls frame() from its callback reads the
    // new frame.
    frame_ = frame;
    screen_.showDbAdminFrame(frame);
}

void LocalDbAdmin::load(bool engineOnThisComputer)
{
    forget();
    show(engineOnThisComputer ? DbAdminFrame::Password : DbAdminFrame::None);
}

void LocalDbAdmin::logOut()
{
    // The password goes even on the None frame, but that frame stays: a panel loaded without a
    // local engine gains no login box by logging out.
    forget();
    if (frame_ != DbAdminFrame::None)
        show(DbAdminFrame::Password);
}

void LocalDbAdmin::loginFailed(const QString& error)
{
    // An empty error means a plain mismatch and selects the standard text. kCaseSensitive starts
    // with a blank because it is appended directly to either text.
    screen_.dbAdminMessage((error.isEmpty() ? kInvalid : error) + kCaseSensitive, MsgIcon::Critical,
                           kLoginFailed);
}

bool LocalDbAdmin::login(QStringView typed)
{
    if (frame_ != DbAdminFrame::Password)
        return false;
    // A view of the typed text: trimming it makes no copy.
    const QStringView password = typed.trimmed();
    const QString initial =
        core::DeploymentSettings::instance().value(QStringLiteral("DefaultDbAdminPassword"));
    const core::LocalAdminCheck check = core::CheckLocalAdminPassword(hashFile_, password, initial);
    if (check.result != core::LocalAdminCheck::Accepted) {
        // Only a Failed check carries its own error text; other refusals pass an empty string and
        // get the standard message.
        loginFailed(check.result == core::LocalAdminCheck::Failed ? check.error : QString());
        return false;
    }
    dbAdminPassword_.assign(password);
    // The notice is for a password the user has just chosen; with a deployment default, nothing
    // new was chosen and login stays silent.
    if (check.firstSet && initial.isEmpty())
        screen_.dbAdminMessage(kFirstSet, MsgIcon::Information, kAdministration);
    show(DbAdminFrame::Administration);
    return true;
}

bool LocalDbAdmin::connect()
{
    // The empty last argument keeps the deployment's default password out of this check.
    const core::LocalAdminCheck check =
        core::CheckLocalAdminPassword(hashFile_, dbAdminPassword_.view(), {});
    if (check.result == core::LocalAdminCheck::Accepted)
        return true;
    loginFailed(check.result == core::LocalAdminCheck::Failed ? check.error : QString());
    forget();
    show(DbAdminFrame::Password);
    return false;
}

namespace
{
QString outcome(const QString& error, const QString& done)
{
    return error.isEmpty() ? done : error + QStringLiteral(" (") + error + QLatin1Char(')');
}
} // namespace

void LocalDbAdmin::backup()
{
    // connect() runs only on the Administration frame and has already shown its message when it
    // returns false, so nothing is added here.
    if (frame_ != DbAdminFrame::Administration || !connect())
        return;
    screen_.dbAdminMessage(outcome(core::BackupSqliteDatabase(dataFile_, backupFile_),
                                   QStringLiteral("Database BackUp complete")),
                           MsgIcon::Information, QString());
}

void LocalDbAdmin::shrink()
{
    if (frame_ != DbAdminFrame::Administration || !connect())
        return;
    screen_.dbAdminMessage(
        outcome(core::ShrinkSqliteDatabase(dataFile_), QStringLiteral("Database Shrink complete")),
        MsgIcon::Information, QString());
}

void LocalDbAdmin::showChangePassword()
{
    if (frame_ == DbAdminFrame::Administration)
        show(DbAdminFrame::ChangePassword);
}

void LocalDbAdmin::cancelChangePassword()
{
    if (frame_ == DbAdminFrame::ChangePassword)
        show(DbAdminFrame::Administration);
}

// Expects trimmed texts, as login() trims what it checks. The two texts are compared before the
// held password is checked, so a typing mistake leaves the panel on this frame.
bool LocalDbAdmin::changePassword(QStringView newPassword, QStringView confirmation)
{
    if (frame_ != DbAdminFrame::ChangePassword)
        return false;
    if (newPassword != confirmation) {
        screen_.dbAdminMessage(kNotIdentical, MsgIcon::Critical, kAdministration);
        return false;
    }
    // An administrator password is never empty.
    if (newPassword.isEmpty()) {
        screen_.dbAdminMessage(kEmptyRefused, MsgIcon::Critical, kAdministration);
        return false;
    }
    if (!connect())
        return false;
    const QString error = core::SetLocalAdminPassword(hashFile_, newPassword);
    if (!error.isEmpty()) {
        screen_.dbAdminMessage(error, MsgIcon::Critical, kAdministration);
        return false;
    }
    // The held password must follow the file, or the next connect() would refuse it and send the
    // panel back to its login.
    dbAdminPassword_.assign(newPassword);
    screen_.dbAdminMessage(kReset, MsgIcon::Information, kAdministration);
    show(DbAdminFrame::Administration);
    return true;
}

QString LocalDbAdmin::restoreNotice(const QString& dataFile, const QString& backupFile)
{
    // Both paths go through one arg() call, so a "%2" inside the backup path is not replaced in
    // turn. The "-wal" and "-shm" files belong to the old data file; SQLite could apply a leftover
    // log to the restored one.
    return QStringLiteral("A database cannot be restored while it is in use. To restore the "
                          "database, close Quorvane, copy the backup file '%1' over the "
                          "data file '%2' (and delete the files '%2-wal' and '%2-shm' "
                          "beside it, if there are any), then start Quorvane again. ")
        .arg(QDir::toNativeSeparators(backupFile), QDir::toNativeSeparators(dataFile));
}

} // namespace quorvane::admin
