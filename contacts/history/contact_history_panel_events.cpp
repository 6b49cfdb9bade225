// The contact card's history grids: their clicks and headings, and opening the document behind
// a row.
#include "contacts/history/contact_history_panel.h"

#include "contacts/contacts_session.h"
#include "contacts/history/contact_history_texts.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/ui/heading_fit.h"
#include "core/ui/recordset_model.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <new>

namespace quorvane::contacts
{

using core::BilingualText;
using core::ColumnFormat;
using core::ColumnSpec;
using core::Money;
using core::RowReader;

bool ContactHistoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        for (int g = Factures; g <= Lignes; ++g) {
            if (views_[g] && watched == views_[g]->viewport()) {
                // The click arms the open that the change of current cell it causes performs.
                if (g == Lignes && activated_)
                    core::PlaySoundFile(QString::fromLatin1(core::kSoundDefault));
                armed_[g] = true;
            }
        }
    }
    if (type == QEvent::MouseMove && txtTooltip) {
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("TxtTotalInvoiced")))
            showYearlyTotalsNote();
        else if (watched == frames_[Factures] || name.startsWith(QLatin1String("LblYear")))
            txtTooltip->hide();
    }
    return QObject::eventFilter(watched, event);
}

void ContactHistoryPanel::showYearlyTotalsNote()
{
    // Over the labels of the totals row, from the first to the last, its foot on theirs.
    QWidget* frame = frames_[Factures];
    const auto* first = frame->findChild<QWidget*>(QStringLiteral("LblToBeIssued"));
    const auto* last = frame->findChild<QWidget*>(QStringLiteral("LblYearPrevious2"));
    if (first && last) {
        const int height = txtTooltip->height();
        const QRect labels = first->geometry().united(last->geometry());
        txtTooltip->setGeometry(labels.left(), std::max(0, labels.bottom() + 1 - height),
                                labels.width(), height);
    }
    txtTooltip->show();
    txtTooltip->raise();
}

void ContactHistoryPanel::HeaderSort(Grid g)
{
    const core::GridSort& sort = models_[g]->currentSort();
    SortField = sort.firstColumn();
    SortDirection = sort.firstDescending() ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ");
    views_[g]->clearSelection();
    armed_[g] = false;
}

bool ContactHistoryPanel::canOpen(Grid g) const
{
    const core::DecodedRights r =
        core::DecodeRights(s_.UserPermissions, s_.UserActivityCategories, s_.BranchContactType);
    if (!r.accounting)
        return false;
    if (g == Lignes) {
        switch (kind()) {
        case LineKind::Cheques:
            return r.cheques;
        case LineKind::Invoices:
            return r.invoices;
        case LineKind::Orders:
            return true;
        case LineKind::Other:
            return false;
        }
    }
    // The order entry lies in the accounting menu and is never disabled.
    return g == Factures ? r.invoices : g == Cheques ? r.cheques : true;
}

void ContactHistoryPanel::RowOpen(Grid g)
{
    if (!armed_[g])
        return;
    armed_[g] = false;
    QTableView* view = views_[g];
    const int row = view->currentIndex().row();
    if (row < 0 || row >= models_[g]->rowCount())
        return;
    if (g == Lignes && kind() == LineKind::Other) {
        view->setCurrentIndex(models_[g]->index(row, 0));
        return;
    }
    if (!canOpen(g))
        return;
    const RowReader r = models_[g]->row(row);
    const QString number = r.text(QStringLiteral("Transaction_Number"));
    // The line list carries no invoice number: its cheques open whatever their filter.
    QString filter = QStringLiteral("N/A");
    if (g == Cheques || g == Commandes)
        filter = r.text(QStringLiteral("Invoice_Number"));
    openDocument(g, number, filter);
    view->selectRow(row);
    view->setCurrentIndex(models_[g]->index(row, 0));
}

void ContactHistoryPanel::openDocument(Grid g, const QString& number, const QString& invoiceFilter)
{
    QString window = QStringLiteral("FormFactures");
    QString box = QStringLiteral("TxtTransaction_Number");
    const LineKind k = g == Lignes ? kind() : LineKind::Other;
    if (g == Cheques || k == LineKind::Cheques)
        window = QStringLiteral("FormCheques");
    if (g == Commandes || k == LineKind::Orders) {
        window = QStringLiteral("POform");
        box = QStringLiteral("TxtPOnumber");
    }
    if (!core::Windows().has(window) && !host_.FindChildWindow(window)) {
        core::ShowAvailableSoon();
        return;
    }
    if (g != Lignes)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QWidget* w = nullptr;
    try {
        w = host_.ShowChildWindow(window);
    } catch (const std::bad_alloc&) {
        if (g != Lignes)
            QGuiApplication::restoreOverrideCursor();
        core::ShowMessage(s_.MsgOutOfMemory, core::MsgIcon::Critical);
        return;
    }
    auto* numberBox = w ? w->findChild<QLineEdit*>(box) : nullptr;
    auto* show = w ? w->findChild<QAbstractButton*>(QStringLiteral("CmdShowDetails")) : nullptr;
    if (!numberBox || !show) {
        if (g != Lignes)
            QGuiApplication::restoreOverrideCursor();
        // A document window without its entry command yet.
        if (w)
            core::ShowAvailableSoon();
        return;
    }
    if (window == QLatin1String("FormCheques") || window == QLatin1String("POform"))
        s_.moduleState<ContactsSession>().ChequeInvoiceFilter = invoiceFilter;
    QCoreApplication::processEvents();
    numberBox->setText(number);
    if (auto* find = w->findChild<QWidget*>(QStringLiteral("FrameFind")))
        find->hide();
    show->click();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && host_.mdiArea())
        host_.mdiArea()->setActiveSubWindow(sub);
    else
        w->raise();
    if (g != Lignes)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace quorvane::contacts
