#pragma once

#include "core/ui/module_window.h"
#include "time/summary/form_releve_temps_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace quorvane::core
{
class GridFooter;
class RecordsetModel;
} // namespace quorvane::core

namespace quorvane::timesheets
{

// The time-bank statement of one person: the chosen bank's weeks and adjustments with their
// totals and balance, the adjustment row for those the opener lets adjust, the report and the
// opening of a row's week. A thin screen over FormReleveTempsLogic.
class FormReleveTemps : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "FormReleveTemps";
    explicit FormReleveTemps(core::WindowHost& host, QWidget* parent = nullptr);

    FormReleveTempsLogic& logic() { return logic_; }
    core::RecordsetModel& model() { return *model_; }
    core::GridFooter& footer() { return *footer_; }

    // The opener's entry command: the person written into the hidden boxes, whether he may
    // adjust (the window is tall then), and the statement read.
    void open(const QString& contactNumber, const QString& fullName, bool mayAdjust);
    void CmdRefresh_Click();
    void ShowTimeSummary();
    const QString& lastReportPath() const { return lastReport_; }

    QLabel* lblShow;
    QRadioButton* OptionVacances;
    QRadioButton* OptionMaladie;
    QRadioButton* OptionFormation;
    QRadioButton* OptionOverTime;
    QPushButton* cmdReport;
    QTableView* gridTemps;
    QLabel* lblDateAdjust;
    QLineEdit* txtDateAdjust;
    QLabel* lblAdjust;
    QLineEdit* txtAdjust;
    QPushButton* CmdSaveAdjust;
    QPushButton* cmdRefresh;
    QLineEdit* txtContactNumber;
    QLineEdit* txtFullName;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;

private:
    void build();
    void connectControls();
    void Option_Click(TimeBank bank);
    void GridTempsReset();
    void gridTemps_RowClick(int row);
    void txtDateAdjust_LostFocus();
    void txtAdjust_LostFocus();
    void CmdSaveAdjust_Click();
    void cmdReport_Click();
    void showAdjustRow();

    FormReleveTempsLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    core::GridFooter* footer_ = nullptr;
    bool explicitRight_ = false;
    QString lastReport_;
};

} // namespace quorvane::timesheets
