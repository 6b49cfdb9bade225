#pragma once

#include "core/ui/module_window.h"
#include "time/export/form_export_pay_logic.h"

#include <array>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvane::timesheets
{

// The time export window: a period picked on two calendars, a format, and one button.
class FormExportPay : public core::ModuleWindow
{
    Q_OBJECT
public:
    static constexpr char kWindowName[] = "FormExportPay";
    // The label of every data call of the export.
    static constexpr char kCallLabel[] = "ExportPay";

    explicit FormExportPay(core::WindowHost& host, QWidget* parent = nullptr);

    QCalendarWidget* CalendarStart;
    QCalendarWidget* CalendarEnd;
    QLineEdit* txtStartDate;
    QLineEdit* txtEndDate;
    QComboBox* ComboExportFormat;
    QPushButton* cmdExportPay;
    // Labels 0, 5, 7, 9 and 10 of the design.
    std::array<QLabel*, 11> lblcal{};

    FormExportPayLogic& logic() { return logic_; }

public slots:
    void cmdExportPay_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Language() override;

private:
    void showPeriod();

    FormExportPayLogic logic_;
};

} // namespace quorvane::timesheets
