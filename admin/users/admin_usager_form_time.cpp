// The user window's time management tab: activity categories and the viewers of time sheets,
// with their rights.
#include "admin/users/admin_usager_form.h"

#include "admin/admin_usager_form_texts.h"
#include "admin/users/time_sheet_rights.h"
#include "admin/users/user_id_rules.h"
#include "core/data/contact_type_table.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/ui/command_guard.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane::admin
{

using namespace core;
using T = AdminText;

// ---- Time management: activity categories and time-sheet viewers ----

namespace
{
AdminText rightLabel(ViewerRight right, bool filled)
{
    switch (right) {
    case ViewerRight::View:
        return T::RightView;
    case ViewerRight::Approve:
        return T::RightApprove;
    case ViewerRight::Authorize:
        return filled ? T::RightAuthorizeFilled : T::RightAuthorizeClicked;
    case ViewerRight::None:
        break;
    }
    return T::RightNone;
}
} // namespace

void AdminUsagerForm::fillViewers(const std::function<int(int)>& rightOf, bool filled)
{
    const QStringList& names = logic_->listApproverNames();
    const bool wasLoading = loadingUser_;
    loadingUser_ = true;
    ListViewTime->clear();
    txtAuthorizeTip->hide();
    for (int i = 0; i < names.size(); ++i) {
        const auto right = ViewerRight(rightOf(i));
        auto* item = new QListWidgetItem(AdminUsagerText(rightLabel(right, filled)) + names[i]);
        item->setData(Qt::UserRole, int(right));
        ListViewTime->addItem(item);
        txtAuthorizeTip->setVisible(right == ViewerRight::Authorize);
    }
    if (ListViewTime->count() > 0)
        ListViewTime->setCurrentRow(0);
    loadingUser_ = wasLoading;
}

void AdminUsagerForm::ShowDroits()
{
    SessionState& s = Session();
    CmdSaveRights->setVisible(true);
    FrameActivityCategories->setVisible(true);
    // The hourglass while the categories are read, until the lists are filled.
    const bool reading = ListActivityCategories->count() == 0;
    if (reading) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ServerCallRetry call(s, QStringLiteral("ShowDroits"));
        const auto rs = call.ReturnRs(SqlStatement(
            QStringLiteral("SELECT DISTINCT GroupType FROM Groups WHERE NoOrganisme = ? AND "
                           "IsGrouping = 0 ORDER BY GroupType ASC"),
            {s.CurrentTeam}));
        if (rs) {
            for (int row = 0; row < rs->rowCount(); ++row) {
                const QString type = RowReader(*rs, row).trimmed(QStringLiteral("GroupType"));
                if (type.isEmpty())
                    continue;
                auto* item = new QListWidgetItem(type);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
                const QSignalBlocker block(ListActivityCategories);
                ListActivityCategories->addItem(item);
            }
        }
    }
    loadingUser_ = true;
    for (int i = 0; i < ListActivityCategories->count(); ++i) {
        QListWidgetItem* item = ListActivityCategories->item(i);
        item->setCheckState(CategoryAllowed(editedCategories_, item->text()) ? Qt::Checked
                                                                             : Qt::Unchecked);
    }
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
    const QStringList& ids = logic_->listApproverUserIDs();
    fillViewers([&](int i) { return int(ViewerRightOf(editedViewers_, ids[i])); }, true);
    loadingUser_ = false;
    if (reading)
        QApplication::restoreOverrideCursor();
}

void AdminUsagerForm::EncodeRights()
{
    QList<CategoryRow> categories;
    for (int i = 0; i < ListActivityCategories->count(); ++i) {
        const QListWidgetItem* item = ListActivityCategories->item(i);
        categories.append({item->text(), item->checkState() == Qt::Checked});
    }
    editedCategories_ = EncodeActivityCategories(categories);
    QList<ViewerRight> rights;
    for (int i = 0; i < ListViewTime->count(); ++i)
        rights.append(ViewerRight(ListViewTime->item(i)->data(Qt::UserRole).toInt()));
    editedViewers_ = EncodeTimeSheetViewers(rights, logic_->listApproverUserIDs());
}

