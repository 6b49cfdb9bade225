// The invoice's item lines: item mode, the fill of a line from an inventory item at the
// customer's group price, and Enter in the reference.
#include "accounting/invoices/form_factures_items.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/invoices/form_factures_texts.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "core/ui/entry_functions.h"
#include "core/ui/window_host.h"
#include "core/values/menu_names.h"
#include "core/values/session_state.h"

#include "accounting/invoices/form_factures_helpers.h"
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace quorvane::accounting
{

namespace T = factures_texts;
using namespace factures_helpers;

namespace
{

// A child window in front of the others, through its frame's client area when it has one.
void BringToFront(core::WindowHost& host, QWidget* window)
{
    // Climbs the parents to the enclosing MDI frame. If there is none, the pointer ends as null
    // and just the raise and activate steps below apply.
    QWidget* frame = window;
    while (frame && !qobject_cast<QMdiSubWindow*>(frame))
        frame = frame->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && host.mdiArea())
        host.mdiArea()->setActiveSubWindow(sub);
    window->raise();
    window->activateWindow();
}

} // namespace

// Tolerates incomplete maps: a missing key gives an empty text or list, and value(k) beyond the
// end of a list gives an empty text.
SaleItem SaleItem::fromMap(const QVariantMap& map)
{
    SaleItem item;
    item.number = map.value(QStringLiteral("number")).toString();
    item.description = map.value(QStringLiteral("description")).toString();
    const QStringList accounts = map.value(QStringLiteral("accounts")).toStringList();
    const QStringList groups = map.value(QStringLiteral("groups")).toStringList();
    const QStringList prices = map.value(QStringLiteral("prices")).toStringList();
    // Accounts and prices have the regular entry at 0, but the group names start at group 1. So
    // groups.value(0) goes to groups[1], and slot 0 stays empty.
    for (int k = 0; k <= 5; ++k) {
        item.accounts[size_t(k)] = accounts.value(k);
        item.prices[size_t(k)] = prices.value(k);
        if (k > 0)
            item.groups[size_t(k)] = groups.value(k - 1);
    }
    return item;
}

int SaleItemCount(core::WindowHost& host)
{
    const QVariant n = core::Entries().call(QStringLiteral("SaleItemCount"), host);
    // An invalid answer becomes -1, which keeps it apart from a real count of 0.
    return n.isValid() ? n.toInt() : -1;
}

std::optional<SaleItem> FindSaleItem(core::WindowHost& host, const QString& number)
{
    const QVariant found = core::Entries().call(QStringLiteral("SaleItem"), host,
                                                {{QStringLiteral("number"), number}});
    // An invalid answer means no item; a valid one is read as a map.
    if (!found.isValid())
        return std::nullopt;
    return SaleItem::fromMap(found.toMap());
}

ItemPricing PriceForCustomer(const SaleItem& item, const QString& customerGroupe)
{
    // Stays 0, the regular price, unless a group matches. With groups[1] "Retail", groups[3]
    // "Gold" and a customer Groupe of "Gold Retail", it becomes 1, then 3.
    int chosen = 0;
    for (int k = 1; k <= 5; ++k) {
        const QString& name = item.groups[size_t(k)];
        // The empty test is needed because contains() is true for an empty text, so an unused
        // group would match every customer.
        if (!name.isEmpty() && customerGroupe.contains(name, Qt::CaseSensitive))
            chosen = k;
    }
    ItemPricing p;
    // The chosen group's entry counts even when empty; there is no return to the regular price,
    // and priceSet is then false.
    const QString& price = item.prices[size_t(chosen)];
    p.priceSet = !price.isEmpty();
    p.price = LineDecimal::fromText(price);
    p.account = item.accounts[size_t(chosen)];
    return p;
}

