#pragma once

#include "time/export/export_period.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// What FormExportPay decides: the period shown, its default at the first activation, and the
// dispatch of the Export button.
class FormExportPayLogic
{
public:
    enum Format { DesktopDatabase = 0, Payroll = 1 };

    explicit FormExportPayLogic(core::SessionState& session) : session_(session) {}

    // At the first activation only, the default period of today; true when it was set.
    bool activate(const QDate& today);
    void setStart(const QDate& day) { period_.start = day; }
    void setEnd(const QDate& day) { period_.end = day; }
    const ExportPeriod& period() const { return period_; }

    // Runs the writers of the format in their order, then finishes as finishExport says;
    // between runs now and then while lines are composed. Returns the files not written.
    QStringList runExport(int format, const std::function<void()>& between = {});
    // The writers alone, in their order; the files not written.
    QStringList runWriters(int format, const std::function<void()>& between = {});
    // After the writers: one message naming each file not written (and where the payroll
    // lines went instead), then, for the desktop-database format, the offer to open it.
    void finishExport(int format, const QStringList& failed);

private:
    core::SessionState& session_;
    ExportPeriod period_;
    bool periodSet_ = false;
    QString payrollFallback_;
};

} // namespace quorvane::timesheets
