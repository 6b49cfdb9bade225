/*
 * Converts between the boxes of the user window and a rights text in which position n is the
 * character at index n - 1. Decoding and encoding both pad the text first, so that each position
 * can be reached whatever the length given. Encoding overwrites the first eight positions of the
 * edited text and leaves the rest. The contact functions work on slots of the same text, and a
 * mask is made consistent before it is written. The caller holds the text and passes it from one
 * call to the next.
 */
#include "admin/users/user_rights.h"

#include "core/values/rights_string.h"

namespace quorvane::admin
{

using namespace core;

namespace
{
// Anything but "1" is off, a padding blank included.
bool isSet(const QString& p, int position)
{
    return PermissionAt(p, position) == QLatin1Char('1');
}

QChar digit(bool on)
{
    return on ? QLatin1Char('1') : QLatin1Char('0');
}

bool isSlot(int slot)
{
    return slot >= 10 && slot <= 149;
}
} // namespace

UserRights UserRights::NewUserDefaults()
{
    UserRights r;
    r.timeSheet = true;
    return r;
}

UserRights DecodeUserRights(const QString& permissions)
{
    const QString p = PadPermissions(permissions);
    UserRights r;
    const int profile = ReadRightsChar(PermissionAt(p, kProfilePosition), RightsField::Profile);
    // The box shows position 1; the profile's bit 1 is not read back from position 8.
    r.billsTime = PermissionAt(p, kNoTimeBillingPosition) == QLatin1Char('0');
    r.timeSheet = isSet(p, kTimeEntryPosition);
    r.activity = isSet(p, kActivityManagementPosition);
    r.approve = isSet(p, kTimeSheetViewingPosition);
    // Ticking the schedules-and-time-sheets box ticks the time-entry box, as the boxes do.
    r.timeSheet = r.timeSheet || r.approve;
    r.adminUsagers = isSet(p, kUserAdministrationPosition);
    r.accounting = ReadRightsChar(PermissionAt(p, kAccountingPosition), RightsField::Accounting);
    r.procurement = ReadRightsChar(PermissionAt(p, kProcurementPosition), RightsField::Procurement);
    r.canViewBranches = profile & kProfileAllBranches;
    // Bits are decoded from the highest down and each option unchooses the others: with both
    // expense bits the one decoded last, paid when approved, stands.
    if (profile & kProfilePayWhenApproved)
        r.payment = ExpensePayment::WhenApproved;
    else if (profile & kProfilePayWhenAuthorized)
        r.payment = ExpensePayment::WhenAuthorized;
    return r;
}

QString EncodeUserRights(const UserRights& r, const QString& editedPermissions)
{
    QString p = PadPermissions(editedPermissions);
    // Inverted: a ticked box writes "0", the digit that decoding looks for.
    p[kNoTimeBillingPosition - 1] = digit(!r.billsTime);
    p[kTimeEntryPosition - 1] = digit(r.timeSheet);
    p[kActivityManagementPosition - 1] = digit(r.activity);
    p[kTimeSheetViewingPosition - 1] = digit(r.approve);
    p[kUserAdministrationPosition - 1] = digit(r.adminUsagers);
    // Drops bits outside the four accounting boxes: 17 would be written as 1.
    p[kAccountingPosition - 1] = RightsChar(r.accounting & 15);
    p[kProcurementPosition - 1] = RightsChar(r.procurement & 31);
    int profile = 0;
    // The same box as in position 1, so the two must change together.
    if (r.billsTime)
        profile |= kProfileBillsTime;
    if (r.canViewBranches)
        profile |= kProfileAllBranches;
    if (r.payment == ExpensePayment::WhenApproved)
        profile |= kProfilePayWhenApproved;
    else if (r.payment == ExpensePayment::WhenAuthorized)
        profile |= kProfilePayWhenAuthorized;
    p[kProfilePosition - 1] = RightsChar(profile);
    return p;
}

int ConsistentContactRights(int mask, int slot)
{
    mask &= 127;
    // Has to go before the next step, or a removed add would leave change behind. With mask 4, the
    // users' own slot ends at 0, while another slot goes from 4 to 6 to 7.
    if (slot == kQuorMemberSlot)
        mask &= ~kContactAdd;
    if (mask & kContactAdd)
        mask |= kContactChange;
    // A mask of 0 stays 0, so that a type without rights does not become viewable.
    if (mask != 0)
        mask |= kContactView;
    return mask;
}

int ContactTypeRights(const QString& permissions, int slot)
{
    if (!isSlot(slot))
        return 0;
    return ReadRightsChar(PermissionAt(permissions, slot), RightsField::ContactType);
}

QString WithContactTypeRights(const QString& permissions, int slot, int mask)
{
    // Outside the slots nothing is written, which protects positions 1 to 9 from a wrong slot
    // number; the text still comes back padded.
    if (!isSlot(slot))
        return PadPermissions(permissions);
    return WithRightsChar(permissions, slot, ConsistentContactRights(mask, slot));
}

} // namespace quorvane::admin
