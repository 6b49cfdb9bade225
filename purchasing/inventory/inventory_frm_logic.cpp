/*
 * Decides what the inventory window shows and writes, apart from its widgets: item search, card,
 * stock views, tree texts, rights and saving. The list in CardBoxes ties a box name to a table
 * element and a kind, and loading a card, building a save and updating the item table all walk it.
 * Stock is a growing history: HeldStock holds the rows, InventoryView picks the latest row of each
 * place and HistoryView the rows of one place. InventorySaver::save looks the number up, checks
 * the rights, writes, and only then brings the session's item table into line.
 */
#include "purchasing/inventory/inventory_frm_logic.h"

#include "core/data/pending_save.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "purchasing/purchasing_session.h"

#include "core/data/utf8_text.h"

#include <QPair>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace quorvane::purchasing
{

using core::FieldValue;
using core::Recordset;

namespace
{

QString box(const char* name, int index = -1)
{
    // Negative stands for no index because 0 is a real one: index 0 gives txtGLaccountSell0.
    return index < 0 ? QString::fromLatin1(name)
                     : QString::fromLatin1(name) + QString::number(index);
}

bool flagOf(const FieldValue& v)
{
    // Null and empty count as not set, so a flag never filled in reads the same as 0.
    return !v.isNull() && !v.isEmpty() && v.integer() != 0;
}

// The value as the column stores it: a text trimmed and cut to its width.
FieldValue fitted(const QString& column, const FieldValue& v)
{
    // The width comes from the declared Inventory table. A column without a declaration passes its
    // value through unchanged.
    const core::TableDecl* t = core::Schema::instance().table(QStringLiteral("Inventory"));
    const core::ColumnDecl* c = t ? t->column(column) : nullptr;
    return c ? c->fit(v) : v;
}

} // namespace

// ---- Search ----

std::vector<int> SearchItems(ItemRows& table, int count, const ItemSearch& search)
{
    // Trimmed and upper-cased once, to be compared with the upper-case texts the table gives. An
    // empty number, description or supplier sets no condition.
    const QString number = core::TrimBlanks(search.number).toUpper();
    const QString description = core::TrimBlanks(search.description).toUpper();
    std::vector<int> rows;
    // Table rows count from 1, which leaves 0 free to mean no row in addStoredRow and savedRow_.
    for (int r = 1; r <= count; ++r) {
        bool match = !flagOf(table.value(r, element::kDeleted));
        if (match && !search.includeInactive && flagOf(table.value(r, element::kInactive)))
            match = false;
        if (match && !number.isEmpty() && !table.upperNumber(r).contains(number))
            match = false;
        // A null description doesn't rule a row out: such an item stays in the result whatever
        // description is searched.
        if (match && !description.isEmpty() && !table.value(r, element::kDescription).isNull() &&
            !table.upperDescription(r).contains(description))
            match = false;
        // The supplier must equal the row's name exactly, letter case included. SupplierNames
        // offers the names in that same form.
        if (match && !search.supplier.isEmpty() &&
            search.supplier != table.text(r, element::kSupplierName))
            match = false;
        // Written for the rows that fail too, so no mark of an earlier search remains within the
        // count.
        table.setMatched(r, match);
        if (match)
            rows.push_back(r);
    }
    return rows;
}

QStringList SupplierNames(const ItemRows& table, int count)
{
    // The list opens with the empty name, which SearchItems takes as no supplier condition. Having
    // it in seen from the start keeps rows without a supplier from adding it again. The other
    // names follow in the order the table first shows them.
    QStringList names{QString()};
    QSet<QString> seen{QString()};
    for (int r = 1; r <= count; ++r) {
        const QString name = table.text(r, element::kSupplierName);
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
    return names;
}

// ---- The card ----

const std::vector<CardBox>& CardBoxes()
{
    // Built at the first call and shared afterwards, so the references handed out stay valid for
    // the whole run.
    static const std::vector<CardBox> boxes = [] {
        std::vector<CardBox> b{
            {box("txtSupplierName"), element::kSupplierName, BoxKind::Supplier},
            {box("TxtSupplierItemNumber"), element::kSupplierItemNumber, BoxKind::Text},
            {box("TxtReplacedBy"), element::kReplacedBy, BoxKind::Text},
            {box("TxtItemDescription"), element::kDescription, BoxKind::Text},
            {box("txtItemUPCcode"), element::kUPCcode, BoxKind::Text},
            {box("TxtStdLot"), element::kStdLot, BoxKind::Text},
            {box("TxtTargetPrice"), element::kTargetPrice, BoxKind::Price},
            {box("txtGLaccountBuy"), element::kGLaccountBuy, BoxKind::Text},
            {box("TxtItemMultiple"), element::kMultiple, BoxKind::Text},
            {box("TxtItemUnitOfMeasure"), element::kMeasure, BoxKind::Text},
            {box("TxtItemWeight"), element::kWeight, BoxKind::Number},
            {box("TxtItemWeightUnit"), element::kWeightUnit, BoxKind::Text},
            {box("txtComments"), element::kComments, BoxKind::Text},
        };
        // The element is computed from the box number, so the five client group elements must stay
        // consecutive: box 3 maps to kClientGroup1 + 2.
        for (int k = 1; k <= 5; ++k)
            b.push_back({box("txtClientGroup", k), element::kClientGroup1 + k - 1, BoxKind::Text});
        // These boxes count from 0 to 5, and both element ranges must run without a gap, account
        // and price alike.
        for (int k = 0; k <= 5; ++k) {
            b.push_back({box("txtGLaccountSell", k), element::kGLaccountSell0 + k, BoxKind::Text});
            b.push_back({box("txtSellingPrice", k), element::kSellingPrice0 + k, BoxKind::Price});
        }
        return b;
    }();
    return boxes;
}

const QStringList& StockBoxes()
{
    // A change in one of these boxes makes build add a stock row. They stay out of CardBoxes
    // because their values go to that row and not to the item's own columns.
    static const QStringList boxes{"txtLocation",    "txtBin",          "txtAjustmentQty",
                                   "txtReservedQty", "TxtReorderPoint", "TxtReorderQty",
                                   "txtRemark"};
    return boxes;
}

const QStringList& CategoryWords()
{
    // These words are data as well as labels. CardFromRow accepts no others, and ComponentNodeFor
    // compares some of them with stored categories, so an altered accent or letter would stop
    // matching existing rows.
    static const QStringList words{
        QStringLiteral("Pièce Achetée"), QStringLiteral("Pièce Fabriquée"),
        QStringLiteral("Assemblage"),    QStringLiteral("Traitement"),
        QStringLiteral("Travail"),       QStringLiteral("Équipement"),
        QStringLiteral("Overhead")};
    return words;
}

Card CardFromRow(const ItemRows& table, int row)
{
    Card card;
    for (const CardBox& b : CardBoxes()) {
        const FieldValue v = table.value(row, b.element);
        QString text;
        switch (b.kind) {
        case BoxKind::Price:
            // Four decimals, as the save rounds them: 2.5 is shown as 2.5000.
            text = ItemDecimal::fromStored(v).fixed(4);
            break;
        case BoxKind::Number:
            text = ItemDecimal::fromStored(v).general();
            break;
        case BoxKind::Supplier:
            text = core::NullToEmptyTrim(v);
            break;
        case BoxKind::Text:
            // Comments and the supplier's item number are trimmed; the other text boxes show the
            // stored text with its blanks.
            text = (b.element == element::kComments || b.element == element::kSupplierItemNumber)
                       ? core::NullToEmptyTrim(v)
                       : core::NullToEmpty(v).toText();
            break;
        }
        card.text.insert(b.name, text);
    }
    const QString category = core::NullToEmpty(table.value(row, element::kCategory)).toText();
    // A stored word outside the list leaves the category empty, so the card holds no choice the
    // list lacks.
    card.category = CategoryWords().contains(category) ? category : QString();
    card.supplierNumber = core::NullToEmptyTrim(table.value(row, element::kSupplierNumber));
    card.discontinued = flagOf(table.value(row, element::kInactive));
    card.autoCompute = flagOf(table.value(row, element::kAutoComputeOnhand));
    card.noTPS = flagOf(table.value(row, element::kTPSexempt));
    card.noTVP = flagOf(table.value(row, element::kTVPexempt));
    return card;
}

// ---- Stock ----

namespace
{

const QStringList& stockColumns()
{
    // The columns of a stock set that starts empty. They must include the names the constructor
    // looks up, because append drops a value whose column isn't found.
    static const QStringList columns{
        "ID",           "LastUpdatedDate", "LastUpdatedBy", "Location",   "Bin",
        "OnHandQty",    "AdjustmentQty",   "ReservedQty",   "OnOrderQty", "BackOrderQty",
        "ReorderPoint", "ReorderQty",      "Remark"};
    return columns;
}

// Compares stored texts by their bytes, as the place order needs.
int compareBytes(std::string_view a, std::string_view b)
{
    // The comparison takes bytes as unsigned, so in UTF-8 an accented capital such as É, which
    // starts with C3, sorts after Z, which is 5A.
    return a.compare(b);
}

} // namespace

HeldStock::HeldStock() : HeldStock(Recordset(stockColumns())) {}

// read_ takes its count from rows_ after the move, so rows_ must be declared before read_ in the
// class. The count then marks a border: rows below it were handed in here, and rows from it on
// were added by append.
HeldStock::HeldStock(Recordset read) : rows_(std::move(read)), read_(rows_.rowCount())
{
    // The columns are found once: a lookup by name folds its case.
    const auto col = [this](const char* c) { return rows_.columnIndex(QString::fromLatin1(c)); };
    id_ = col("ID");
    stamp_ = col("LastUpdatedDate");
    by_ = col("LastUpdatedBy");
    location_ = col("Location");
    bin_ = col("Bin");
    onHand_ = col("OnHandQty");
    adjustment_ = col("AdjustmentQty");
    reserved_ = col("ReservedQty");
    onOrder_ = col("OnOrderQty");
    backOrder_ = col("BackOrderQty");
    reorderPoint_ = col("ReorderPoint");
    reorderQty_ = col("ReorderQty");
    remark_ = col("Remark");
}

void HeldStock::append(const StockRow& s)
{
    // Starts as nulls, so a column that append doesn't know keeps a null.
    std::vector<FieldValue> row(size_t(rows_.columnCount()), FieldValue::null());
    // A negative index stands for a column the recordset doesn't have; its value is skipped rather
    // than written outside the row.
    const auto put = [&row](int column, const FieldValue& v) {
        if (column >= 0)
            row[size_t(column)] = v;
    };
    put(id_, s.id);
    put(stamp_, s.stamp);
    put(by_, s.by);
    put(location_, s.location);
    put(bin_, s.bin);
    // A quantity is held as its exact text, which reads back as the same decimal.
    put(onHand_, s.onHand.bound());
    put(adjustment_, s.adjustment.bound());
    put(reserved_, s.reserved.bound());
    put(onOrder_, s.onOrder.bound());
    put(backOrder_, s.backOrder.bound());
    put(reorderPoint_, s.reorderPoint.bound());
    put(reorderQty_, s.reorderQty.bound());
    put(remark_, s.remark);
    rows_.appendRow(std::move(row));
}

StockRow HeldStock::row(int i) const
{
    const auto num = [&](int c) { return ItemDecimal::fromStored(rows_.value(i, c)); };
    const auto txt = [&](int c) { return core::NullToEmpty(rows_.value(i, c)).toText(); };
    // The values are matched by position, so their order must follow the fields of StockRow. Two
    // swapped quantities would still compile.
    return StockRow{
        rows_.value(i, id_), rows_.value(i, stamp_), txt(by_),           txt(location_),
        txt(bin_),           num(onHand_),           num(adjustment_),   num(reserved_),
        num(onOrder_),       num(backOrder_),        num(reorderPoint_), num(reorderQty_),
        txt(remark_)};
}

// Returns a view of the bytes the recordset itself holds, so nothing is copied, and the view must
// not be kept once those rows change or go. A cell that offers no text bytes gives an empty view.
std::string_view HeldStock::bytes(int row, int column) const
{
    const char* p = nullptr;
    size_t n = 0;
    if (rows_.textBytesAt(row, column, p, n))
        return {p, n};
    return {};
}

std::vector<int> InventoryView(const HeldStock& rows)
{
    // One pass from the last row held: the first row met of each place is its current one.
    const int n = rows.count();
    std::vector<int> chosen;
    // The keys are views into the held rows, which is sound here because the rows don't change
    // during the pass.
    std::unordered_set<std::pair<std::string_view, std::string_view>, TextPairHash> places;
    places.reserve(size_t(n));
    // With A/1 in row 0, B/1 in row 1 and A/1 again in row 2, the walk picks 2 and then 1. Row 0
    // is passed over, because its place has already been met.
    for (int i = n - 1; i >= 0; --i) {
        if (places.emplace(rows.location(i), rows.bin(i)).second)
            chosen.push_back(i);
    }
    // The rows read came by stamp and then as saved; the walk meets them by stamp, location and
    // bin. Only their current rows are put in that order (no two of them share a place); the
    // rows the saves appended stay ahead of them as the walk met them, whatever their stamps.
    const auto read =
        std::find_if(chosen.begin(), chosen.end(), [&rows](int i) { return i < rows.readCount(); });
    // The indexes in chosen fall, so appended rows form its head and the search above stops at the
    // first row that was read. With three rows read and two appended, chosen could be 4, 1, 0, and
    // the sort would touch only 1 and 0.
    std::sort(read, chosen.end(), [&rows](int a, int b) {
        // Stamps are compared as text, which follows time for the form yyyy-MM-dd HH:mm:ss that
        // save writes.
        int c = compareBytes(rows.stamp(a), rows.stamp(b));
        if (c == 0)
            c = compareBytes(rows.location(a), rows.location(b));
        if (c == 0)
            c = compareBytes(rows.bin(a), rows.bin(b));
        // Larger comes first, so the newest stamp leads, and equal stamps fall back to location
        // and bin, also in falling order.
        return c > 0;
    });
    return chosen;
}

std::vector<int> HistoryView(const HeldStock& rows, const QString& location, const QString& bin)
{
    // The place is encoded once, so the loop compares bytes without decoding a row. The match is
    // exact: letter case and blanks count.
    const std::string l = core::Utf8Text::encode(location);
    const std::string b = core::Utf8Text::encode(bin);
    std::vector<int> chosen;
    // Walks backwards, so the row held last comes first in the history.
    for (int i = rows.count() - 1; i >= 0; --i)
        if (rows.location(i) == l && rows.bin(i) == b)
            chosen.push_back(i);
    return chosen;
}

Recordset StockGridRows(const HeldStock& rows, const std::vector<int>& chosen, bool history)
{
    Recordset rs(QStringList{"Seq", "ID", "LastUpdatedDate", "LastUpdatedBy", "Location", "Bin",
                             "OnHandQty", "AdjustmentQty", "ReservedQty", "OnOrderQty",
                             "BackOrderQty", "ReorderPoint", "ReorderQty", "Remark"});
    rs.reserveRows(int(chosen.size()));
    int seq = 0;
    for (int i : chosen) {
        const StockRow s = rows.row(i);
        // Seq numbers the rows from 1 in the order of chosen, whatever their place in the held
        // set. The cells must follow the column list above. The stamp is formatted for the
        // history, while the current view shows it as stored.
        rs.appendRow({FieldValue(++seq), s.id,
                      history ? FieldValue(core::FormatDateSql(s.stamp))
                              : FieldValue(core::NullToEmpty(s.stamp).toText()),
                      s.by, s.location, s.bin, s.onHand.general(), s.adjustment.general(),
                      s.reserved.general(), s.onOrder.general(), s.backOrder.general(),
                      s.reorderPoint.general(), s.reorderQty.general(), s.remark});
    }
    return rs;
}

// ---- Lines ----

Recordset SalesRowsWithUnitPrice(const Recordset& lines)
{
    // The lines are copied into a new recordset with one more column at the end; the one passed in
    // stays as it was.
    QStringList columns = lines.columns();
    columns.append(QStringLiteral("UnitPrice"));
    Recordset out(columns);
    const int qty = lines.columnIndex(QStringLiteral("Qty_Paid"));
    const int amount = lines.columnIndex(QStringLiteral("CreditAmount"));
    for (int r = 0; r < lines.rowCount(); ++r) {
        std::vector<FieldValue> row;
        row.reserve(size_t(columns.size()));
        for (int c = 0; c < lines.columnCount(); ++c)
            row.push_back(lines.value(r, c));
        // An amount of 10 for a quantity of 3 shows as 3.3333. When the division has no result the
        // price is null, which priceText turns into an empty cell.
        const auto unit = ItemDecimal::fromStored(lines.value(r, amount))
                              .dividedBy(ItemDecimal::fromStored(lines.value(r, qty)), 4);
        row.push_back(unit ? FieldValue(unit->toDouble()) : FieldValue::null());
        out.appendRow(std::move(row));
    }
    return out;
}

// ---- Bills of materials ----

QString NodeItemNumber(const QString& nodeText)
{
    // Takes AB-10 out of "2 Assemblages [AB-10] Cadre". A text without an opening bracket is taken
    // whole as the number, and one without a closing bracket from the opening one to its end.
    const qsizetype open = nodeText.indexOf(QLatin1Char('['));
    if (open < 0)
        return nodeText;
    // The search ends at the first closing bracket after the opening one, so brackets in the
    // description that follows do no harm.
    const qsizetype close = nodeText.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return nodeText.mid(open + 1);
    return nodeText.mid(open + 1, close - open - 1).trimmed();
}

std::optional<QString> ClickedNodeNumber(const QString& nodeText)
{
    // Stricter than NodeItemNumber, because the result replaces the item on screen: without both
    // brackets there is no number. What stands between them is returned untrimmed.
    const qsizetype open = nodeText.indexOf(QLatin1Char('['));
    if (open < 0)
        return std::nullopt;
    const qsizetype close = nodeText.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return std::nullopt;
    // In "x [AB]" the brackets stand at 2 and 5, so 5 - 2 - 1 = 2 characters are taken from
    // position 3.
    return nodeText.mid(open + 1, close - open - 1);
}

ComponentNode ComponentNodeFor(const FieldValue& quantity, const QString& category,
                               const QString& itemNumber, const FieldValue& description)
{
    // The defaults serve a category not named below. The opening bracket in each label and the
    // closing one added after the number are what NodeItemNumber and ClickedNodeNumber look for.
    QString label = QStringLiteral(" Pièces [");
    QColor colour(0, 0, 128);
    bool canOpen = false;
    if (category == QLatin1String("Assemblage")) {
        label = QStringLiteral(" Assemblages [");
        colour = QColor(0, 0, 255);
        canOpen = true;
    } else if (category == QStringLiteral("Pièce Fabriquée")) {
        label = QStringLiteral(" Pièce Fabriquée [");
        colour = QColor(0, 0, 0);
    } else if (category == QStringLiteral("Pièce Achetée")) {
        // Keeps the default dark blue; only the label differs.
        label = QStringLiteral(" Pièce Achetée [");
    } else if (category == QLatin1String("Overhead")) {
        label = QStringLiteral(" Overhead [");
        colour = QColor(192, 0, 192);
    }
    // A missing quantity is shown as nothing rather than as zero. The last test also catches a
    // text made of blanks alone.
    const bool blank = quantity.isNull() || quantity.isEmpty() ||
                       (quantity.isText() && core::TrimBlanks(quantity.text()).isEmpty());
    const QString qty = blank ? QString() : ItemDecimal::fromStored(quantity).padded(4);
    return {qty + label + itemNumber + QStringLiteral("] ") +
                core::NullToEmpty(description).toText(),
            colour, canOpen};
}

const std::vector<PlaceholderNode>& PlaceholderNodes()
{
    // These texts have the bracketed form of real component nodes. The word a node carries can
    // differ from its label in accents or letter case: Équipement carries Equipement.
    static const std::vector<PlaceholderNode> nodes{
        {QStringLiteral("0000 Temps [SSS-TM] --- données à venir ---"), "Temps",
         QColor(255, 128, 0)},
        {QStringLiteral("0000 Traitement [RRR-TR] --- données à venir ---"), "Traitement",
         QColor(255, 0, 0)},
        {QStringLiteral("0000 Équipement [BBB-EQ] --- données à venir ---"), "Equipement",
         QColor(0, 192, 0)},
        {QStringLiteral("0000 OverHead [NNN-OV] --- données à venir ---"), "OverHead",
         QColor(192, 0, 192)},
    };
    return nodes;
}

// ---- Rights ----

InventoryRights RightsOf(const QString& permissions)
{
    // One character of the permission text, at the procurement position, is turned into a bit
    // mask, and each right below is one bit of it.
    const int mask =
        core::ReadRightsChar(core::PermissionAt(permissions, core::kProcurementPosition),
                             core::RightsField::Procurement);
    return {(mask & core::kProcurementChangeItems) != 0, (mask & core::kProcurementAddItems) != 0,
            (mask & core::kProcurementPurchaseOrders) != 0};
}

// ---- Saving ----

ItemSave InventorySaver::build(const QString& number, const Card& card, bool newItem, qint64 id,
                               const QString& stamp) const
{
    ItemSave s;
    s.itemNumber = number;
    s.newItem = newItem;
    s.itemId = id;
    auto& c = s.itemColumns;
    // The columns from here to Category go with each save, whether or not their fields were
    // changed.
    c.append({"Inactive", card.discontinued ? 1 : 0});
    c.append({"AutoComputeOnhand", card.autoCompute ? 1 : 0});
    c.append({"LastUpdatedDate", stamp});
    c.append({"LastUpdatedBy", session_.CurrentUserID});
    c.append({"MachineID", session_.SessionMachineID});
    c.append({"TPSexempt", card.noTPS ? 1 : 0});
    c.append({"TVPexempt", card.noTVP ? 1 : 0});
    c.append({"Category", card.category});
    for (const CardBox& b : CardBoxes()) {
        // A box that isn't marked red leaves its column out, so the card's older text for it isn't
        // sent.
        if (!card.red.contains(b.name))
            continue;
        const QString text = card.text.value(b.name);
        switch (b.kind) {
        case BoxKind::Supplier:
            // The box shows the supplier's name, but what is saved is the number the card holds
            // beside it.
            c.append({"SupplierNumber", card.supplierNumber});
            break;
        case BoxKind::Price:
            // Rounded to four decimals and bound as exact text, so 1.23456 is sent as 1.2346 with
            // no binary fraction in between.
            c.append({ItemColumn(b.element), ItemDecimal::parse(text).rounded(4).bound()});
            break;
        case BoxKind::Number:
            c.append({ItemColumn(b.element), ItemDecimal::parse(text).bound()});
            break;
        case BoxKind::Text:
            c.append({ItemColumn(b.element), text});
            break;
        }
    }
    // One changed stock box is enough for a complete new row. It must carry unchanged values too,
    // because InventoryView shows the latest row of a place and doesn't fill gaps from earlier
    // ones.
    bool stockChanged = false;
    for (const QString& b : StockBoxes())
        stockChanged = stockChanged || card.red.contains(b);
    if (stockChanged) {
        const auto qty = [&](const QString& text) { return ItemDecimal::parse(text).bound(); };
        s.stockRow = QList<ColumnValue>{
            {"Obsolete", 0},
            {"LastUpdatedDate", stamp},
            {"LastUpdatedBy", session_.CurrentUserID},
            {"MachineID", session_.SessionMachineID},
            {"Item_Number", number},
            {"Location", card.text.value("txtLocation")},
            {"Bin", card.text.value("txtBin")},
            {"OnHandQty", qty(card.onHandQty)},
            {"OnOrderQty", qty(card.onOrderQty)},
            {"BackOrderQty", qty(card.backOrderQty)},
            {"AdjustmentQty", qty(card.text.value("txtAjustmentQty"))},
            {"ReservedQty", qty(card.text.value("txtReservedQty"))},
            {"ReorderPoint", qty(card.text.value("TxtReorderPoint"))},
            {"ReorderQty", qty(card.text.value("TxtReorderQty"))},
            {"Remark", card.text.value("txtRemark")},
        };
    }
    return s;
}

ItemRow InventorySaver::tableRow(const QString& number, const Card& card, const QString& stamp,
                                 const ItemRow& before) const
{
    // Starting from the row held before keeps the elements the card doesn't cover. A new item
    // starts from an empty row.
    ItemRow r = before;
    r[element::kInactive] = card.discontinued ? 1 : 0;
    r[element::kAutoComputeOnhand] = card.autoCompute ? 1 : 0;
    r[element::kLastUpdatedDate] = stamp;
    r[element::kLastUpdatedBy] = session_.CurrentUserID;
    r[element::kMachineID] = session_.SessionMachineID;
    r[element::kTeam] = session_.CurrentTeam;
    r[element::kItemNumber] = number;
    // Fitted as the column would store it, so that the table in memory agrees with the database
    // without another read.
    r[element::kCategory] = fitted("Category", card.category);
    r[element::kTPSexempt] = card.noTPS ? 1 : 0;
    r[element::kTVPexempt] = card.noTVP ? 1 : 0;
    r[element::kSupplierNumber] = fitted("SupplierNumber", card.supplierNumber);
    // Takes the boxes that aren't red as well, unlike build, because this row must describe the
    // complete item.
    for (const CardBox& b : CardBoxes()) {
        const QString text = card.text.value(b.name);
        switch (b.kind) {
        case BoxKind::Supplier:
            // The row keeps the name for display and search, cut to 50 characters, while the
            // supplier's number is set above.
            r[element::kSupplierName] = text.left(50);
            break;
        case BoxKind::Price:
            // The same rounding as in build, but the table holds the price as a double where the
            // database gets exact text.
            r[size_t(b.element)] = ItemDecimal::parse(text).rounded(4).toDouble();
            break;
        case BoxKind::Number:
            r[size_t(b.element)] = ItemDecimal::parse(text).toDouble();
            break;
        case BoxKind::Text:
            r[size_t(b.element)] = fitted(ItemColumn(b.element), text);
            break;
        }
    }
    return r;
}

int InventorySaver::addStoredRow(const Recordset& rs)
{
    PurchasingSession& p = Purchasing(session_);
    // A negative ItemCount means there is no table to update, and save makes the same test. The 0
    // returned is no valid row.
    if (rs.rowCount() == 0 || p.ItemCount < 0)
        return 0;
    ItemRow row;
    // Starts at 1, and an element without a column name is left null here; the supplier name is
    // put together below.
    for (int e = 1; e < element::kCount; ++e) {
        const QString c = ItemColumn(e);
        if (!c.isEmpty())
            row[size_t(e)] = rs.value(0, c);
    }
    const QString name = core::NullToEmptyTrim(rs.value(0, QStringLiteral("ContactName")));
    const QString first = core::NullToEmptyTrim(rs.value(0, QStringLiteral("FirstName")));
    // A contact with a first name reads as first name, blank, ContactName; without one,
    // ContactName stands alone.
    row[element::kSupplierName] =
        first.isEmpty() ? name : core::TrimBlanks(first + QLatin1Char(' ') + name);
    const QString stored = row[element::kItemNumber].toText();
    int at = p.ItemTable.find(stored);
    if (at > 0) {
        // A number the table already holds is replaced in place, so the same item never gets a
        // second row here.
        p.ItemTable.setRow(at, row);
    } else {
        at = p.ItemTable.insertPosition(stored);
        p.ItemTable.insertRow(at, row);
        // The count is taken again because searches run up to it; with the old count the last row
        // would be left out.
        p.ItemCount = p.ItemTable.count();
    }
    return at;
}

std::optional<QString> UnheldCardNumber(const Card& card)
{
    // Gathers the numeric boxes that were changed: the prices, the weight and the stock
    // quantities. Free texts such as supplier, location, bin and remark are left out, since they
    // need not be numbers.
    QStringList typed;
    for (const CardBox& b : CardBoxes())
        if (b.kind != BoxKind::Text && b.kind != BoxKind::Supplier && card.red.contains(b.name))
            typed << card.text.value(b.name);
    for (const QString& b : StockBoxes())
        if (card.red.contains(b) && b != QLatin1String("txtLocation") &&
            b != QLatin1String("txtBin") && b != QLatin1String("txtRemark"))
            typed << card.text.value(b);
    // Returns the first text that can't be held as a decimal, so a caller can name it; no value
    // means that none failed. Only changed boxes are tested, so old contents can't block a save.
    for (const QString& t : typed)
        if (!ItemDecimal::typed(t))
            return t;
    return std::nullopt;
}

SaveResult InventorySaver::save(const QString& itemNumber, const Card& card, bool cardIsNew)
{
    // This pending save lasts for one call. A caller that wants to keep it across calls, for
    // instance after an Unknown result, can pass its own to the other overload.
    core::PendingSave once;
    return save(itemNumber, card, cardIsNew, once);
}

SaveResult InventorySaver::save(const QString& itemNumber, const Card& card, bool cardIsNew,
                                core::PendingSave& pending)
{
    // Cleared before the first return, so a refused or failed save can't leave the row, number or
    // stock of an earlier one behind.
    savedRow_ = 0;
    added_ = false;
    savedNumber_.clear();
    stock_.reset();
    if (session_.CurrentUserID == QLatin1String("READONLY"))
        return SaveResult::ReadOnlyUser;
    // Nothing is written read by its leading digits, clamped or wrapped.
    if (UnheldCardNumber(card))
        return SaveResult::NotHeld;
    const QString number = ItemNumberKey(itemNumber);
    InventoryStore store(session_);
    // No value means the lookup itself failed, which must not be taken for a free number: that
    // case is an empty recordset.
    const auto found = store.lookup(number);
    if (!found)
        return SaveResult::Failed;
    const InventoryRights rights = RightsOf(session_.UserPermissions);
    const bool exists = found->rowCount() > 0;
    if (exists && cardIsNew) {
        // Another session's row, or the same number in other letters: never overwritten by a
        // cleared card; the table learns the stored row instead.
        savedRow_ = addStoredRow(*found);
        return SaveResult::NumberTaken;
    }
    // Changing and adding are separate rights, and which of them applies is known only after the
    // lookup.
    if ((exists && !rights.changeItems) || (!exists && !rights.addItems))
        return SaveResult::NotAllowed;
    // An existing item keeps its stored spelling, so the key made from the typed number can't
    // rename it.
    const QString stored =
        exists ? found->value(0, QStringLiteral("Item_Number")).toText() : number;
    const qint64 id = exists ? found->value(0, QStringLiteral("ID")).toInteger() : 0;
    // One server time serves the item, its stock row and the copies in memory, so they agree and
    // don't depend on the workstation's clock.
    const QString stamp = core::ServerNow(session_).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const ItemSave s = build(stored, card, !exists, id, stamp);
    // The item table takes over the card's values only after Written. Unknown and Failed leave it
    // as it was.
    switch (store.save(s, pending)) {
    case SaveOutcome::Unknown:
        return SaveResult::Unknown;
    case SaveOutcome::NumberTaken:
        // The number was free at the lookup but taken by the time of the write. The stored row is
        // read again and put in the table; if that read fails, savedRow_ stays 0.
        if (const auto again = store.lookup(number))
            savedRow_ = addStoredRow(*again);
        return SaveResult::NumberTaken;
    case SaveOutcome::Failed:
        return SaveResult::Failed;
    case SaveOutcome::Written:
        break;
    }
    PurchasingSession& p = Purchasing(session_);
    if (p.ItemCount >= 0) {
        int at = p.ItemTable.find(stored);
        if (at > 0) {
            // The row already held is passed in, so tableRow can keep what the card doesn't show.
            p.ItemTable.setRow(at, tableRow(stored, card, stamp, p.ItemTable.row(at)));
        } else {
            at = p.ItemTable.insertPosition(stored);
            p.ItemTable.insertRow(at, tableRow(stored, card, stamp, ItemRow{}));
            p.ItemCount = p.ItemTable.count();
        }
        savedRow_ = at;
    }
    // Set from the lookup before the write, so it tells whether this save created the item.
    added_ = !exists;
    savedNumber_ = stored;
    if (s.stockRow) {
        const auto qty = [](const QString& t) { return ItemDecimal::parse(t); };
        // Repeats the stock row just written, in the form HeldStock::append takes, so a view can
        // show it without a new read. Its ID is null, because the server's number for it isn't
        // known here.
        stock_ = StockRow{FieldValue::null(),
                          FieldValue(stamp),
                          session_.CurrentUserID,
                          card.text.value("txtLocation"),
                          card.text.value("txtBin"),
                          qty(card.onHandQty),
                          qty(card.text.value("txtAjustmentQty")),
                          qty(card.text.value("txtReservedQty")),
                          qty(card.onOrderQty),
                          qty(card.backOrderQty),
                          qty(card.text.value("TxtReorderPoint")),
                          qty(card.text.value("TxtReorderQty")),
                          card.text.value("txtRemark")};
    }
    return SaveResult::Written;
}

} // namespace quorvane::purchasing
