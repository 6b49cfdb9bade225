#pragma once

#include "core/data/recordset.h"
#include "purchasing/inventory_store.h"
#include "purchasing/item_decimal.h"
#include "purchasing/item_rows.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// ---- Search ----

struct ItemSearch {
    QString number;      // as typed in TxtFindPartNumber
    QString description; // as typed in TxtFindPartName
    QString supplier;    // as it stands in ComboSupplierName
    bool includeInactive = false;
};

// Marks every row of the table as matching or not and gives the matching rows in table order.
std::vector<int> SearchItems(ItemRows& table, int count, const ItemSearch& search);
// The supplier list: an empty entry, then each supplier name in the order of first use.
QStringList SupplierNames(const ItemRows& table, int count);

// ---- The card ----

enum class BoxKind { Text, Price, Number, Supplier };

// A text box of the card: the element of the item row it shows, the Inventory column it feeds
// and how its text is read.
struct CardBox {
    QString name;
    int element;
    BoxKind kind;
};
// Every text box of the card, in the order the save writes their columns.
const std::vector<CardBox>& CardBoxes();
// The seven stock boxes, in the order the stock row lists them.
const QStringList& StockBoxes();

// The category words, the same in both languages.
const QStringList& CategoryWords();

// What the card holds when it is saved.
struct Card {
    QHash<QString, QString> text; // box name -> text
    QSet<QString> red;            // the changed boxes
    QString category;             // ComboItemCategory
    QString supplierNumber;       // the tag of cmdRefreshClientName
    bool discontinued = false, autoCompute = false, noTPS = false, noTVP = false;
    // The quantities carried over from the stock row loaded into the card.
    QString onHandQty, onOrderQty, backOrderQty;
};

// The texts the card shows for an item row (each box by name) and its check boxes.
Card CardFromRow(const ItemRows& table, int row);

// ---- Stock ----

// One stock row with its values decoded.
struct StockRow {
    core::FieldValue id;
    core::FieldValue stamp;
    QString by, location, bin;
    ItemDecimal onHand, adjustment, reserved, onOrder, backOrder, reorderPoint, reorderQty;
    QString remark;
};

// The stock rows held for the item on the card: the rows read (by stamp, then in the order they
// were saved), then those the saves appended. They stay as read; a row is decoded only when it
// is shown, and places are compared on the stored bytes.
class HeldStock
{
public:
    HeldStock();
    // The store's read of the item's stock rows.
    explicit HeldStock(core::Recordset read);

    int count() const { return rows_.rowCount(); }
    // The rows read come first; those the saves appended follow them, last saved last.
    int readCount() const { return read_; }
    void append(const StockRow& row);
    StockRow row(int i) const;
    // A row's texts as stored, null as the empty text.
    std::string_view stamp(int i) const { return bytes(i, stamp_); }
    std::string_view location(int i) const { return bytes(i, location_); }
    std::string_view bin(int i) const { return bytes(i, bin_); }

private:
    std::string_view bytes(int row, int column) const;

    core::Recordset rows_;
    int read_ = 0;
    int id_ = -1, stamp_ = -1, by_ = -1, location_ = -1, bin_ = -1, onHand_ = -1, adjustment_ = -1,
        reserved_ = -1, onOrder_ = -1, backOrder_ = -1, reorderPoint_ = -1, reorderQty_ = -1,
        remark_ = -1;
};

// The current row of each place (the last one held of its location and bin, compared exactly),
// in the order met walking back from the last row held: the rows the saves appended, last saved
// first, then the rows read, by stamp, location and bin, descending.
std::vector<int> InventoryView(const HeldStock& rows);
// Every row of one place, newest first.
std::vector<int> HistoryView(const HeldStock& rows, const QString& location, const QString& bin);
// The grid's rows: the 14 values of each chosen row (the date as "yyyy-mm-dd" for history).
core::Recordset StockGridRows(const HeldStock& rows, const std::vector<int>& chosen, bool history);

// ---- Lines ----

// The invoice lines with their unit price: the line's amount over its quantity, blank for a
// quantity of 0.
core::Recordset SalesRowsWithUnitPrice(const core::Recordset& lines);

// ---- Bills of materials ----

// The item number inside a node's text: between the first "[" and the next "]", trimmed; the
// whole text without "["; the rest after a "[" that is never closed.
QString NodeItemNumber(const QString& nodeText);
// The text between the first "[" and the next "]" of a clicked node, untrimmed; nullopt when
// either is missing.
std::optional<QString> ClickedNodeNumber(const QString& nodeText);
struct ComponentNode {
    QString text;
    QColor colour;
    bool canOpen = false;
};
ComponentNode ComponentNodeFor(const core::FieldValue& quantity, const QString& category,
                               const QString& itemNumber, const core::FieldValue& description);
struct PlaceholderNode {
    QString text;
    QString carries;
    QColor colour;
};
const std::vector<PlaceholderNode>& PlaceholderNodes();

// ---- Rights ----

struct InventoryRights {
    bool changeItems = false;
    bool addItems = false;
    bool purchaseOrders = false;
};
InventoryRights RightsOf(const QString& permissions);

// ---- Saving ----

enum class SaveResult {
    ReadOnlyUser, // the read-only user's notice, nothing written
    NotAllowed,   // an existing item without the right to change items
    Written,
    NumberTaken, // a card cleared for a number the database holds: refused, card kept
    Failed,      // the write failed: nothing changed, card kept
    NotHeld,     // a changed price, weight or quantity that is not a number it holds: card kept
    Unknown,     // sent, its outcome unknown (the person was told): card kept, the save pending
};
// The typed numbers of the card that its save writes; the first that is not a number the item
// holds (ItemDecimal::typed), or nullopt when all are.
std::optional<QString> UnheldCardNumber(const Card& card);

// The save of the card: looks the number up, builds the item row and the stock row, writes them
// in one batch and only then brings ItemTable up to date.
class InventorySaver
{
public:
    explicit InventorySaver(core::SessionState& session) : session_(session) {}

    // cardIsNew: the card was cleared for a number that ItemTable did not hold. Through the
    // card's pending save, which keeps a sending whose answer was lost (Unknown).
    SaveResult save(const QString& itemNumber, const Card& card, bool cardIsNew);
    SaveResult save(const QString& itemNumber, const Card& card, bool cardIsNew,
                    core::PendingSave& pending);

    // The row of ItemTable the save wrote (or the stored row it added after NumberTaken).
    int savedRow() const { return savedRow_; }
    bool addedItem() const { return added_; }
    // The item number as the last save stored it: trimmed and cut to its column.
    const QString& savedNumber() const { return savedNumber_; }
    // The stock row appended, when one was.
    const std::optional<StockRow>& appendedStock() const { return stock_; }
    // The item row and stock row the save builds (for the tests of what is written).
    ItemSave build(const QString& number, const Card& card, bool newItem, qint64 id,
                   const QString& stamp) const;
    ItemRow tableRow(const QString& number, const Card& card, const QString& stamp,
                     const ItemRow& before) const;

private:
    int addStoredRow(const core::Recordset& rs);

    core::SessionState& session_;
    int savedRow_ = 0;
    bool added_ = false;
    QString savedNumber_;
    std::optional<StockRow> stock_;
};

} // namespace quorvane::purchasing
