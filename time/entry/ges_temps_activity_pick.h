#pragma once

#include "core/data/row_reader.h"

#include <QString>

namespace quorvane::timesheets
{

// What picking an activity in the activity grid does to the entry editor: the overtime box
// is offered or not, and the amount is locked when the activity has no expense account.
struct ActivityPick {
    // Six of the standard administrative activities take no overtime; Office Work and
    // Training Received may.
    bool overtimeEnabled = true;
    // No expense account: the amount is emptied, locked, grey and out of the Tab order.
    bool amountLocked = false;
    QString amountTip;

    static ActivityPick fromRow(const core::RowReader& activity, bool french);
    // The amount's tooltip for a locked or an open amount.
    static QString amountTipFor(bool locked, bool french);
};

} // namespace quorvane::timesheets
