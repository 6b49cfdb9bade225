/*
 * Reads and writes a permissions text in which each position, counted from 1, holds one right or a
 * small set of them. Some positions are plain '0' or '1' flags; others pack a bit mask into one
 * character as 32 plus the mask, so a blank is the empty mask. DecodeRights reads both kinds and
 * combines them into the flags of DecodedRights.
 */
#include "core/values/rights_string.h"

namespace quorvane::core
{

namespace
{
QChar blank()
{
    return QLatin1Char(' ');
}

bool notZero(const QString& p, int position)
{
    // Only a '0' withholds the right: a blank, such as padding leaves, counts as not zero.
    return PermissionAt(p, position) != QLatin1Char('0');
}

} // namespace

QChar RightsChar(int mask)
{
    // Masks 0 to 127 become characters 32 to 159, so 5 gives '%' (37). A mask out of range is
    // stored as a blank, which reads back as 0.
    if (mask < 0 || mask > 127)
        return blank();
    return QChar(char16_t(32 + mask));
}

int ReadRightsChar(QChar stored, RightsField field)
{
    int value = int(stored.unicode()) - 32;
    if (value < 0)
        return 0;
    int highest = 64;
    switch (field) {
    case RightsField::Accounting:
    case RightsField::Profile:
        // These fields drop the 32 and 16 parts before the mask is read: a stored 'U' (85) is 53,
        // then 21, then 5, which gives bits 4 and 1.
        if (value >= 32)
            value -= 32;
        if (value >= 16)
            value -= 16;
        highest = 8;
        break;
    case RightsField::Procurement:
        if (value >= 32)
            value -= 32;
        highest = 16;
        break;
    case RightsField::ContactType:
        break;
    }
    int mask = 0;
    // Takes each bit at most once, from the highest down. A value too large for the field
    // therefore sets all of its bits, and what remains is ignored.
    for (int bit = highest; bit >= 1; bit /= 2) {
        if (value >= bit) {
            mask |= bit;
            value -= bit;
        }
    }
    return mask;
}

QString PadPermissions(const QString& stored)
{
    // Adding a full length of blanks and then cutting pads a short text and trims a long one in
    // one step.
    return (stored + QString(kPermissionsLength, blank())).left(kPermissionsLength);
}

QChar PermissionAt(const QString& permissions, int position)
{
    if (position < 1 || position > permissions.size())
        return blank();
    return permissions.at(position - 1);
}

QString WithRightsChar(const QString& permissions, int position, int mask)
{
    // Padding first makes every valid position exist, even in an empty text; a position out of
    // range returns the padded text with nothing replaced.
    QString p = PadPermissions(permissions);
    if (position >= 1 && position <= kPermissionsLength)
        p[position - 1] = RightsChar(mask);
    return p;
}

QString BasicProfile()
{
    return PadPermissions(QStringLiteral("11000"));
}

QString NewTeamAdministratorRights()
{
    return PadPermissions(QStringLiteral("11111"));
}

DecodedRights DecodeRights(const QString& p, const QString& activityCategories,
                           const QString& branchContactType)
{
    DecodedRights r;
    r.administration = true;
    // Compared over the text's own length, as the rights text always has 150 characters.
    r.contacts =
        (QStringLiteral("11000") + QString(kPermissionsLength, blank())).left(p.size()) != p;
    r.activities =
        notZero(p, kActivityManagementPosition) && activityCategories != QLatin1String("_NONE_");
    r.hasTimeManagementRight = notZero(p, kTimeSheetViewingPosition);
    r.timeManagement = r.hasTimeManagementRight;
    // Time sheets and time management are never both on, so timeManagement has to be set before
    // this line.
    r.timeSheets = notZero(p, kTimeEntryPosition) && !r.timeManagement;
    r.userAdministration = notZero(p, kUserAdministrationPosition);
    // This flag works the other way round: '1' takes the payroll export away, while '0' or a blank
    // leaves it.
    r.exportPayroll = PermissionAt(p, kNoTimeBillingPosition) != QLatin1Char('1');

    const int procurement =
        ReadRightsChar(PermissionAt(p, kProcurementPosition), RightsField::Procurement);
    r.paymentRequests = procurement & kProcurementPaymentRequests;
    r.shipping = procurement & kProcurementReceiving;
    r.purchaseOrders = procurement & kProcurementPurchaseOrders;
    // The purchase-order right shows the inventory entry too.
    r.inventory =
        procurement & (kProcurementPurchaseOrders | kProcurementAddItems | kProcurementChangeItems);
    // Inventory takes no part in this test, so the separator does not depend on it.
    r.hasProcurementRight = r.paymentRequests || r.shipping || r.purchaseOrders;
    r.procurementSeparator = r.hasProcurementRight;

    const int accounting =
        ReadRightsChar(PermissionAt(p, kAccountingPosition), RightsField::Accounting);
    r.journalEntries = accounting & kAccountingJournalEntries;
    r.invoices = accounting & kAccountingInvoices;
    r.cheques = accounting & kAccountingCheques;
    r.glAccounts = accounting & kAccountingGLAccounts;
    r.hasAccountingRight = accounting != 0;
    r.accounting = r.hasAccountingRight;

    const int profile = ReadRightsChar(PermissionAt(p, kProfilePosition), RightsField::Profile);
    r.payExpensesWhenAuthorized = profile & kProfilePayWhenAuthorized;
    r.payExpensesWhenApproved = profile & kProfilePayWhenApproved;
    r.canViewAllBranches = profile & kProfileAllBranches;
    r.canBillTime = profile & kProfileBillsTime;
    // Seeing all branches is not enough: without a branch contact type the entry stays off.
    r.branches = r.canViewAllBranches && !branchContactType.isEmpty();
    return r;
}

} // namespace quorvane::core
