#pragma once

#include "accounting/lines/document_balance.h"
#include "core/values/field_value.h"
#include "core/values/money.h"
#include "core/values/typed_number.h"

#include <QList>
#include <QString>
#include <optional>

namespace quorvane::accounting
{

// An exact decimal with six places for quantities, unit prices and tax rates: typed text is
// read digit by digit (either decimal mark), never through binary floating point.
// A line holds at most fifteen significant digits (999,999,999.999999), what the numeric
// columns of a line keep exactly; beyond that a value is not held and its field refuses it.
class LineDecimal
{
public:
    static constexpr qint64 kScale = 1000000;
    static constexpr qint64 kMaxHeldUnits = core::kMaxHeldMillionths;
    LineDecimal() = default;
    static LineDecimal fromUnits(qint64 units) { return LineDecimal(units); }
    static LineDecimal fromInt(qint64 whole) { return LineDecimal(whole * kScale); }
    // As ParseNumber reads (core::ReadTypedNumber): blanks ignored, the first "," a decimal
    // mark, the leading number with its exponent taken, anything unreadable 0; rounded to six
    // places, halves away from zero. Beyond the 64-bit range it stays at the nearest end.
    static LineDecimal fromText(const QString& text);
    // The same, or nullopt when the text is not wholly a number or its value is not held.
    static std::optional<LineDecimal> fromTyped(const QString& text);
    static LineDecimal fromValue(const core::FieldValue& value);
    static LineDecimal fromMoney(core::Money m) { return LineDecimal(m.cents() * (kScale / 100)); }
    qint64 units() const { return units_; }
    bool isZero() const { return units_ == 0; }
    bool isHeld() const { return units_ >= -kMaxHeldUnits && units_ <= kMaxHeldUnits; }
    // "#0.00##": two to four decimals, rounded half away from zero.
    QString toText4() const;
    // "#0.00".
    QString toText2() const { return toMoney().toText(); }
    core::Money toMoney() const;
    // The bound value of a numeric column (text of the exact decimal).
    core::FieldValue toFieldValue() const;
    auto operator<=>(const LineDecimal&) const = default;

private:
    explicit LineDecimal(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

// a × b rounded to the cent; an amount that is not held when either factor is not or when the
// product is beyond what a document holds.
core::Money Times(core::Money amount, LineDecimal factor);
// q × p rounded to the cent, held as above.
core::Money Times(LineDecimal q, LineDecimal p);
// amount / q rounded to six places; q of 0 gives the amount.
LineDecimal Divide(core::Money amount, LineDecimal q);

// One invoice line as the window holds it (the columns of the line table that are used).
struct DetailLine {
    // The stored row's ID; 0 for a line not stored yet.
    qint64 ID = 0;
    int RowNumber = 0;
    int Line_Number = 0;
    int Revision = 0;
    QString EffectiveDate; // "yyyy-mm-dd" or empty
    QString CreditGLAccount;
    QString GLaccountName;
    core::Money CreditAmount;
    QString Reference;
    QString Description1;
    QString AssetNumber;
    QString Comment;
    core::Money Tax1Amount;
    core::Money Tax2Amount;
    core::Money TAX3amount;
    int TAX1applies = 0;
    int TAX2applies = 0;
    int TAX3applies = 0;
    LineDecimal Qty_Paid;
    int LineState = 0; // 0 as stored, 1 changed, 2 added
    QString LastUpdatedBy;
    LineDecimal UnitPrice;
    core::Money LineTotal;

    bool isErased() const
    {
        return CreditAmount.isZero() && Tax1Amount.isZero() && Tax2Amount.isZero();
    }
};

// What the line editor holds for one line.
struct LineEditorValues {
    QString account;
    QString accountName;
    QString reference;
    QString description;
    QString assetNumber;
    QString comment;
    LineDecimal quantity;
    LineDecimal unitPrice;
    core::Money amount; // before taxes
    core::Money tax1;
    core::Money tax2;
    core::Money lineTotal;
    bool tax1Applies = false;
    bool tax2Applies = false;
};

// The two sales taxes, in percent as the tax accounts store them.
struct SalesTaxes {
    LineDecimal rate1Percent;
    LineDecimal rate2Percent;
    QString account1;
    QString account2;
};

// Taxes and total from the amount before taxes; the second tax is charged on the amount plus
// the first tax.
void ComputeForward(LineEditorValues& v, const SalesTaxes& taxes);

struct DocumentTotals {
    core::Money noTax, tax1, tax2, withTax;
    bool held() const
    {
        return noTax.isHeld() && tax1.isHeld() && tax2.isHeld() && withTax.isHeld();
    }
};

// The invoice's line table: rows in load order followed by lines added on screen. No row is
// removed while the invoice is shown: an erased line keeps its row with zero amounts.
class DetailLines
{
public:
    const QList<DetailLine>& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }
    void clear() { rows_.clear(); }
    void setLoaded(QList<DetailLine> rows);
    // A number above every line the invoice ever stored (erased ones included), so that an
    // erased line's number is never given again.
    void setHighestStoredNumber(int n) { highestStored_ = n; }
    // Adds a line (state 2) or writes over row `row` (1-based), marking it changed when it
    // differs. A cheque line's amount with taxes is the sum of its amount and taxes, whatever
    // the editor shows, and neither it nor the unit price counts as a change; its revision is
    // kept. Returns the row number written.
    int apply(const LineEditorValues& v, int row, const QString& date, const QString& userId,
              DocumentWindow window = DocumentWindow::Invoice);
    void setState(int row, int state) { rows_[row - 1].LineState = state; }
    void setQuantity(int row, LineDecimal q) { rows_[row - 1].Qty_Paid = q; }
    bool anyPending() const;
    // The invoice date carried into the lines: those whose date differs take it, state 0 → 1.
    void redate(const QString& date);
    DocumentTotals totals() const;
    // Whether every line's numbers and the document's totals can be held (a save refuses the
    // document otherwise).
    bool held() const;
    LineEditorValues editorValues(int row) const;

private:
    QList<DetailLine> rows_;
    int highestStored_ = 0;
};

} // namespace quorvane::accounting