QString PriceText(LineDecimal price, QChar decimalMark)
{
    // Six places held, four shown, halves away from zero.
    const qint64 u = price.units();
    // Negates in unsigned arithmetic, because the lowest qint64 has no positive counterpart and a
    // signed negation would overflow.
    const quint64 mag = u < 0 ? quint64(0) - quint64(u) : quint64(u);
    // Adding 50 before the division rounds the half up in magnitude: 1234550 units, or 1.23455,
    // give 12346, shown as 1.2346.
    const quint64 tenThousandths = (mag + 50) / 100;
    // The sign depends on the rounded value, so -40 units show as 0.0000 without a minus. The
    // remainder is padded to four digits: 10050 gives 1 and 0050.
    return (u < 0 && tenThousandths ? QStringLiteral("-") : QString()) +
           QString::number(tenThousandths / 10000) + decimalMark +
           QStringLiteral("%1").arg(tenThousandths % 10000, 4, 10, QLatin1Char('0'));
}

void FormFactures::CheckItems_Click()
{
    FrameTrxDetail* ed = FrameTrxDetail_;
    const bool on = ed->CheckItems->isChecked();
    const QAction* inventory = host().menuEntry(QString(core::menu::kInventory));
    // A menu entry that cannot be found does not block; one that exists but is hidden does.
    if (on && inventory && !inventory->isVisible()) {
        // Unchecking runs this handler once more, which locks the reference.
        ed->CheckItems->setChecked(false);
        Tell(T::kNoInventoryRight.in(lang()), MsgIcon::Information);
        // Needed because this outer call still has on as true and would open the reference again.
        return;
    }
    ed->setReferenceOpen(on);
    if (on) {
        host().ShowChildWindow(QStringLiteral("InventoryFrm"));
        // Showing the inventory window may cover the invoice, so the invoice is brought back
        // before the focus is set.
        BringToFront(host(), this);
        LetEventsRun();
    }
    ed->TxtReference->setFocus();
}

void FormFactures::cmdRefreshItemData_Click()
{
    FrameTrxDetail* ed = FrameTrxDetail_;
    // The lookup is exact, so upper case lets "ab1" find item "AB1".
    const std::optional<SaleItem> item = FindSaleItem(host(), ed->TxtReference->text().toUpper());
    if (!item)
        return;
    const ItemPricing p = PriceForCustomer(*item, logic_->customer.Groupe);
    // An item without a price leaves the unit price as it was.
    if (p.priceSet)
        ed->txtUnitPrice->setText(PriceText(p.price, QLocale().decimalPoint().front()));
    ed->TxtDescription1->setText(item->description);
    // When the account is not taken, the focus goes to the account search so that the user can
    // choose one.
    if (!ed->takeAccountNumber(p.account))
        ed->txtFindGL->setFocus();
}

void FormFactures::txtReference_Enter()
{
    FrameTrxDetail* ed = FrameTrxDetail_;
    const QString reference = ed->TxtReference->text();
    // Spaces count as blank, and Enter then acts like Tab.
    if (reference.trimmed().isEmpty()) {
        focusNextChild();
        return;
    }
    if (FindSaleItem(host(), reference)) {
        ed->cmdRefreshItemData->click();
        return;
    }
    // Selected so that the next typing replaces the unknown reference.
    ed->TxtReference->selectAll();
    QWidget* inventory = host().ShowChildWindow(QStringLiteral("InventoryFrm"));
    LetEventsRun();
    // Without an inventory window the search is skipped, but the message still appears. The text
    // is set before the click because the search is meant to use it.
    if (inventory) {
        if (auto* find = inventory->findChild<QLineEdit*>(QStringLiteral("TxtFindPartNumber")))
            find->setText(reference);
        if (auto* search = inventory->findChild<QPushButton*>(QStringLiteral("CmdChercher")))
            search->click();
        BringToFront(host(), inventory);
    }
    // Lets waiting events of the inventory window run before the message box holds up the user.
    LetEventsRun();
    Tell(T::kItemNotFound.in(lang()), MsgIcon::Critical);
}

} // namespace quorvane::accounting
