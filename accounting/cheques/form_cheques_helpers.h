#pragma once
// Helpers shared by the files of the cheque window's document.

#include "accounting/cheques/form_cheques_document_texts.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/registers/cheque_store.h"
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

inline void LetEventsRun()
{
    QCoreApplication::processEvents();
}

// The fields a cheque line and a line of the line table hold under the same names.
template <typename From, typename To> void CopySharedLineFields(const From& f, To& t)
{
    t.Line_Number = f.Line_Number;
    t.Revision = f.Revision;
    t.EffectiveDate = f.EffectiveDate;
    t.GLaccountName = f.GLaccountName;
    t.Reference = f.Reference;
    t.Description1 = f.Description1;
    t.AssetNumber = f.AssetNumber;
    t.Comment = f.Comment;
    t.Tax1Amount = f.Tax1Amount;
    t.Tax2Amount = f.Tax2Amount;
    t.TAX3amount = f.TAX3amount;
    t.TAX1applies = f.TAX1applies;
    t.TAX2applies = f.TAX2applies;
    t.TAX3applies = f.TAX3applies;
    t.Qty_Paid = f.Qty_Paid;
    t.LineState = f.LineState;
    t.LastUpdatedBy = f.LastUpdatedBy;
    t.UnitPrice = f.UnitPrice;
    t.LineTotal = f.LineTotal;
}

// The line table holds a cheque line's debit account and amount where an invoice line holds
// its credit ones.
inline DetailLine ToDetailLine(const ChequeLine& c, int row)
{
    DetailLine d;
    CopySharedLineFields(c, d);
    d.RowNumber = row;
    d.CreditGLAccount = c.DebitGLAccount;
    d.CreditAmount = c.DebitAmount;
    return d;
}

inline ChequeLine ToChequeLine(const DetailLine& d)
{
    ChequeLine c;
    CopySharedLineFields(d, c);
    c.DebitGLAccount = d.CreditGLAccount;
    c.DebitAmount = d.CreditAmount;
    return c;
}

inline QList<DetailLine> ToDetailLines(const QList<ChequeLine>& lines)
{
    QList<DetailLine> out;
    for (const ChequeLine& l : lines)
        out << ToDetailLine(l, int(out.size()) + 1);
    return out;
}

} // namespace quorvane::accounting::cheque_doc_helpers
