#pragma once

#include "accounting/lines/detail_lines.h"

#include <QChar>
#include <QString>

namespace quorvane::accounting
{

// An amount at a rate kept in percent ("9,975" is 0.09975), rounded to the cent, halves away
// from zero. Exact: no binary floating point on the way; not held when the base, the rate or
// the tax is not.
core::Money TaxAt(core::Money base, LineDecimal percent);

// The taxes and the amount before taxes held in a total that already includes them: the second
// tax is T − T/(1 + r2), the first R − R/(1 + r1) on R = T − T2, the amount R − T1. Quotients
// are carried to ten decimals and rounded only at the cent. A rate of −100 % would divide by
// zero: that tax stays 0.00.
struct BackwardAmounts {
    core::Money tax1, tax2, amount;
};
BackwardAmounts ComputeBackward(core::Money total, bool tax1Applies, bool tax2Applies,
                                const SalesTaxes& taxes);

// amount / quantity to 15 significant digits, halves away from zero, trailing zeros dropped
// ("10", "3.33333333333333"), with the given decimal mark. An empty text for a quantity of 0.
QString UnitPriceText(core::Money amount, LineDecimal quantity, QChar decimalMark);

// A quantity or a unit price in general number form: no fixed decimals ("2", "12.5").
QString GeneralText(LineDecimal value, QChar decimalMark);

// An amount typed into a line, read as ParseNumber reads it, exactly; one beyond what a document
// holds is not held (the field refuses it when left), and the taxes and total built on it are
// not held either, never wrapped.
core::Money LineAmount(const QString& typed);

// The texts of a line editor's number boxes.
struct TypedLine {
    QString quantity, unitPrice, amount, tax1, tax2, total;
    bool tax1Applies = false;
    bool tax2Applies = false;
};
// Whether a typed line can be kept: each box's number held, and the amount a quantity and a price
// make, the taxes and total computed forward from the amount, the sum of the boxes and the taxes
// taken back out of the total held as well.
bool LineHeld(const TypedLine& line, const SalesTaxes& taxes);

// quantity × unit price, rounded to the cent.
inline core::Money Extension(LineDecimal quantity, LineDecimal unitPrice)
{
    return Times(quantity, unitPrice);
}

} // namespace quorvane::accounting
