/*
 * Connects purchasing to the application's registry: named entries that other modules can call,
 * the table schema, window factories and a session callback. RegisterModule only records these;
 * the lambdas capture nothing and look up the session's purchasing state when they run. The item
 * entries read the item table and count held there, which the session callback resets when a login
 * attempt starts.
 */
#include "purchasing/purchasing_module.h"

#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/session_state.h"
#include "purchasing/inventory/inventory_frm.h"
#include "purchasing/item_decimal.h"
#include "purchasing/orders/po_entry.h"
#include "purchasing/orders/po_form.h"
#include "purchasing/payments/pay_request_frm.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/purchasing_tables.h"
#include "purchasing/receiving/reception_frm.h"

namespace quorvane::purchasing
{

namespace
{

// An item of ItemTable as a sales line takes it: its number, description, the sales accounts
// and selling prices of the regular price and of price groups 1 to 5, and the groups' names.
QVariantMap SaleItem(int row)
{
    // The row is used unchecked, so the caller passes one that FindItem has found.
    const ItemRows& t = Purchasing(core::Session()).ItemTable;
    QVariantMap item{{QStringLiteral("number"), t.text(row, element::kItemNumber)},
                     {QStringLiteral("description"), t.text(row, element::kDescription)}};
    QStringList accounts, groups, prices;
    // Accounts and prices get six entries, groups only five, since the regular price has no group
    // name. Group 2, for example, is at index 2 of accounts and prices but at index 1 of groups.
    for (int k = 0; k <= 5; ++k) {
        accounts << t.text(row, element::kGLaccountSell0 + k);
        const core::FieldValue price = t.value(row, element::kSellingPrice0 + k);
        // A Null price becomes an empty text instead of being skipped, which keeps the later
        // prices at their own index.
        prices << (price.isNull() ? QString() : ItemDecimal::fromStored(price).general());
        if (k > 0)
            groups << t.text(row, element::kClientGroup1 + k - 1);
    }
    item.insert(QStringLiteral("accounts"), accounts);
    item.insert(QStringLiteral("groups"), groups);
    item.insert(QStringLiteral("prices"), prices);
    return item;
}

} // namespace

void RegisterModule(core::ModuleRegistry& registry)
{
    // The invoice's item lines: ItemCount, and the item whose number is the one given exactly.
    registry.entries.add(QStringLiteral("SaleItemCount"),
                         [](core::WindowHost&, const QVariantMap&) {
                             return QVariant(Purchasing(core::Session()).ItemCount);
                         });
    registry.entries.add(QStringLiteral("SaleItem"),
                         [](core::WindowHost&, const QVariantMap& arguments) -> QVariant {
                             const int row =
                                 FindItem(core::Session(),
                                          arguments.value(QStringLiteral("number")).toString());
                             // An item that is not found gives an invalid QVariant, which the
                             // caller can tell from a map with empty texts.
                             return row > 0 ? QVariant(SaleItem(row)) : QVariant();
                         });
    RegisterPurchasingTables(registry.schema);
    registry.windows.add(QString::fromLatin1(InventoryFrm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new InventoryFrm(host); });
    registry.windows.add(QString::fromLatin1(POform::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new POform(host); });
    registry.entries.add(QStringLiteral("OpenPurchaseOrder"), OpenPurchaseOrder);
    registry.windows.add(QString::fromLatin1(ReceptionFrm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new ReceptionFrm(host); });
    registry.windows.add(
        QString::fromLatin1(PayRequestFrm::kWindowName),
        [](core::WindowHost& host) -> QWidget* { return new PayRequestFrm(host); });
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        // Items loaded before this login attempt are dropped as it starts, whether or not it
        // succeeds. Until the count is set again, SaleItemCount answers -1, which differs from the
        // 0 of an empty table.
        if (moment == core::SessionMoment::LoginAttemptStarted) {
            PurchasingSession& p = Purchasing(s);
            p.ItemTable.clear();
            p.ItemCount = -1;
        }
    });
}

} // namespace quorvane::purchasing
