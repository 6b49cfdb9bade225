#pragma once

#include <QVariant>
#include <QVariantMap>

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::purchasing
{

// The entry function "OpenPurchaseOrder" through which other windows reach the purchase-order
// window, only for a user whose procurement right holds purchase orders (the bit of its menu).
// With "Transaction_Number" it shows that order; with "ContactNumber" it starts a new order
// for that supplier from the card's values: "ContactName", "AddressA", "AddressB", "AddressC",
// "State", "Postal_Code", "Country", "Currency", "Langue", "TPSnumber", "TVPnumber",
// "ContactPerson", "Phone", "FAB", "PaymentTerms", "ShippedVia". False when refused.
QVariant OpenPurchaseOrder(core::WindowHost& host, const QVariantMap& arguments);

// Whether the session's user may open the purchase-order window.
bool MayOpenPurchaseOrders();

} // namespace quorvane::purchasing
