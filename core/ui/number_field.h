#pragma once

#include <QString>

class QLineEdit;

namespace quorvane::core
{

// A number field left with a value it cannot hold: the message in the user's language, then the
// focus back in the field with its text selected, so that nothing beyond range is kept. Returns
// whether the value was held (nothing happens then).
bool KeepHeldNumber(QLineEdit* field, bool held);
// The same for an amount field: held when its typed amount is (Money::fromTyped).
bool KeepHeldAmount(QLineEdit* field);
// Whether a field's refusal was just told and its focus is yet to come back: a command pressed
// by the same click that left the field does not tell it again.
bool NumberRefusalPending();

} // namespace quorvane::core