void AdminUsagerForm::showReminder()
{
    txtRightsToolTip->setVisible(logic_->listsChanged(editedCategories_, editedViewers_));
}

void AdminUsagerForm::ListActivityCategories_Click()
{
    if (loadingUser_)
        return;
    EncodeRights();
    showReminder();
}

void AdminUsagerForm::ListViewTime_Click(int row)
{
    if (loadingUser_ || row < 0 || row >= ListViewTime->count())
        return;
    QListWidgetItem* item = ListViewTime->item(row);
    // None, view, approve, authorise, none.
    const auto right = ViewerRight((item->data(Qt::UserRole).toInt() + 1) % 4);
    item->setData(Qt::UserRole, int(right));
    item->setText(AdminUsagerText(rightLabel(right, false)) +
                  logic_->listApproverNames().value(row));
    txtAuthorizeTip->setVisible(right == ViewerRight::Authorize);
    EncodeRights();
    showReminder();
}

void AdminUsagerForm::cmdSelectAll_Click()
{
    for (int i = 0; i < ListActivityCategories->count(); ++i)
        ListActivityCategories->item(i)->setCheckState(Qt::Checked);
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
}

void AdminUsagerForm::cmdSelectNone_Click()
{
    for (int i = 0; i < ListActivityCategories->count(); ++i)
        ListActivityCategories->item(i)->setCheckState(Qt::Unchecked);
    if (ListActivityCategories->count() > 0)
        ListActivityCategories->setCurrentRow(0);
}

void AdminUsagerForm::cmdAllApprove_Click()
{
    fillViewers([](int) { return int(ViewerRight::Approve); }, false);
}

void AdminUsagerForm::cmdViewNone_Click()
{
    fillViewers([](int) { return int(ViewerRight::None); }, false);
}

void AdminUsagerForm::CmdSaveRights_Click()
{
    const auto normalPointer = qScopeGuard([this] { setBusy(false); });
    EncodeRights();
    TimeRightsEdit e;
    e.billsTime = CheckBillsTime->isChecked();
    e.billsTimeChanged = CheckBillsTime->property("changed").toBool();
    e.canViewBranches = CheckCanViewBranches->isChecked();
    e.payment = OptionPayWhenAuthorized->isChecked() ? ExpensePayment::WhenAuthorized
                : OptionPayWhenApproved->isChecked() ? ExpensePayment::WhenApproved
                                                     : ExpensePayment::Otherwise;
    e.branchIndex = ComboSuccursale->currentIndex();
    e.categories = editedCategories_;
    e.viewers = editedViewers_;
    if (logic_->saveTimeRights(NormalizedUserID(TxtUserID->text()), e) != SaveOutcome::Saved)
        return;
    saved_[CheckBillsTime] = QString::number(e.billsTime);
    markChanged(CheckBillsTime, false);
    txtRightsToolTip->hide();
}

void AdminUsagerForm::cmdShowReleves_Click()
{
    const QString window = QStringLiteral("FormReleveTemps");
    if (!Windows().has(window)) {
        ShowAvailableSoon();
        return;
    }
    QWidget* w = host().ShowChildWindow(window);
    if (!w)
        return;
    const QString userID = NormalizedUserID(TxtUserID->text());
    const QString name =
        (txtFirstName->text().trimmed() + QLatin1Char(' ') + TxtContactName->text().trimmed())
            .trimmed();
    if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtContactNumber")))
        number->setText(Session().CurrentTeam + QStringLiteral(" QuorMember ") + userID);
    if (auto* full = w->findChild<QLineEdit*>(QStringLiteral("txtFullName")))
        full->setText(name);
    w->setWindowTitle(AdminUsagerText(T::TimeSummaryFor) + name);
    if (auto* refresh = w->findChild<QPushButton*>(QStringLiteral("cmdRefresh")))
        refresh->click();
    host().ShowChildWindow(window);
}

} // namespace quorvane::admin
