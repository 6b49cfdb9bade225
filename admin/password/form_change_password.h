#pragma once

#include "admin/employe_store.h"
#include "admin/password/password_change_logic.h"
#include "core/ui/module_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::admin
{

// The signed-in user's own password: the current one proved in the first frame, the new one
// typed twice in the second.
class FormChangePassword : public core::ModuleWindow
{
    Q_OBJECT
public:
    explicit FormChangePassword(core::WindowHost& host, QWidget* parent = nullptr);

    QFrame* FrameValidate;
    QFrame* FrameNewPassword;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* TxtCurrentPassword;
    QLineEdit* txtNewPassword;
    QLineEdit* txtNewPasswordCopy;
    QPushButton* CmdValidate;
    QPushButton* cmdSaveNewPassword;

public slots:
    void CmdValidate_Click();
    void cmdSaveNewPassword_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EmployeStore store_;
    PasswordChangeLogic logic_;
};

} // namespace quorvane::admin
