#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvane::contacts
{

// What the contact window hands over to other windows during a session (the last contact
// shown); a new session starts without it.
struct ContactsSession {
    QString LastContactNumber;
    QString LastContactName;
    QString LastContactSkills;
    // The contact whose ratings LastContactSkills holds, so that they are never written into
    // another contact's row.
    QString LastContactSkillsOwner;
    // The invoice number a cheque opened from the history must carry, or "N/A" for any.
    QString ChequeInvoiceFilter;
    // The ID of the one cheque row an opener names, where its number is shared (an order's
    // cheques); 0 for none. Taken by the cheque window's next show.
    qint64 ChequeTransactionID = 0;
};

} // namespace quorvane::contacts
