#pragma once

#include "purchasing/item_rows.h"

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// The inventory items held in memory for the session, which the inventory, invoice and order
// windows share. ItemCount is -1 until the first load after a login, then the rows loaded.
struct PurchasingSession {
    ItemRows ItemTable;
    int ItemCount = -1;
};

PurchasingSession& Purchasing(core::SessionState& session);

// Replaces ItemTable and ItemCount with the team's items, read in one request with their
// suppliers' names; false, leaving both as they were, when the read failed.
bool LoadItemTable(core::SessionState& session);

// The row of ItemTable holding that item number exactly, as the invoice and order windows look
// their typed numbers up; 0 when there is none or the table is not loaded.
int FindItem(core::SessionState& session, const QString& itemNumber);

} // namespace quorvane::purchasing
