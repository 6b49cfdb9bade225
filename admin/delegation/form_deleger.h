/*
 * Declares the window in which the three delegation slots are edited. Index k in ComboDelege,
 * txtStartDate and txtEndDate stands for one slot, matching entry k of the arrays that
 * FormDelegerLogic loads and saves. The window holds the widgets, while logic_ holds the rules and
 * store_ reaches the database.
 */
#pragma once

#include "admin/delegation/form_deleger_logic.h"
#include "admin/employe_store.h"
#include "core/ui/module_window.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::admin
{

// The delegation of the signed-in user's time-sheet approval role to up to three users, each
// for a range of days.
class FormDeleger : public core::ModuleWindow
{
    Q_OBJECT
public:
    explicit FormDeleger(core::WindowHost& host, QWidget* parent = nullptr);

    std::array<QComboBox*, 3> ComboDelege;
    QComboBox* ComboDelegeID;
    std::array<QLineEdit*, 3> txtStartDate;
    std::array<QLineEdit*, 3> txtEndDate;
    QLabel* lblLogoff;
    std::array<QLabel*, 3> lblAdmin;
    QPushButton* cmdSave;
    QPushButton* CmdCancel;
    QPushButton* CmdRefresh;

public slots:
    void CmdRefresh_Click();
    void cmdSave_Click();
    void CmdCancel_Click();
    void ComboDelege_Click(int slot);

protected:
    void Form_Load() override;
    void Form_Language() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dateLeft(QLineEdit* box);
    void setTag(QWidget* w, const QString& tag);
    void markBlack();
    void markDate(QLineEdit* box);

    // Declared before logic_ so that it is built first and destroyed last; FormDelegerLogic keeps
    // only a reference to its store.
    EmployeStore store_;
    FormDelegerLogic logic_;
    bool checkingDate_ = false;
};

} // namespace quorvane::admin
