/*
 * Keeps the team's items in memory for lookup and search, mixing the rows read at load with rows
 * written since. load() gives each row of the recordset a slot; a slot points either into that
 * recordset or into written_, and value() follows it, so text() and row() need not know which kind
 * a row is. Row numbers start at 1 while the vectors behind them start at 0. Slots, marks and,
 * once built, the upper-cased keys run side by side, so an inserted row must go into all of them
 * at the same place.
 */
#include "purchasing/item_rows.h"

#include "core/values/value_routines.h"

#include <unordered_map>

namespace quorvane::purchasing
{

using core::FieldValue;

namespace
{
// The place in this table is the element number, so 8 gives Item_Number and 37 gives StdLot; a
// null entry is an element no column holds. Adding or removing an entry in the middle would shift
// those after it.
const char* const kColumns[element::kCount] = {
    nullptr,          "Deleted",        "Inactive",       "AutoComputeOnhand",  "LastUpdatedDate",
    "LastUpdatedBy",  "MachineID",      "NoOrganisme",    "Item_Number",        "ReplacedBy",
    "Category",       "Description",    "UPCcode",        "Multiple",           "Measure",
    "GLaccountBuy",   "GLaccountSell0", "GLaccountSell1", "GLaccountSell2",     "GLaccountSell3",
    "GLaccountSell4", "GLaccountSell5", "ClientGroup1",   "ClientGroup2",       "ClientGroup3",
    "ClientGroup4",   "ClientGroup5",   "Weight",         "Weight_Unit",        "SellingPrice0",
    "SellingPrice1",  "SellingPrice2",  "SellingPrice3",  "SellingPrice4",      "SellingPrice5",
    nullptr,          nullptr,          "StdLot",         "TargetPrice",        "TPSexempt",
    "TVPexempt",      "Comments",       "SupplierNumber", "SupplierItemNumber", nullptr,
};
} // namespace

QString ItemColumn(int e)
{
    if (e < 0 || e >= element::kCount || !kColumns[e])
        return QString();
    return QString::fromLatin1(kColumns[e]);
}

QString ItemNumberKey(const QString& typed)
{
    // Trimmed before the cut, so that leading blanks do not use up the 50 characters.
    return core::TrimBlanks(typed).left(50);
}

int CompareItemNumbers(const QString& a, const QString& b)
{
    // Numbers that differ in case alone fold to the same text, and the plain comparison then
    // settles them: "AB1" comes before "ab1". The result is 0 just for identical texts.
    const int folded = a.toCaseFolded().compare(b.toCaseFolded());
    if (folded != 0)
        return folded;
    return a.compare(b);
}

// The column positions are left as they are; load() sets them again before it fills a slot.
void ItemRows::clear()
{
    rows_ = core::Recordset();
    supplierNames_.clear();
    written_.clear();
    slots_.clear();
    matched_.clear();
    upperNumbers_.clear();
    upperDescriptions_.clear();
}

void ItemRows::load(core::Recordset rows)
{
    clear();
    rows_ = std::move(rows);
    for (int e = 0; e < element::kCount; ++e) {
        const QString name = ItemColumn(e);
        column_[size_t(e)] = name.isEmpty() ? -1 : rows_.columnIndex(name);
    }
    contactName_ = rows_.columnIndex(QStringLiteral("ContactName"));
    firstName_ = rows_.columnIndex(QStringLiteral("FirstName"));
    const int n = rows_.rowCount();
    slots_.resize(size_t(n));
    supplierNames_.resize(size_t(n));
    // A supplier serves many items: each pair of stored names is made into its display name
    // once, and the rows share that text.
    std::unordered_map<std::pair<std::string_view, std::string_view>, QString, TextPairHash> made;
    // Reads the stored bytes without making a QString. A Null counts as the empty text; a value
    // that is neither text nor Null gives false, and its row gets a name of its own. The views
    // point into rows_, which must not change while the map is in use.
    const auto bytes = [this](int row, int column, std::string_view& out) {
        const char* p = nullptr;
        size_t size = 0;
        if (rows_.textBytesAt(row, column, p, size)) {
            out = std::string_view(p, size);
            return true;
        }
        out = std::string_view();
        return rows_.value(row, column).isNull();
    };
    for (int r = 0; r < n; ++r) {
        slots_[size_t(r)].source = r;
        std::string_view name, first;
        if (!bytes(r, contactName_, name) || !bytes(r, firstName_, first)) {
            supplierNames_[size_t(r)] = supplierName(r);
            continue;
        }
        auto [at, added] = made.try_emplace({name, first});
        if (added)
            at->second = supplierName(r);
        supplierNames_[size_t(r)] = at->second;
    }
    matched_.assign(size_t(n), 0);
}

// The first name goes before the contact name. The last trim matters when the contact name is
// empty, as it would otherwise leave a blank at the end.
QString ItemRows::supplierName(int source) const
{
    const QString name = core::NullToEmptyTrim(rows_.value(source, contactName_));
    const QString first = core::NullToEmptyTrim(rows_.value(source, firstName_));
    if (first.isEmpty())
        return name;
    return core::TrimBlanks(first + QLatin1Char(' ') + name);
}

FieldValue ItemRows::value(int row, int e) const
{
    if (row < 1 || row > count() || e < 0 || e >= element::kCount)
        return FieldValue::null();
    // The mark is kept outside the rows, so it is answered before the slot is looked at; a mark
    // inside a written row is not read.
    if (e == element::kMatched)
        return FieldValue(matched_[size_t(row - 1)] != 0);
    const Slot& s = slots_[size_t(row - 1)];
    if (s.source < 0)
        return written_[size_t(s.written)][size_t(e)];
    if (e == element::kSupplierName)
        return FieldValue(supplierNames_[size_t(s.source)]);
    const int c = column_[size_t(e)];
    return c < 0 ? FieldValue::null() : rows_.value(s.source, c);
}

QString ItemRows::text(int row, int e) const
{
    return value(row, e).toText();
}

ItemRow ItemRows::row(int row) const
{
    ItemRow out;
    for (int e = 0; e < element::kCount; ++e)
        out[size_t(e)] = value(row, e);
    return out;
}

// The first write over a loaded row moves its slot to a new entry of written_; later writes reuse
// that entry. The row keeps its place, so a changed item number would not be sorted again.
void ItemRows::setRow(int row, const ItemRow& values)
{
    if (row < 1 || row > count())
        return;
    Slot& s = slots_[size_t(row - 1)];
    if (s.source >= 0) {
        s.source = -1;
        s.written = int(written_.size());
        written_.push_back(values);
    } else {
        written_[size_t(s.written)] = values;
    }
    if (!upperNumbers_.empty()) {
        upperNumbers_[size_t(row - 1)] = values[element::kItemNumber].toText().toUpper();
        upperDescriptions_[size_t(row - 1)] = values[element::kDescription].toText().toUpper();
    }
}

void ItemRows::insertRow(int row, const ItemRow& values)
{
    if (row < 1 || row > count() + 1)
        return;
    const auto at = size_t(row - 1);
    // The slot takes the size of written_ before the row is appended, which is the index the row
    // then gets. Entries of written_ do not move, so the other slots stay right.
    slots_.insert(slots_.begin() + qsizetype(at), Slot{-1, int(written_.size())});
    written_.push_back(values);
    matched_.insert(matched_.begin() + qsizetype(at), 0);
    if (!upperNumbers_.empty()) {
        upperNumbers_.insert(upperNumbers_.begin() + qsizetype(at),
                             values[element::kItemNumber].toText().toUpper());
        upperDescriptions_.insert(upperDescriptions_.begin() + qsizetype(at),
                                  values[element::kDescription].toText().toUpper());
    }
}

// Goes through the rows one by one, because the order folds case and the match does not. A loaded
// number that is not text matches nothing.
int ItemRows::find(const QString& number) const
{
    const int c = column_[element::kItemNumber];
    for (int r = 1; r <= count(); ++r) {
        const Slot& s = slots_[size_t(r - 1)];
        if (s.source >= 0) {
            const FieldValue v = rows_.value(s.source, c);
            if (v.isText() && v.text() == number)
                return r;
        } else if (written_[size_t(s.written)][element::kItemNumber].toText() == number) {
            return r;
        }
    }
    return 0;
}

int ItemRows::insertPosition(const QString& number) const
{
    // The rows are in order: the first row after the number is found by halving.
    int lo = 1;
    int hi = count() + 1;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        // With "A", "C", "E" and the new number "D", mid is 2 and "C" moves lo to 3, then "E"
        // moves hi to 3, and 3 is returned. An equal number counts as before, so a duplicate goes
        // after it.
        if (CompareItemNumbers(text(mid, element::kItemNumber), number) > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

bool ItemRows::matched(int row) const
{
    return row >= 1 && row <= count() && matched_[size_t(row - 1)] != 0;
}

void ItemRows::setMatched(int row, bool on)
{
    if (row >= 1 && row <= count())
        matched_[size_t(row - 1)] = on ? 1 : 0;
}

// Builds the keys at the first search after a load. From then on setRow() and insertRow() keep
// them current, so equal sizes mean there is nothing to do.
void ItemRows::makeKeys() const
{
    if (int(upperNumbers_.size()) == count())
        return;
    upperNumbers_.resize(size_t(count()));
    upperDescriptions_.resize(size_t(count()));
    for (int r = 1; r <= count(); ++r) {
        upperNumbers_[size_t(r - 1)] = text(r, element::kItemNumber).toUpper();
        upperDescriptions_[size_t(r - 1)] = text(r, element::kDescription).toUpper();
    }
}

// The row must be from 1 to count(), as it is not checked here. The reference holds until the rows
// next change.
const QString& ItemRows::upperNumber(int row) const
{
    makeKeys();
    return upperNumbers_[size_t(row - 1)];
}

const QString& ItemRows::upperDescription(int row) const
{
    makeKeys();
    return upperDescriptions_[size_t(row - 1)];
}

} // namespace quorvane::purchasing
