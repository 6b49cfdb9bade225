/*
 * Works out what the card may show and allow for one contact type: the type's character in the
 * rights string becomes a number, weights are taken off it from the highest down, and the results
 * are combined with the document type, the menu states and the session's own rights.
 */
#include "contacts/card/contact_type_rights.h"

#include "contacts/contact_type_lookup.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

namespace quorvane::contacts
{

CardRights ContactTypeRightsFor(const core::SessionState& s, const QString& typeText,
                                const MenuRightStates& menus)
{
    CardRights r;
    r.slot = ContactTypeLookup(s).slotOfDisplayName(typeText);
    // A blank, code 32, gives mask 0 and so no right; '#', code 35, gives 3.
    r.mask = int(core::PermissionAt(s.UserPermissions, r.slot).unicode()) - 32;
    r.documentType = s.ContactTypeNamesFr[r.slot].left(8) == QLatin1String("Document");
    r.memberType = typeText == QLatin1String("QuorMember");

    int remaining = r.mask;
    auto take = [&remaining](int weight) {
        // A weight that fits is deducted, so later calls see only the rest; changing the order of
        // the calls below can change their answers.
        if (remaining >= weight) {
            remaining -= weight;
            return true;
        }
        return false;
    };
    const bool commercial = take(core::kContactPurchaseOrders);
    const bool invoices = take(core::kContactInvoices);
    const bool cheques = take(core::kContactCheques);
    const bool followUps = take(core::kContactFollowUps);
    const bool add = take(core::kContactAdd);
    const bool change = take(core::kContactChange);

    const bool d = r.documentType;
    r.commercialFields = commercial && !d;
    r.newPurchaseOrder = r.commercialFields && menus.purchaseOrdersEnabled && s.HasProcurementRight;
    r.invoiceList = invoices && !d;
    r.newInvoice = r.invoiceList && menus.invoicesEnabled && s.HasAccountingRight;
    r.chequeList = cheques && !d;
    r.newCheque = r.chequeList && menus.chequesEnabled && s.HasAccountingRight;
    r.followUps = followUps;
    r.add = add;
    r.download = d;
    r.uploadAndLog = d && add;
    r.webSite = !d;
    r.firstBlockSexOptions = !d;
    r.profileAndAgenda = !r.download;
    r.save = change;
    r.lockMemberNames = r.memberType;
    return r;
}

} // namespace quorvane::contacts
