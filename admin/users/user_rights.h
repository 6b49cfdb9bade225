#pragma once

#include <QString>

namespace quorvane::admin
{

// How a user's expenses are paid back (the profile's option group).
enum class ExpensePayment { Otherwise, WhenApproved, WhenAuthorized };

// The rights that the user window's boxes edit in positions 1 to 8 of a rights text.
struct UserRights {
    bool billsTime = false;    // CheckBillsTime; position 1 is its inverse
    bool timeSheet = false;    // chkTimeSheet
    bool activity = false;     // chkActivity
    bool approve = false;      // chkApprove
    bool adminUsagers = false; // chkAdminUsagers
    int accounting = 0;        // CheckPostesGL 1, CheckCheques 2, CheckFactures 4, CheckEcritures 8
    int procurement = 0;       // CheckCanChangeItems 1 ... CheckCanInputPaymentRequests 16
    bool canViewBranches = false; // CheckCanViewBranches
    ExpensePayment payment = ExpensePayment::Otherwise;

    bool operator==(const UserRights&) const = default;

    // What a user ID new to the list starts with: he enters his own time, nothing else.
    static UserRights NewUserDefaults();
};

// The boxes as a stored rights text shows them (a short or null text reads as blanks), with
// the boxes' own rules applied: approval brings time entry, "paid when approved" wins over
// "paid when authorised".
UserRights DecodeUserRights(const QString& permissions);
// Positions 1 to 8 from the boxes, then positions 9 to 150 of the edited text unchanged.
QString EncodeUserRights(const UserRights& rights, const QString& editedPermissions);

// The contact-type slot of the users' own type, which cannot be given the add right.
inline constexpr int kQuorMemberSlot = 16;
// A contact-type mask kept consistent: add implies view and change, every other right implies
// view, and the users' own type never gets add.
int ConsistentContactRights(int mask, int slot);
// The contact-type mask of a slot (10 to 149); 0 outside the slots.
int ContactTypeRights(const QString& permissions, int slot);
// Writes a slot's consistent mask; other positions are kept (padded to 150).
QString WithContactTypeRights(const QString& permissions, int slot, int mask);

} // namespace quorvane::admin
