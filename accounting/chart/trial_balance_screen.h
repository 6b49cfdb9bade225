#pragma once

#include "accounting/statements/trial_balance_command.h"
#include "core/ui/busy_pointer.h"

namespace quorvane::accounting
{

class PostesGLForm;

// The statements command's view of the chart-of-accounts window: its list, date boxes and
// branch list, its pointer and the report viewer.
class PostesGLStatementsScreen : public StatementsScreen
{
public:
    explicit PostesGLStatementsScreen(PostesGLForm& form) : form_(form) {}
    ~PostesGLStatementsScreen() override;

    QList<StatementAccount> listedAccounts(bool english) const override;
    QString startText() const override;
    QString endText() const override;
    BranchListState branchList() const override;
    void setBusy(bool busy) override;
    void saveListPosition() override;
    void restoreListPosition() override;
    void showReport(const QString& path, const QString& caption) override;
    void letEventsRun() override;

private:
    PostesGLForm& form_;
    core::BusyPointer busyPointer_;
    int scroll_ = 0;
    QString account_;
};

// The chart-of-accounts window's "États Financiers" command.
void RunFinancialStatements(PostesGLForm& form);

} // namespace quorvane::accounting
