#pragma once

#include <QChar>
#include <QString>

namespace quorvane::core
{

// A user's rights live in one text of 150 characters (Employes.Permissions, the session's
// UserPermissions). Positions count from 1:
//   1 "1": may not bill time        2 time entry        3 activity management
//   4 time sheets of others, schedules, delegation     5 user administration
//   6 accounting, 7 procurement, 8 profile: one rights character each
//   9 no right      10 to 149: one rights character per contact-type slot      150 no slot
inline constexpr int kPermissionsLength = 150;

inline constexpr int kNoTimeBillingPosition = 1;
inline constexpr int kTimeEntryPosition = 2;
inline constexpr int kActivityManagementPosition = 3;
inline constexpr int kTimeSheetViewingPosition = 4;
inline constexpr int kUserAdministrationPosition = 5;
inline constexpr int kAccountingPosition = 6;
inline constexpr int kProcurementPosition = 7;
inline constexpr int kProfilePosition = 8;

// Accounting bits.
inline constexpr int kAccountingGLAccounts = 1;
inline constexpr int kAccountingCheques = 2;
inline constexpr int kAccountingInvoices = 4;
inline constexpr int kAccountingJournalEntries = 8;
// Procurement bits.
inline constexpr int kProcurementChangeItems = 1;
inline constexpr int kProcurementAddItems = 2;
inline constexpr int kProcurementPurchaseOrders = 4;
inline constexpr int kProcurementReceiving = 8;
inline constexpr int kProcurementPaymentRequests = 16;
// Profile bits.
inline constexpr int kProfileBillsTime = 1;
inline constexpr int kProfileAllBranches = 2;
inline constexpr int kProfilePayWhenApproved = 4;
inline constexpr int kProfilePayWhenAuthorized = 8;
// Contact-type bits.
inline constexpr int kContactView = 1;
inline constexpr int kContactChange = 2;
inline constexpr int kContactAdd = 4;
inline constexpr int kContactFollowUps = 8;
inline constexpr int kContactCheques = 16;
inline constexpr int kContactInvoices = 32;
inline constexpr int kContactPurchaseOrders = 64;

// Which bits a rights character defines; the reader drops the others.
enum class RightsField { Accounting, Procurement, Profile, ContactType };

// The character that stores a bit set: the one whose Unicode code is 32 plus the mask, so that
// a blank means no right. Masks outside 0 to 127 give a blank.
QChar RightsChar(int mask);
// The bits a stored character holds for its field. The code less 32 is read (below 0: no bit);
// high values that the field does not define are first taken off (accounting and profile: 32,
// then 16; procurement: 32), then the bits are taken from the field's highest one down.
int ReadRightsChar(QChar stored, RightsField field);

// The stored value as the session holds it: followed by 150 blanks and cut to 150.
QString PadPermissions(const QString& stored);
// The character at a position (counted from 1); a blank past the end.
QChar PermissionAt(const QString& permissions, int position);
// Writes the rights character of a mask at a position, padding the text to 150 first.
QString WithRightsChar(const QString& permissions, int position, int mask);
// "11000" followed by blanks: may not bill time, enters his own time, nothing else.
QString BasicProfile();
// "11111" followed by blanks: the first administrator of a new team.
QString NewTeamAdministratorRights();

// What a rights text gives the session: the rights flags and the state of each menu entry.
struct DecodedRights {
    bool hasTimeManagementRight = false;
    bool hasAccountingRight = false;
    bool hasProcurementRight = false;
    bool payExpensesWhenAuthorized = false;
    bool payExpensesWhenApproved = false;
    bool canViewAllBranches = false;
    bool canBillTime = false;

    // Visible entries.
    bool administration = true;
    bool contacts = false;
    bool activities = false;         // menuRegroupements
    bool timeManagement = false;     // menuActivites, menuLine3, menuDeleger, menuSetRole
    bool timeSheets = false;         // menuGesTemps
    bool userAdministration = false; // menuAdminUsagers, menuGroupings
    bool exportPayroll = false;
    bool paymentRequests = false;
    bool shipping = false;
    bool purchaseOrders = false;
    bool inventory = false;
    bool procurementSeparator = false; // menuLine1
    bool accounting = false;
    bool branches = false; // menuLine2, menuSuccursale
    // Enabled accounting entries.
    bool journalEntries = false;
    bool invoices = false;
    bool cheques = false;
    bool glAccounts = false;
};

DecodedRights DecodeRights(const QString& permissions, const QString& activityCategories,
                           const QString& branchContactType);

} // namespace quorvane::core
