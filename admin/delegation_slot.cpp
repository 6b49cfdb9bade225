/*
 * Tests a slot for one user and day, ends included: 3 to 5 May holds on the 5th, not the 6th.
 */
#include "admin/delegation_slot.h"

namespace quorvane::admin
{

bool DelegationSlot::inForceFor(const QString& userID, const QDate& today) const
{
    if (delegate.trimmed() != userID || !today.isValid())
        return false;
    if (first.isValid() && first > today)
        return false;
    return last.isValid() && last >= today;
}

} // namespace quorvane::admin
