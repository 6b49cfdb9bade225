#pragma once

#include "admin/delegation/form_set_role_logic.h"
#include "admin/employe_store.h"
#include "core/ui/module_window.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::admin
{

// Acting in the role of a user who delegated his time-sheet approval to the signed-in user.
class FormSetRole : public core::ModuleWindow, private RoleScreen
{
    Q_OBJECT
public:
    explicit FormSetRole(core::WindowHost& host, QWidget* parent = nullptr);

    QComboBox* ComboDelege;
    QComboBox* ComboDelegeID;
    QComboBox* ComboStartDate;
    QComboBox* ComboEndDate;
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QLabel* lblLogoff;
    std::array<QLabel*, 3> lblAdmin;
    QPushButton* cmdSetRole;
    QPushButton* CmdCancel;
    QPushButton* CmdRefresh;

    // The windows the take-over closes, in this order.
    static const QStringList& CloseOrder();

public slots:
    void CmdRefresh_Click();
    void ComboDelege_Click();
    void cmdSetRole_Click();
    void CmdCancel_Click();

protected:
    void Form_Load() override;
    void Form_Language() override;

private:
    bool scheduleChartOpen() override;
    void closeModuleWindows() override;
    void showRoleMenus() override;
    bool openTimeSheets() override;
    void markCaption(const QString& mark) override;
    void closeSelf() override;

    EmployeStore store_;
    FormSetRoleLogic logic_;
};

} // namespace quorvane::admin
