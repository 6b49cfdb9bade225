#pragma once

#include "accounting/lines/detail_lines.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvane::accounting
{

// What an invoice page prints, taken from the window as it stands.
struct InvoicePageValues {
    QString trxNumber, contactNumber, contactName, addressA, addressB, addressC, state, zip, reason,
        date, subTotal, grandTotal, tax1, tax2, paid, unpaid;
    QList<DetailLine> lines;
};

// "Facture numéro 1043" / "Invoice Number 1043".
QString InvoiceTitle(const QString& uiLanguage, const QString& trxNumber);
// "Page 1 de 2" / "Page 1 of 2".
QString PageLabel(const QString& uiLanguage, int page, int pages);
// The page file's name: team, title and page label, made safe as a single path component.
QString PageFileName(const QString& team, const QString& title, const QString& pageLabel);
// Pages for that many lines: ten to a page, at least one.
int PageCount(int lines);

// A template line with every marker of page `page` replaced; values are HTML-escaped and an
// empty one shows as "&nbsp;".
QString FillTemplateLine(const QString& line, const InvoicePageValues& v, int page, int pages,
                         const QString& uiLanguage);

// Writes every page of the invoice from the template into `folder`; the paths written, in
// page order, or an empty list when a file could not be read or written (`error` says which).
QStringList WriteInvoicePages(const QString& templatePath, const QString& folder,
                              const QString& team, const QString& uiLanguage,
                              const InvoicePageValues& v, QString& error);

} // namespace quorvane::accounting
