#pragma once

#include "accounting/lines/detail_lines.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <optional>

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::accounting
{

// An inventory item as an invoice line takes it. Index 0 of the accounts and prices is the
// regular price's; 1 to 5 are the price groups'.
struct SaleItem {
    QString number;
    QString description;
    std::array<QString, 6> accounts;
    std::array<QString, 6> groups; // 0 not used
    std::array<QString, 6> prices; // exact decimal texts; empty when not set
    static SaleItem fromMap(const QVariantMap& map);
};

// The inventory side's items, through the entry functions it adds: ItemCount (-1 until the
// items were loaded since the login, or when no inventory side is there) and the item whose
// number equals the given text exactly.
int SaleItemCount(core::WindowHost& host);
std::optional<SaleItem> FindSaleItem(core::WindowHost& host, const QString& number);

// The price and sales account for a customer: the regular ones, replaced by each price group
// whose name is not empty and occurs anywhere in the customer's Groupe (case counts), so that
// the highest matching group wins.
struct ItemPricing {
    LineDecimal price;
    bool priceSet = false;
    QString account;
};
ItemPricing PriceForCustomer(const SaleItem& item, const QString& customerGroupe);

// "#0.0000" in the regional decimal mark.
QString PriceText(LineDecimal price, QChar decimalMark);

} // namespace quorvane::accounting
