#pragma once

#include <QDate>
#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

class EmployeStore;

// FormChangePassword's rules: the current password is proved first, then the new one is typed
// twice. Messages go through the shared message box.
class PasswordChangeLogic
{
public:
    PasswordChangeLogic(core::SessionState& session, EmployeStore& store)
        : session_(session), store_(store)
    {
    }

    // CmdValidate: true when the typed password is the stored one (the second frame may show).
    bool validate(const QString& current, const QDate& today);
    bool validated() const { return validated_; }
    // cmdSaveNewPassword: true when the new password was stored (the window then closes).
    bool saveNewPassword(const QString& typed, const QString& copy);

private:
    core::SessionState& session_;
    EmployeStore& store_;
    bool validated_ = false;
};

} // namespace quorvane::admin
