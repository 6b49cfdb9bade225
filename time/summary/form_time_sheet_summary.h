#pragma once

#include "core/ui/module_window.h"
#include "time/summary/form_time_sheet_summary_logic.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace quorvane::core
{
class GridFooter;
class RecordsetModel;
} // namespace quorvane::core

namespace quorvane::shared_windows
{
class RecordsetGridTarget;
}

namespace quorvane::timesheets
{

// The time sheet summary: the sheets the acting user supervises, by list type, with the
// batch approval or authorisation and its refund cheques, layouts, the report and the opening
// of a sheet's week. A thin screen over FormTimeSheetSummaryLogic; the time-sheet window
// drives it through its entry command cmdStart.
class FormTimeSheetSummary : public core::ModuleWindow, public SummaryScreen
{
    Q_OBJECT
public:
    static constexpr const char* kWindowName = "FormTimeSheetSummary";
    explicit FormTimeSheetSummary(core::WindowHost& host, QWidget* parent = nullptr);
    ~FormTimeSheetSummary() override;

    FormTimeSheetSummaryLogic& logic() { return logic_; }
    core::RecordsetModel& model() { return *model_; }
    core::GridFooter& footer() { return *footer_; }

    // SummaryScreen
    void showProgress(const QString& text) override;

    // The entry commands other windows press.
    void cmdStart_Click();
    void cmdGridTimeSheetsReset_Click();
    void ShowTimeSummary();
    // The report's file once written; empty when none was.
    const QString& lastReportPath() const { return lastReport_; }

    QLabel* lblListType;
    QComboBox* ComboListType;
    QLabel* lblWeeks;
    QComboBox* ComboWeeks;
    QLabel* lblStartDate;
    QComboBox* ComboStartDate;
    QCheckBox* CheckSelectColumns;
    QPushButton* cmdReport;
    QTableView* gridTimeSheets;
    QListWidget* ListColumns;
    QCheckBox* CheckSelectionsMultiples;
    QPushButton* cmdApprove;
    QPushButton* cmdStart;
    QPushButton* cmdGridTimeSheetsReset;
    QPlainTextEdit* txtUpdateStatus;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_Unload() override;
    void Form_Language() override;

private:
    void build();
    void connectControls();
    void ComboListType_Click();
    void ComboWeeks_Click();
    void ComboStartDate_Click();
    void CheckSelectColumns_Click();
    void CheckSelectionsMultiples_Click();
    void cmdApprove_Click();
    void cmdReport_Click();
    void gridTimeSheets_RowClick(int row);
    void SetApproveCaption();
    // Shown, widths, order, resizing and movability from the column list and the shared table.
    void gridTimeSheetsReset();
    void showAnswer();
    void writeFooters();
    void listColumnsFromGrid();
    QList<int> selectedRows() const;
    QString reportTitle() const;
    QString reportSubtitle() const;

    FormTimeSheetSummaryLogic logic_;
    core::RecordsetModel* model_ = nullptr;
    core::GridFooter* footer_ = nullptr;
    std::unique_ptr<shared_windows::RecordsetGridTarget> target_;
    // Display rows in the order the user selected them.
    QList<int> selectionOrder_;
    QString lastReport_;
    bool IsLoading = false;
    bool WasActivated = false;
};

} // namespace quorvane::timesheets
