/*
 * Turns an invoice into HTML pages, ten detail lines to a page. WriteInvoicePages reads the
 * template up to its closing body tag, runs the whole of it through FillTemplateLine for each
 * page, and writes the results with CRLF line ends. InvoiceTitle, PageLabel and PageFileName
 * together name a page, so the links between pages and the files written agree. Texts taken from
 * the invoice pass through Escaped before they enter the markup, since the markers are replaced
 * one after another in the same string.
 */
#include "accounting/invoices/invoice_pages.h"

#include "core/values/value_routines.h"
#include "shared_windows/user_output_folder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace quorvane::accounting
{

namespace
{

bool IsFrench(const QString& lang)
{
    // An exact, case-sensitive match: any other value, an empty one included, gives the English
    // wording.
    return lang == QLatin1String("FRENCH");
}

// Escaped so that a value can neither open markup nor form a marker of the template; what the
// page's single-byte encoding cannot hold goes as a character reference.
QString Escaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // One pass over the characters, so the '&' of an entity just added is not escaped again. A
    // contact named "=Zip=" becomes "&#61;Zip&#61;", which the later replacement of the zip marker
    // does not find.
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            out += QStringLiteral("&#39;");
            break;
        case '=':
            out += QStringLiteral("&#61;");
            break;
        default:
            // The codes 0x80 to 0x9F are controls here but printable characters in windows-1252,
            // so they go as references. 'é' (0xE9) stays as it is, 'œ' (0x153) becomes "&#339;".
            if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else if (c.unicode() > 0xFF)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}

QString Replace(const QString& line, const char* marker, const QString& value)
{
    return core::ReplaceAllHtml(line, QString::fromLatin1(marker), value);
}

QByteArray Encoded(const QString& text)
{
    // Qt may be built without this codec. Latin-1 differs from it only in 0x80 to 0x9F, a range
    // Escaped has already turned into references.
    QStringEncoder encoder("windows-1252");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

} // namespace

QString InvoiceTitle(const QString& uiLanguage, const QString& trxNumber)
{
    return (IsFrench(uiLanguage) ? QStringLiteral("Facture numéro ")
                                 : QStringLiteral("Invoice Number ")) +
           trxNumber;
}

QString PageLabel(const QString& uiLanguage, int page, int pages)
{
    return QStringLiteral("Page %1%2%3")
        .arg(page)
        .arg(IsFrench(uiLanguage) ? QStringLiteral(" de ") : QStringLiteral(" of "))
        .arg(pages);
}

QString PageFileName(const QString& team, const QString& title, const QString& pageLabel)
{
    QString name = team + QStringLiteral(" - ") + title + QStringLiteral(" - ") + pageLabel;
    // The extension is added after this call, so the call cannot alter it.
    name = shared_windows::SafeReportName(name);
    return name + QStringLiteral(".htm");
}

int PageCount(int lines)
{
    // Rounds up: 10 lines give 19 / 10 = 1 page, 11 give 20 / 10 = 2. An invoice without lines
    // still gets its one page.
    return lines <= 0 ? 1 : (lines + 9) / 10;
}

QString FillTemplateLine(const QString& line, const InvoicePageValues& v, int page, int pages,
                         const QString& uiLanguage)
{
    const QString twoSpaces = QStringLiteral("&nbsp;&nbsp;");
    QString s = line;
    s = Replace(s, "=TrxNo=", Escaped(v.trxNumber));
    s = Replace(s, "=NoContact=", Escaped(v.contactNumber));
    for (const char* m : {"=NomContact=", "=ContactName=", "=FullContactName="})
        s = Replace(s, m, twoSpaces + Escaped(v.contactName));
    const QString addresses[] = {v.addressA, v.addressB, v.addressC};
    const char* french[] = {"=AdresseA=", "=AdresseB=", "=AdresseC="};
    const char* english[] = {"=AddressA=", "=AddressB=", "=AddressC="};
    for (int i = 0; i < 3; ++i)
        s = Replace(s, french[i], twoSpaces + Escaped(addresses[i]));
    for (int i = 0; i < 3; ++i)
        s = Replace(s, english[i], twoSpaces + Escaped(addresses[i]));
    for (const char* m : {"=Province=", "=State="})
        s = Replace(s, m, twoSpaces + Escaped(v.state));
    s = Replace(s, "=Zip=", Escaped(v.zip));
    for (const char* m : {"=Remark=", "=Reason=", "=Remarque="})
        s = Replace(s, m, Escaped(v.reason));
    s = Replace(s, "=Page=", PageLabel(uiLanguage, page, pages));
    s = Replace(s, "=Date=", Escaped(v.date));
    s = Replace(s, "=SubTotal=", Escaped(v.subTotal));
    s = Replace(s, "=GrandTotal=", Escaped(v.grandTotal));
    for (const char* m : {"=TPS=", "=Tax1="})
        s = Replace(s, m, Escaped(v.tax1));
    for (const char* m : {"=TVP=", "=Tax2="})
        s = Replace(s, m, Escaped(v.tax2));
    s = Replace(s, "=TrxPaid=", Escaped(v.paid));
    s = Replace(s, "=TrxUnpaid=", Escaped(v.unpaid));
    for (int k = 1; k <= 10; ++k) {
        // Position in the whole invoice: row 3 of page 2 is index 10 + 3 - 1 = 12, the thirteenth
        // line. Rows past the end get empty values, so their markers go too.
        const int index = (page - 1) * 10 + k - 1;
        const bool present = index < v.lines.size();
        const DetailLine* l = present ? &v.lines[index] : nullptr;
        const QString n = QString::number(k);
        auto marker = [&](const char* word) {
            // The closing '=' keeps row 1 from matching the start of row 10's marker.
            return QLatin1Char('=') + QLatin1String(word) + n + QLatin1Char('=');
        };
        const QString amount = present ? l->CreditAmount.toText() : QString();
        s = core::ReplaceAllHtml(s, marker("Description"),
                                 present ? Escaped(l->Description1) : QString());
        s = core::ReplaceAllHtml(s, marker("Montant"), amount);
        s = core::ReplaceAllHtml(s, marker("Amount"), amount);
        s = core::ReplaceAllHtml(s, marker("Quant"), present ? l->Qty_Paid.toText2() : QString());
        s = core::ReplaceAllHtml(s, marker("Unit"), present ? l->UnitPrice.toText2() : QString());
    }
    return s;
}

QStringList WriteInvoicePages(const QString& templatePath, const QString& folder,
                              const QString& team, const QString& uiLanguage,
                              const InvoicePageValues& v, QString& error)
{
    QFile source(templatePath);
    if (!source.open(QIODevice::ReadOnly)) {
        error = templatePath;
        return {};
    }
    QStringDecoder decoder("windows-1252");
    const QByteArray bytes = source.readAll();
    QString text = decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
    // Reduced to bare line feeds so that each line gets exactly one CRLF when the page is written.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList body;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed() == QLatin1String("</body>"))
            break;
        body << line;
    }
    // A text ending in a line break splits into one extra empty entry. When the body tag ended the
    // loop, an empty last line is the template's own and stays.
    if (!body.isEmpty() && body.last().isEmpty() && !text.contains(QLatin1String("</body>")))
        body.removeLast();

    const int pages = PageCount(int(v.lines.size()));
    const QString title = InvoiceTitle(uiLanguage, v.trxNumber);
    auto path = [&](int p) {
        // Joined without a separator, so the folder must already end with one.
        return folder + PageFileName(team, title, PageLabel(uiLanguage, p, pages));
    };
    QStringList written;
    for (int p = 1; p <= pages; ++p) {
        QString page;
        for (const QString& line : body)
            page += FillTemplateLine(line, v, p, pages, uiLanguage) + QStringLiteral("\r\n");
        if (pages > 1) {
            // The last page links back to the first: 1, 2, 3, then 1 again. Only the name is
            // needed, so the next file need not exist yet.
            const QString next = path(p < pages ? p + 1 : 1);
            // Percent-encoding takes care of the blanks in the file name, HTML escaping of an '&'
            // left in the address.
            const QString href =
                QString::fromLatin1(QUrl::fromLocalFile(next).toEncoded()).toHtmlEscaped();
            page += QStringLiteral("<p align=\"center\"><b><a href=\"") + href +
                    QStringLiteral("\">\r\n<font face=\"Arial\" size=\"2\">=page "
                                   "suivante=</font></a></b></p>\r\n");
        }
        page += QStringLiteral("</body>\r\n");
        QFile out(path(p));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(Encoded(page)) < 0) {
            error = path(p);
            return {};
        }
        written << path(p);
    }
    return written;
}

} // namespace quorvane::accounting
