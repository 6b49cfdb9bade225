/*
 * Converts cheque lines to rows of the line table and back, and wraps two calls to the user
 * interface: the message box and the pending events. The functions keep no state. The two
 * conversions mirror each other field by field, so a field added to one and not to the other is
 * lost when a line goes through both.
 */
#pragma once
// Helpers shared by the files of the cheque window's document.

#include "accounting/cheque_store.h"
#include "accounting/detail_lines.h"
#include "accounting/form_cheques_document_texts.h"
#include "core/values/messages.h"

#include <QCoreApplication>
#include <QList>

namespace quorvane::accounting::cheque_doc_helpers
{

namespace D = cheque_doc_texts;

// The document's message boxes play no sound.
inline core::MsgAnswer Tell(const QString& text, core::MsgIcon icon,
                            core::MsgButtons buttons = core::MsgButtons::Ok)
{
    return core::ShowMessage(text, icon, buttons);
}

// Handles the events waiting at this moment, then returns. Slots may run during the call, so a
// caller must not assume that controls or data are unchanged after it.
inline void LetEventsRun()
{
    QCoreApplication::processEvents();
}

// The line table holds a cheque line's debit account and amount where an invoice line holds
// its credit ones.
inline DetailLine ToDetailLine(const ChequeLine& c, int row)
{
    DetailLine d;
    d.RowNumber = row;
    d.Line_Number = c.Line_Number;
    d.Revision = c.Revision;
    d.EffectiveDate = c.EffectiveDate;
    d.CreditGLAccount = c.DebitGLAccount;
    d.GLaccountName = c.GLaccountName;
    d.CreditAmount = c.DebitAmount;
    d.Reference = c.Reference;
    d.Description1 = c.Description1;
    d.AssetNumber = c.AssetNumber;
    d.Comment = c.Comment;
    d.Tax1Amount = c.Tax1Amount;
    d.Tax2Amount = c.Tax2Amount;
    d.TAX3amount = c.TAX3amount;
    d.TAX1applies = c.TAX1applies;
    d.TAX2applies = c.TAX2applies;
    d.TAX3applies = c.TAX3applies;
    d.Qty_Paid = c.Qty_Paid;
    d.LineState = c.LineState;
    d.LastUpdatedBy = c.LastUpdatedBy;
    d.UnitPrice = c.UnitPrice;
    d.LineTotal = c.LineTotal;
    return d;
}

// Reverses the debit and credit swap of ToDetailLine. RowNumber is dropped, since it is only the
// position in the table; Line_Number is what carries over.
inline ChequeLine ToChequeLine(const DetailLine& d)
{
    ChequeLine c;
    c.Line_Number = d.Line_Number;
    c.Revision = d.Revision;
    c.EffectiveDate = d.EffectiveDate;
    c.DebitGLAccount = d.CreditGLAccount;
    c.GLaccountName = d.GLaccountName;
    c.DebitAmount = d.CreditAmount;
    c.Reference = d.Reference;
    c.Description1 = d.Description1;
    c.AssetNumber = d.AssetNumber;
    c.Comment = d.Comment;
    c.Tax1Amount = d.Tax1Amount;
    c.Tax2Amount = d.Tax2Amount;
    c.TAX3amount = d.TAX3amount;
    c.TAX1applies = d.TAX1applies;
    c.TAX2applies = d.TAX2applies;
    c.TAX3applies = d.TAX3applies;
    c.Qty_Paid = d.Qty_Paid;
    c.LineState = d.LineState;
    c.LastUpdatedBy = d.LastUpdatedBy;
    c.UnitPrice = d.UnitPrice;
    c.LineTotal = d.LineTotal;
    return c;
}

inline QList<DetailLine> ToDetailLines(const QList<ChequeLine>& lines)
{
    QList<DetailLine> out;
    // The size before the append plus one gives rows counted from 1 in list order: three lines
    // become rows 1, 2 and 3, whatever their Line_Number.
    for (const ChequeLine& l : lines)
        out << ToDetailLine(l, int(out.size()) + 1);
    return out;
}

} // namespace quorvane::accounting::cheque_doc_helpers
