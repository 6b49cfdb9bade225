#pragma once

#include <QList>
#include <QString>

class QLineEdit;

namespace quorvane::core
{

// A number field left with a text that is not wholly a number, or with a value it cannot hold:
// the message in the user's language (quoting what was typed when it is not a number), then the
// focus back in the field with its text selected, so that nothing unread or beyond range is kept.
// Returns whether the text was a number and its value held (nothing happens then).
bool KeepHeldNumber(QLineEdit* field, bool held);
// The same for a box of a line whose values are held together (held): when the box's own text is
// a number but another box of the line is not, that other box is refused, naming what it holds.
bool KeepHeldLine(QLineEdit* field, bool held, const QList<QLineEdit*>& line);
// The same for an amount field: held when its typed amount is (Money::fromTyped).
bool KeepHeldAmount(QLineEdit* field);
// The same for a quantity, price or rate field (DecimalTextHeld).
bool KeepHeldDecimal(QLineEdit* field);

enum class NumberBox { Amount, Decimal };
// Whether a box of that kind takes the text when it is left: wholly a number, and held
// (Money::fromTyped for an amount, DecimalTextHeld for a quantity, price or rate). What a window
// figures from a box as it changes is figured only from such a text; the boxes that follow from
// it keep what they show otherwise.
bool NumberBoxHolds(const QString& text, NumberBox kind);
// Whether a number box's text is a change from its saved text: by value when both are numbers
// the box takes ("12,5" is no change from "12.50"), else by text, so that a text that is not
// wholly a number is never taken for its leading digits.
bool NumberBoxChanged(const QString& text, const QString& saved, NumberBox kind);
// Refuses, as KeepHeldAmount or KeepHeldDecimal, the box left with what its kind cannot read or
// hold; the refused leaving goes no further, so the window's own steps on leaving (rewriting the
// text, totals) run only on a number. Watch a box after its window's own filters are installed.
void WatchNumberBox(QLineEdit* box, NumberBox kind);

} // namespace quorvane::core
