#pragma once

#include "core/data/recordset.h"
#include "core/values/field_value.h"

#include <QString>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvane::purchasing
{

// Element numbers of an item row, as the invoice, order and inventory windows read them.
namespace element
{
inline constexpr int kMatched = 0; // the inventory search's mark
inline constexpr int kDeleted = 1;
inline constexpr int kInactive = 2;
inline constexpr int kAutoComputeOnhand = 3;
inline constexpr int kLastUpdatedDate = 4;
inline constexpr int kLastUpdatedBy = 5;
inline constexpr int kMachineID = 6;
inline constexpr int kTeam = 7;
inline constexpr int kItemNumber = 8;
inline constexpr int kReplacedBy = 9;
inline constexpr int kCategory = 10;
inline constexpr int kDescription = 11;
inline constexpr int kUPCcode = 12;
inline constexpr int kMultiple = 13;
inline constexpr int kMeasure = 14;
inline constexpr int kGLaccountBuy = 15;
inline constexpr int kGLaccountSell0 = 16; // to 21
inline constexpr int kClientGroup1 = 22;   // to 26
inline constexpr int kWeight = 27;
inline constexpr int kWeightUnit = 28;
inline constexpr int kSellingPrice0 = 29; // to 34
inline constexpr int kStdLot = 37;
inline constexpr int kTargetPrice = 38;
inline constexpr int kTPSexempt = 39;
inline constexpr int kTVPexempt = 40;
inline constexpr int kComments = 41;
inline constexpr int kSupplierNumber = 42;
inline constexpr int kSupplierItemNumber = 43;
inline constexpr int kSupplierName = 44;
inline constexpr int kCount = 45;
} // namespace element

// The Inventory column an element holds (1 to 43); empty for 0, 35, 36 and 44.
QString ItemColumn(int element);

// The one form of an item number typed anywhere: trimmed of blanks and cut to 50 characters.
QString ItemNumberKey(const QString& typed);
// The order of item numbers, as the database sorts them: by case-folded text, then by the text.
int CompareItemNumbers(const QString& a, const QString& b);

// A hash of two stored texts taken together (a place's location and bin, a supplier's names).
struct TextPairHash {
    size_t operator()(const std::pair<std::string_view, std::string_view>& p) const
    {
        const size_t h = std::hash<std::string_view>{}(p.first);
        return h ^ (std::hash<std::string_view>{}(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) +
                    (h >> 2));
    }
};

// One item row written by a save: elements 0 to 44.
using ItemRow = std::array<core::FieldValue, element::kCount>;

// The team's items in memory, rows 1 to count() in item-number order (row 0 is not used). The
// rows read at load stay in the recordset they came in; a save's row replaces its place.
class ItemRows
{
public:
    // Takes the load's rows (the item columns by name, then ContactName and FirstName).
    void load(core::Recordset rows);
    void clear();
    int count() const { return int(slots_.size()); }

    // Element e of row r; Null outside the rows or for an element no column holds.
    core::FieldValue value(int row, int e) const;
    QString text(int row, int e) const;
    // The row as a save writes it.
    ItemRow row(int row) const;
    void setRow(int row, const ItemRow& values);
    // Inserts a row at position row (1 to count() + 1); the rows from there move down.
    void insertRow(int row, const ItemRow& values);

    // The first row whose item number equals the key exactly (case, accents and blanks count);
    // 0 when there is none.
    int find(const QString& number) const;
    // Where a new number goes to keep the item-number order: the first row whose number sorts
    // after it, or count() + 1.
    int insertPosition(const QString& number) const;

    // The search's mark of a row.
    bool matched(int row) const;
    void setMatched(int row, bool on);
    // The upper-cased item number and description of a row, made once for the searches.
    const QString& upperNumber(int row) const;
    const QString& upperDescription(int row) const;

private:
    struct Slot {
        int source = -1; // row of rows_, or -1 for a written row
        int written = -1;
    };
    void makeKeys() const;
    QString supplierName(int source) const;

    core::Recordset rows_;
    std::array<int, element::kCount> column_{};
    int contactName_ = -1;
    int firstName_ = -1;
    std::vector<QString> supplierNames_;
    std::vector<ItemRow> written_;
    std::vector<Slot> slots_;
    std::vector<char> matched_;
    mutable std::vector<QString> upperNumbers_;
    mutable std::vector<QString> upperDescriptions_;
};

} // namespace quorvane::purchasing
