#pragma once

#include "activities/time_tab/time_filter.h"
#include "activities/time_tab/time_store.h"
#include "activities/time_tab/time_totals.h"
#include "shared_windows/list_layouts/list_layout_target.h"

#include <QColor>
#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace quorvane::core
{
class RecordsetModel;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::activities
{

class ActivityForm;
class TimeGridHeader;

// The activity window's time tab: the time entries of an activity, a type, a client's or the
// keywords' activities or one invoice, with their footers, the billing view and its marks, the
// saved layouts of the billing view's columns, and the report.
class TimeTab : public QWidget, public shared_windows::ListLayoutTarget
{
    Q_OBJECT
public:
    TimeTab(ActivityForm& form, core::WindowHost& host, QWidget* parent = nullptr);
    ~TimeTab() override;

    // The window's load: start checks and widths, the grid's tooltip, the person choice empty.
    void Form_Load();
    void Form_Language();
    // The rows listed now, in the grid's order.
    core::RecordsetModel& model() { return *model_; }
    const TimeListFooters& footers() const { return footers_; }
    // The footer text shown under a column.
    QString footerText(int column) const;
    // The caption and colour of a column's header now.
    QString headerCaption(int column) const;
    QColor headerColour(int column) const;
    bool listed() const { return listed_; }
    bool deleteAllowed() const;
    // The report's title lines for the filters as they stand.
    QString reportTitle() const;
    QString reportPeriod() const;
    QString lastReportPath() const { return lastReportPath_; }

    QLabel* lblBy;
    QComboBox* ComboTimeWorkedBy;
    QLabel* lblFrom;
    QLineEdit* txtDateFrom;
    QLabel* lblTo;
    QLineEdit* txtDateTo;
    QRadioButton* OptionThisActivity;
    QRadioButton* OptionActivityType;
    QRadioButton* OptionToutesActivites;
    QRadioButton* OptionFacture;
    QLineEdit* txtFindNofacture;
    QCheckBox* CheckMontrerCedule;
    QCheckBox* CheckUnbilledTimeOnly;
    QLabel* lblDetectChange;
    QPushButton* CmdRefreshTime;
    QPushButton* CmdPrintTimeSpent;
    QCheckBox* CheckAccountingView;
    QCheckBox* CheckFacture;
    QLineEdit* txtNofacture;
    QCheckBox* CheckReference;
    QLineEdit* txtNoReference;
    QCheckBox* CheckSelectLines;
    QPushButton* CmdBillTime;
    QCheckBox* CheckSelectColumns;
    QPushButton* cmdDeleteActivity;
    QTableView* gridTemps;
    QTableView* gridTempsFooter;

    // ListLayoutTarget: the billing view's column list and the reset its layout window presses.
    QStringList columnNames() const override;
    bool columnChecked(int column) const override;
    void setColumnChecked(int column, bool checked) override;
    std::optional<shared_windows::GridColumnLayout> columnLayout(int column) const override;
    QStringList sortWhitelist() const override;
    QString defaultSort() const override;
    void ResetGridLayout(const QList<bool>& checked) override;

    // How many times the grid was laid out (a layout applied lays it out once).
    int layoutCount() const { return layoutCount_; }

public slots:
    void RefreshTime();
    void DetectChange();
    void GridTempsReset();
    void gridTemps_HeaderSort(int column);
    void gridTemps_RowClick(int row, int column);
    void CheckAccountingView_Click();
    void CheckSelectLines_Click();
    void CheckSelectColumns_Click();
    void CheckUnbilledTimeOnly_Click();
    void CmdRefreshTime_Click();
    void CmdBillTime_Click();
    void CmdPrintTimeSpent_Click();
    void txtFindNofacture_Change();
    void dateBox_LostFocus(QLineEdit* box);
    void lblDate_Click(QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    TimeFilter filter() const;
    void showFooters();
    void syncFooterColumns();
    QList<qint64> chosenRecordIds() const;
    void setBillingControlsVisible(bool visible);
    void setListingState(bool current);

    ActivityForm& form_;
    core::WindowHost& host_;
    TimeStore store_;
    core::RecordsetModel* model_;
    TimeGridHeader* header_;
    QStandardItemModel* footerModel_;
    // ComboTimeWorkedByNumber: the contact number of each person choice.
    QStringList personNumbers_;
    // The values the last listing was made with.
    QString personTag_, fromTag_, toTag_;
    TimeListFooters footers_;
    QString overtimeFooter_;
    // ListColumns: the billing view's shown columns.
    QList<bool> listColumns_;
    bool listed_ = false;
    bool scheduleListed_ = false;
    bool rowClicked_ = false;
    bool filling_ = false;
    int layoutCount_ = 0;
    QString lastReportPath_;
};

} // namespace quorvane::activities
