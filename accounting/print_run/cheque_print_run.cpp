/*
 * Prints the cheques still to issue, or writes their list as HTML pages, and takes spoiled numbers
 * back afterwards. run() drives it all: it filters the selection, settles the number range and the
 * printer, then calls printOne() for each cheque and destroyRange() for a range reported as
 * spoiled. Each cheque is marked in the database before its page is drawn, so a page goes out only
 * for a row this run has claimed. Cheque numbers are handled as text, a prefix plus trailing
 * digits, which keeps leading zeros and allows any length an integer could not hold.
 */
#include "accounting/print_run/cheque_print_run.h"

#include "accounting/invoices/invoice_pages.h"
#include "accounting/print_run/cheque_print_texts.h"
#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/user_output_folder.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUrl>

namespace quorvane::accounting
{

namespace T = cheque_print_texts;
using core::FieldValue;
using core::Money;
using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;
using core::RowReader;
using core::SqlStatement;

// ---------------------------------------------------------------- cheque numbers

ChequeNumberParts SplitChequeNumber(const QString& number)
{
    // Walks back from the end while it finds digits, taking 99 at most. "A-0099" splits into "A-"
    // and "0099"; "12B" ends in a letter, so all of it is prefix and the digits are empty. The
    // test for codes below 128 keeps out other scripts' digits, which isDigit() accepts but the
    // '0' comparisons and text ordering further down do not handle.
    int start = int(number.size());
    while (start > 0 && number.size() - start < 99 && number.at(start - 1).isDigit() &&
           number.at(start - 1).unicode() < 128)
        --start;
    return {number.left(start), number.mid(start)};
}

namespace
{

// The digits' value without its leading zeros ("" for zero).
QString Significant(const QString& digits)
{
    // "0042" gives "42" and "000" gives "". With the zeros gone, the longer of two results is the
    // larger number, which CompareChequeNumbers relies on.
    int i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    return digits.mid(i);
}

// Decimal digits plus a small count, digit by digit, whatever their length.
QString AddDigits(const QString& digits, int add)
{
    // Empty digits count as zero. The carry starts as the whole amount to add and may exceed one
    // digit: "9" plus 123 makes 132, which leaves 2 in place and puts 13 in front, giving "132".
    QString out = digits.isEmpty() ? QStringLiteral("0") : digits;
    int carry = add;
    for (int i = int(out.size()) - 1; i >= 0 && carry > 0; --i) {
        const int d = out.at(i).digitValue() + carry;
        out[i] = QChar(u'0' + d % 10);
        carry = d / 10;
    }
    if (carry > 0)
        out.prepend(QString::number(carry));
    return out;
}

} // namespace

QString AdvanceChequeNumber(const QString& number, int add)
{
    // Keeps the width of the digits and lets it grow only when the value needs it: "A0099" plus 1
    // gives "A0100", and "99" plus 1 gives "100". A negative count adds nothing. A number without
    // digits gains some, so "AB" plus 1 becomes "AB1".
    const ChequeNumberParts parts = SplitChequeNumber(number);
    QString value = AddDigits(parts.digits, qMax(0, add));
    const QString kept = Significant(value);
    value = kept.isEmpty() ? QStringLiteral("0") : kept;
    if (value.size() < parts.digits.size())
        value = QString(parts.digits.size() - value.size(), QLatin1Char('0')) + value;
    return parts.prefix + value;
}

QString DefaultLastChequeNumber(const QString& number)
{
    // Same prefix, every digit a nine, eleven nines at most: "A0123" gives "A9999". A number
    // already all nines comes back unchanged, and run() then refuses it as not above its start.
    const ChequeNumberParts parts = SplitChequeNumber(number);
    return parts.prefix + QString(qMin<qsizetype>(parts.digits.size(), 11), QLatin1Char('9'));
}

int CompareChequeNumbers(const QString& a, const QString& b)
{
    // The prefix decides first, so "B1" is above "A5" whatever the digits. With equal prefixes the
    // longer significant part is larger, which puts "A10" above "A9" where a plain text comparison
    // would not. "007" and "7" compare as equal. At equal length, text order is numeric order.
    const ChequeNumberParts pa = SplitChequeNumber(a);
    const ChequeNumberParts pb = SplitChequeNumber(b);
    if (const int c = pa.prefix.compare(pb.prefix); c != 0)
        return c;
    const QString va = Significant(pa.digits);
    const QString vb = Significant(pb.digits);
    if (va.size() != vb.size())
        return va.size() < vb.size() ? -1 : 1;
    return va.compare(vb);
}

// ---------------------------------------------------------------- the cheque page

namespace
{

QString Left(const QString& value, int width)
{
    // Pads or cuts to exactly the given width, so the columns after it on a fixed-pitch page do
    // not shift.
    return value.leftJustified(width, QLatin1Char(' '), true);
}

QString Right(const QString& value, int width)
{
    // Aligns to the right edge by putting the spaces in front and keeping the last characters:
    // "12.50" at width 12 gets seven spaces before it.
    const QString padded = QString(width, QLatin1Char(' ')) + value;
    return padded.right(width);
}

QString Slot(const char* stem, int slot)
{
    // Slot("=Amount", 3) gives "=Amount3=". The closing sign is needed: without it the marker of
    // slot 1 would also match the start of slot 12.
    return QString::fromLatin1(stem) + QString::number(slot) + QLatin1Char('=');
}

// One detail row of the cheque page. A default-built one is all empty and serves to blank the
// markers of an unused slot.
struct SlotValues {
    QString no, date, account, accountName, reference, amount, description;
};

QString FillSlot(QString line, int slot, const SlotValues& s)
{
    line.replace(Slot("=No", slot), s.no);
    line.replace(Slot("=Date", slot), s.date);
    line.replace(Slot("=GLAccount", slot), s.account);
    line.replace(Slot("=GLaccountName", slot), s.accountName);
    line.replace(Slot("=Reference", slot), s.reference);
    line.replace(Slot("=Amount", slot), s.amount);
    line.replace(Slot("=Description", slot), s.description);
    return line;
}

SlotValues LineSlot(const ChequeLine& l)
{
    // The values follow the field order of SlotValues, so moving a field there means moving it
    // here. The widths are those of the printed columns; the date goes in at its own length.
    return {QString::number(l.Line_Number), l.EffectiveDate,       Left(l.DebitGLAccount, 12),
            Left(l.GLaccountName, 25),      Left(l.Reference, 13), Right(l.LineTotal.toText(), 12),
            Left(l.Description1, 30)};
}

} // namespace

QString ChequeDateText(const QDate& date, bool french, const QLocale& computer)
{
    // Both ways keep the computer's short date pattern, so the order and separators are the
    // computer's own. The session's language only decides the language in which that pattern is
    // written out.
    const QLocale::Language language = french ? QLocale::French : QLocale::English;
    // A computer without regional settings writes English month names already.
    if (computer.language() == language || (!french && computer.language() == QLocale::C))
        return computer.toString(date, QLocale::ShortFormat);
    // Otherwise its form is kept and the month said as the session says it.
    return QLocale(language, computer.territory())
        .toString(date, computer.dateFormat(QLocale::ShortFormat));
}

QStringList FillChequeTemplate(const QStringList& templateLines, const ChequePrintValues& v)
{
    const int count = int(v.lines.size());
    // One element more than the 25 slots, so a slot number is its own index and element 0 stays
    // unused.
    QList<std::optional<SlotValues>> slotValues(26);
    for (int k = 1; k <= qMin(count, count > 15 ? 14 : 15); ++k)
        slotValues[k] = LineSlot(v.lines[k - 1]);
    if (count > 15) {
        Money rest;
        for (int k = 15; k <= count; ++k)
            rest += v.lines[k - 1].LineTotal;
        const QString lang = v.french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
        // The "Items 15 ..." label goes into the account column at 25 characters, where an
        // ordinary line has 12, and the account name is blanked with spaces. The subtotal wording
        // takes the place of the description.
        slotValues[15] = SlotValues{
            QString(),
            QString(10, QLatin1Char(' ')),
            Left(QStringLiteral("Items 15") + T::kSlotItems.in(lang) + QString::number(count), 25),
            QString(25, QLatin1Char(' ')),
            QString(),
            Right(rest.toText(), 12),
            T::kSubTotal.in(lang)};
    }
    // The stars leave no room to write digits before or after the amount. printOne() passes an
    // empty text for a zero total, which prints as "***$***".
    const QString amount = QStringLiteral("***$") + v.amountText + QStringLiteral("***");
    QStringList out;
    for (QString line : templateLines) {
        line.replace(QStringLiteral("=ContactNo="), Left(v.payee.Numero, 11));
        line.replace(QStringLiteral("=ContactName="), Left(v.payee.ContactName, 40));
        line.replace(QStringLiteral("=AddressA="), v.payee.AddressA);
        line.replace(QStringLiteral("=AddressB="), v.payee.AddressB);
        line.replace(QStringLiteral("=AddressC="), v.payee.AddressC);
        line.replace(QStringLiteral("=State="), v.payee.State);
        line.replace(QStringLiteral("=Zip="), v.payee.Postal_Code);
        line.replace(QStringLiteral("=Country="), v.payee.Country);
        line.replace(QStringLiteral("=Reason="), QString());
        line.replace(QStringLiteral("=CheckDate="), v.chequeDate);
        line.replace(QStringLiteral("=CheckNo="), v.number);
        line.replace(QStringLiteral("=CheckAmount="), amount);
        // Runs over all 25 slots, not just the filled ones, because a marker left alone would be
        // printed as it stands.
        for (int slot = 1; slot <= 25; ++slot)
            line = FillSlot(line, slot, slotValues[slot].value_or(SlotValues{}));
        // A line that is blank once its markers are filled goes out as a single dot, so the page
        // keeps its count of lines and none of them is empty.
        out << (line.trimmed().isEmpty() ? QStringLiteral(".") : line);
    }
    return out;
}

namespace
{

QString DecodeSingleByte(const QByteArray& bytes)
{
    // Windows-1252 differs from Latin-1 in the codes 0x80 to 0x9F, the euro sign among them.
    // Latin-1 is used only where Qt offers no such converter.
    QStringDecoder decoder("windows-1252");
    return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes);
}

QByteArray EncodeSingleByte(const QString& text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
}

QStringList TemplateLines(const QByteArray& bytes)
{
    QString text = DecodeSingleByte(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending in a line break splits into one empty piece too many: "a\r\nb\r\n" gives "a",
    // "b" and "". Only that last piece is removed; blank lines before it count as template lines.
    // An empty file gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Draws lines of text down the pages of a printer. Painting starts with the first line and a new
// page only with the first line after endPage(), so a run that prints nothing opens no print job.
// The printer is held by reference and has to outlive the sink.
class PainterSink : public ChequePageSink
{
public:
    explicit PainterSink(QPrinter& printer) : printer_(printer)
    {
        // Both families are fixed-pitch, with a typewriter style as fallback, because the columns
        // are lined up with spaces.
        font_.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
        font_.setStyleHint(QFont::TypeWriter);
        font_.setPointSize(11);
        font_.setBold(true);
    }
    ~PainterSink() override
    {
        // Closes the print job when finish() was not called.
        if (painter_.isActive())
            painter_.end();
    }
    void printLine(const QString& line) override
    {
        if (!begin())
            return;
        if (pageDue_) {
            printer_.newPage();
            pageDue_ = false;
            y_ = 0;
        }
        // Measured for the printer, since its resolution differs from the screen's and screen
        // metrics would set the wrong line spacing.
        const QFontMetrics metrics(font_, &printer_);
        // A template longer than the form goes on over further pages rather than off its edge.
        if (y_ > 0 && y_ + metrics.lineSpacing() > printer_.height()) {
            printer_.newPage();
            y_ = 0;
        }
        // drawText() takes the baseline, so the ascent is added to keep the first line from being
        // cut off at the top.
        painter_.drawText(0, y_ + metrics.ascent(), line);
        y_ += metrics.lineSpacing();
    }
    // The next line starts a page: no empty page follows the last cheque.
    void endPage() override { pageDue_ = painter_.isActive(); }
    // With no line printed there is nothing to end, and that counts as success.
    bool finish() override { return !painter_.isActive() || painter_.end(); }

private:
    bool begin()
    {
        if (painter_.isActive())
            return true;
        if (!painter_.begin(&printer_))
            return false;
        painter_.setFont(font_);
        return true;
    }

    QPrinter& printer_;
    QPainter painter_;
    QFont font_;
    bool pageDue_ = false;
    int y_ = 0;
};

} // namespace

std::optional<QStringList> ReadChequeTemplate(const QString& path)
{
    // Also reads the template of the payment list. Nullopt means the file could not be opened; an
    // empty file is a valid result with no lines.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return TemplateLines(file.readAll());
}

std::unique_ptr<ChequePageSink> PrinterPageSink(QPrinter& printer)
{
    return std::make_unique<PainterSink>(printer);
}

std::unique_ptr<ChequePageSink> ChooseChequePrinter(QWidget* parent, const QString& pdfPath)
{
    shared_windows::ProgramPrinter& printer = shared_windows::ProgramPrinter::instance();
    // Without an installed printer the output goes to the PDF path and no dialog is shown. With
    // one, the person chooses, and a null result means no choice was made, so the caller must not
    // print.
    if (printer.installed().isEmpty()) {
        // The person is told where the forms go before they print.
        core::ShowMessage(shared_windows::NoPrinterMessage(pdfPath), MsgIcon::Information);
        printer.chooseFile(pdfPath);
    } else if (!shared_windows::ChoosePrinter(parent, pdfPath)) {
        return nullptr;
    }
    return PrinterPageSink(shared_windows::ProgramPrinter::printer());
}

QString ChequeRunPdfPath(const QString& team, const QString& uiLanguage, const QString& first,
                         const QString& last)
{
    // The last number is added only when it differs, so a run of a single cheque is named after
    // that one number.
    QString name = team + QStringLiteral(" - ") + T::kPdfName.in(uiLanguage) + first;
    if (last != first)
        name += T::kInstallTo.in(uiLanguage) + last;
    return shared_windows::StandInPdfPath(shared_windows::UserOutputFolder(T::kListFolder), name);
}

// ---------------------------------------------------------------- the list of payments

namespace
{

QString ListPageLabel(bool french, int page, int pages)
{
    // The same label goes into the page title and the file name, so both change together.
    return PageLabel(french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH"), page, pages) +
           QStringLiteral(" Pages");
}

QString Html(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

QString FillPaymentListLine(const QString& line, const QList<PaymentListEntry>& entries, int page,
                            int pages, const QString& title, const QString& total, bool french)
{
    // Called once for each template line of each page. Page 2, slot 1 gives index 0 + 25 = 25, the
    // 26th entry, which is shown with running number 26. Slots past the last entry get empty
    // texts, which removes their markers.
    const QString label = ListPageLabel(french, page, pages);
    // Values from the data are escaped before they enter the page, so a name with "&" or "<" shows
    // as typed. The "&nbsp;" below is markup already and must not be escaped.
    QString out = core::ReplaceAllHtml(line, QStringLiteral("=Titre="),
                                       Html(title + QStringLiteral(" - ") + label));
    out = core::ReplaceAllHtml(out, QStringLiteral("=Signature1="), QStringLiteral("&nbsp;"));
    out = core::ReplaceAllHtml(out, QStringLiteral("=Signature2="), QStringLiteral("&nbsp;"));
    out = core::ReplaceAllHtml(out, QStringLiteral("=NoPage="), Html(label));
    out = core::ReplaceAllHtml(out, QStringLiteral("=Total="), Html(total));
    for (int i = 1; i <= 25; ++i) {
        const int index = i - 1 + (page - 1) * 25;
        const PaymentListEntry e = index < entries.size() ? entries[index] : PaymentListEntry{};
        out = core::ReplaceAllHtml(out, Slot("=NoTransit", i), Html(e.noTransit));
        out = core::ReplaceAllHtml(out, Slot("=NoFolio", i), Html(e.noFolio));
        out = core::ReplaceAllHtml(out, Slot("=Montant", i), Html(e.amount));
        // The list's running number, which the column the entry marker names never held.
        out = core::ReplaceAllHtml(out, Slot("=No", i),
                                   index < entries.size() ? QString::number(index + 1) : QString());
        out = core::ReplaceAllHtml(out, Slot("=FullContactName", i), Html(e.contactName));
    }
    return out;
}

QStringList WritePaymentListPages(const QString& templatePath, const QString& folder,
                                  const QString& team, const QString& title, const QString& total,
                                  const QList<PaymentListEntry>& entries, bool french,
                                  QString& error,
                                  const std::function<void(int page, int pages)>& onPage)
{
    // Failure is reported as an empty list with the path concerned in error, first for the
    // template and later for a page that cannot be written.
    const std::optional<QStringList> source = ReadChequeTemplate(templatePath);
    if (!source) {
        error = templatePath;
        return {};
    }
    QStringList body;
    // Copying stops before the closing body tag so that the page links can be added inside the
    // body; the tag is put back at the end of each page.
    for (const QString& line : *source) {
        if (line.trimmed() == QLatin1String("</body>"))
            break;
        body << line;
    }
    // Rounds up to pages of 25: 25 entries give 49 / 25 = 1 and 26 give 50 / 25 = 2. An empty list
    // still gets one page.
    const int pages = qMax(1, int((entries.size() + 24) / 25));
    const QString lang = french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
    // Names a page's file. The links and the written file both go through here, so a link cannot
    // point to another name than the one used on disk.
    auto path = [&](int p) {
        return folder + PageFileName(team, title, ListPageLabel(french, p, pages));
    };
    auto link = [&](int p) {
        // The path is turned into an encoded file URL first and escaped for the attribute after
        // that; spaces and accents in a folder or title would otherwise break the link.
        return QStringLiteral("<a href=\"") +
               Html(QString::fromLatin1(QUrl::fromLocalFile(path(p)).toEncoded())) +
               QStringLiteral("\">");
    };
    const QString fontOpen = QStringLiteral("<font face=\"Arial\" size=\"2\">");
    QStringList written;
    for (int p = 1; p <= pages; ++p) {
        if (onPage)
            onPage(p, pages);
        QString page;
        for (const QString& line : body)
            page += FillPaymentListLine(line, entries, p, pages, title, total, french) +
                    QStringLiteral("\r\n");
        // The links go round in a circle: the first page's back link leads to the last page, and
        // the last page's forward link to the first. A single page has none.
        if (pages > 1) {
            page += QStringLiteral("<p align=\"center\"><b>") + link(p == 1 ? pages : p - 1) +
                    fontOpen + QStringLiteral("\r\n");
            page += (p == 1 ? (french ? QStringLiteral("=dernière page=")
                                      : QStringLiteral("=last page="))
                            : (french ? QStringLiteral("=page précédente=")
                                      : QStringLiteral("=previous page="))) +
                    QStringLiteral("</a>\r\n");
            page += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</b>\r\n");
            page += QStringLiteral("<b>") + link(p < pages ? p + 1 : 1) +
                    (p < pages ? (french ? QStringLiteral("=page suivante=")
                                         : QStringLiteral("=next page="))
                               : (french ? QStringLiteral("=première page=")
                                         : QStringLiteral("=first page="))) +
                    QStringLiteral("</font></a></b></p>\r\n");
        }
        page += QStringLiteral("</body>\r\n");
        Q_UNUSED(lang);
        QFile out(path(p));
        // The pages hold the payees' bank account numbers.
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // A failure here gives up the whole list. Pages written before it stay on disk, but the
        // caller receives no paths.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, ownerOnly) ||
            out.write(EncodeSingleByte(page)) < 0) {
            error = path(p);
            return {};
        }
        written << path(p);
    }
    return written;
}

// ---------------------------------------------------------------- the run

ListedCheque ListedChequeAt(const core::Recordset& rs, int row)
{
    const RowReader r(rs, row);
    ListedCheque c;
    c.id = r.integer("ID");
    c.transactionNumber = r.text("Transaction_Number");
    c.status = r.text("Status");
    // Cut to ten characters, the yyyy-MM-dd part, which is the form printOne() parses.
    c.trxDate = r.dateText("Trx_Date").left(10);
    c.contactNumber = r.text("ContactNumber");
    c.invoiceTotal = r.money("Invoice_Total");
    // These columns are read only when the recordset has them, so lists from queries without them
    // can use the same reader; the field is then empty.
    c.noTransit = r.hasColumn(QStringLiteral("NoTransit")) ? r.text("NoTransit") : QString();
    c.noFolio = r.hasColumn(QStringLiteral("NoFolio")) ? r.text("NoFolio") : QString();
    c.contactName = r.text("ContactName");
    c.branch = r.hasColumn(QStringLiteral("Succursale")) ? r.text("Succursale") : QString();
    return c;
}

namespace
{

// The status of a cheque not yet printed. It selects the cheques in run(), guards the update in
// printOne() and is restored by destroyRange(), so all three depend on the same spelling.
const QString kToIssue = QStringLiteral("À Émettre");

ChequeStamp StampNow(const core::SessionState& s)
{
    // The stamp takes the server's time, the same clock for all stations, while the last value is
    // this computer's own date.
    return {s.CurrentTeam, s.CurrentUserID, s.SessionMachineID,
            core::FormatDateTimeSql(FieldValue(core::ServerNow(s))),
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

QString AmountText(Money m)
{
    // Zero becomes an empty text, so it shows as a blank in the payment list.
    return m.isZero() ? QString() : m.toText();
}

} // namespace

// Reads first, then claims the row, then prints. A missing payee, unreadable lines or a refused
// update each return nullopt before anything reaches the sink, so run() can give the number to the
// next cheque.
std::optional<PrintedCheque> ChequePrintRun::printOne(const ListedCheque& cheque,
                                                      const QString& number,
                                                      const QStringList& templateLines,
                                                      ChequePageSink& sink)
{
    ChequeStore store(session_);
    // A missing card never lends the previous cheque's payee.
    const std::optional<PayeeSnapshot> payee = store.payee(cheque.contactNumber);
    if (!payee)
        return std::nullopt;
    // Every line of the cheque: those of its own invoice and those no other cheque claims.
    FieldValue filter(QStringLiteral("N/A"));
    const std::optional<QList<ChequeLine>> lines =
        store.readLines(cheque.transactionNumber, filter, cheque.id);
    if (!lines)
        return std::nullopt;
    // A missing or unreadable date falls back to today. The same date is stored in the row and
    // printed on the page.
    const QDate listed = QDate::fromString(cheque.trxDate, QStringLiteral("yyyy-MM-dd"));
    const QDate chequeDate = listed.isValid() ? listed : QDate::currentDate();
    const ChequeStamp w = StampNow(session_);
    core::Update up(QStringLiteral("Transactions"), w.team);
    up.set(QStringLiteral("Status"), QStringLiteral("En Circulation"))
        .set(QStringLiteral("MachineID"), w.machineId)
        .set(QStringLiteral("LastUpdatedDate"), w.stamp)
        .set(QStringLiteral("LastUpdatedBy"), w.userId)
        .set(QStringLiteral("Trx_Amount"), cheque.invoiceTotal.toFieldValue())
        .set(QStringLiteral("Trx_Date"), chequeDate.toString(QStringLiteral("yyyy-MM-dd")))
        .set(QStringLiteral("Trx_Printed_Date"), w.stamp.left(10))
        .set(QStringLiteral("Trx_Number"), number)
        .set(QStringLiteral("ContactNumber"), cheque.contactNumber);
    // Stores the payee's details on the transaction itself, from the same snapshot that fills the
    // page, so the row and the paper agree.
    for (const auto& [column, value] : SnapshotColumns(*payee))
        up.set(QString::fromLatin1(column), value);
    // Only while it is still to issue: a cheque another user printed meanwhile is not printed
    // twice.
    up.where(QStringLiteral("Transaction_Number"), cheque.transactionNumber)
        .where(QStringLiteral("ID"), cheque.id)
        .where(QStringLiteral("Status"), kToIssue);
    core::ServerCallRetry call(session_, QStringLiteral("CheckPrint"));
    const int rows = call.ExecuteSQL(up.statement());
    // The update has to hit exactly one row. Zero means the cheque no longer has the status to
    // issue, and printing it would put a second cheque on paper.
    if (!call.ok() || rows != 1)
        return std::nullopt;
    ChequePrintValues v;
    v.payee = *payee;
    v.chequeDate = ChequeDateText(chequeDate, session_.isFrench(), QLocale::system());
    v.number = number;
    v.amountText = AmountText(cheque.invoiceTotal);
    v.lines = *lines;
    v.french = session_.isFrench();
    // From here on the row is already marked as printed under this number.
    for (const QString& line : FillChequeTemplate(templateLines, v))
        sink.printLine(line);
    sink.endPage();
    // The contact type and branch are kept for destroyRange(), which files a spoiled number under
    // them.
    return PrintedCheque{cheque.id, cheque.transactionNumber, number, payee->ContactType,
                         cheque.branch};
}

// Gives each printed cheque in the range, both ends included, its old status back and records its
// number as destroyed. Each cheque has its own batch, so one that fails does not hold back the
// others; its number is added to notReverted instead.
int ChequePrintRun::destroyRange(const QList<PrintedCheque>& printed, const QString& first,
                                 const QString& last, QStringList& notReverted)
{
    int reverted = 0;
    // Taken once for the whole range. The refusal test in every batch compares against this same
    // stamp, so it must not be read again between the statements.
    const ChequeStamp w = StampNow(session_);
    for (const PrintedCheque& p : printed) {
        // For cheques 101 to 105 and a range of 102 to 103, only those two are handled. The
        // comparison is by value, so "0102" typed for "102" counts as the same number.
        if (CompareChequeNumbers(p.number, first) < 0 || CompareChequeNumbers(p.number, last) > 0)
            continue;
        // The order of the three statements matters: revert, insert, then the test. If the cheque
        // has meanwhile got another status, the revert matches no row, the test finds the row
        // without this run's stamp, and the insert is refused with it.
        core::SqlBatch batch;
        // The revert carries the run's stamp, by which the batch's last statement knows it took.
        batch << core::Update(QStringLiteral("Transactions"), w.team)
                     .set(QStringLiteral("Status"), kToIssue)
                     .set(QStringLiteral("Trx_Number"), QString())
                     .set(QStringLiteral("Trx_Printed_Date"), QString())
                     .set(QStringLiteral("MachineID"), w.machineId)
                     .set(QStringLiteral("LastUpdatedBy"), w.userId)
                     .set(QStringLiteral("LastUpdatedDate"), w.stamp)
                     .where(QStringLiteral("Transaction_Number"), p.transactionNumber)
                     .where(QStringLiteral("ID"), p.id)
                     .where(QStringLiteral("Status"), QStringLiteral("En Circulation"))
                     .where(QStringLiteral("Trx_Number"), p.number)
                     .statement();
        // The cheque itself goes back to issue without a number, so the spoiled number needs a row
        // of its own to stay accounted for.
        batch << core::Insert(QStringLiteral("Transactions"), w.team)
                     .value(QStringLiteral("Transaction_Number"), QStringLiteral("C"))
                     .value(QStringLiteral("RecordType"), QStringLiteral("AP"))
                     .value(QStringLiteral("Invoice_Number"), QStringLiteral("N/A"))
                     .value(QStringLiteral("ContactNumber"), QStringLiteral("Destroyed"))
                     .value(QStringLiteral("ContactName"), QStringLiteral("Destroyed"))
                     .value(QStringLiteral("Status"), QStringLiteral("Destroyed"))
                     // The register finds a cheque number, and counts the cancelled list's
                     // totals, within the user's contact types and branch: the spoiled number
                     // stands where its cheque stood.
                     .value(QStringLiteral("ContactType"), p.contactType)
                     .value(QStringLiteral("Succursale"), p.branch)
                     .value(QStringLiteral("MachineID"), w.machineId)
                     .value(QStringLiteral("LastUpdatedBy"), w.userId)
                     .value(QStringLiteral("LastUpdatedDate"), w.stamp)
                     .value(QStringLiteral("Trx_Number"), p.number)
                     .value(QStringLiteral("Trx_Printed_Date"), w.stamp.left(10))
                     .value(QStringLiteral("Trx_Cashed_Date"), w.stamp.left(10))
                     .value(QStringLiteral("Trx_Date"), w.today)
                     .statement();
        // Another user's change since the print leaves both rows as they were.
        batch << core::RefuseDocumentBatchIf(
            w.team,
            QStringLiteral("ID = ? AND NOT (Status = ? AND LastUpdatedDate = ? "
                           "AND LastUpdatedBy = ? AND MachineID = ?)"),
            {p.id, kToIssue, w.stamp, w.userId, w.machineId});
        core::ServerCallRetry call(session_, QStringLiteral("UnPrint+DestroyCheckNumber"));
        // A unique key clash is taken as the final answer instead of being tried again.
        call.endTriesOn(core::IsUniqueKeyViolation);
        call.ExecuteSQL(batch);
        if (call.ok())
            ++reverted;
        else
            notReverted << p.number;
    }
    return reverted;
}

PrintRunResult ChequePrintRun::run(const QList<ListedCheque>& selection, const QString& next,
                                   const QString& last)
{
    // Starts with the numbers as they came in, so an early return hands them back unchanged.
    PrintRunResult result{next, last, {}, {}, 0, {}, {}};
    // Ends up false on four ways out: a read-only user, a missing right, nothing to issue and no
    // printer chosen. The other returns leave it true.
    result.commonEnd = false;
    if (session_.CurrentUserID == QLatin1String("READONLY")) {
        core::ShowReadOnlyNotice();
        return result;
    }
    const QString lang = session_.UiLanguage;
    if (!HasChequeRight(session_)) {
        core::ShowMessage(T::kNoChequeRight.in(lang), MsgIcon::Critical);
        return result;
    }
    result.commonEnd = true;
    auto tell = [&](const QString& text, MsgIcon icon) { core::ShowMessage(text, icon); };
    auto ask = [&](const QString& text) {
        return core::ShowMessage(text, MsgIcon::Information, MsgButtons::YesNo) == MsgAnswer::Yes;
    };
    // Only the cheques still to issue are listed, counted and printed.
    QList<ListedCheque> toIssue;
    // The selection may hold cheques in other states. The status is as it was when listed, which
    // is why printOne() tests it again in the database.
    for (const ListedCheque& c : selection)
        if (c.status == kToIssue)
            toIssue << c;
    if (toIssue.isEmpty()) {
        tell(T::kNoCheques.in(lang), MsgIcon::Critical);
        result.commonEnd = false;
        return result;
    }
    // Yes writes the payment list and ends the run there, without touching a cheque. Printing
    // needs a new run answered with No.
    if (ask(T::kAskList.in(lang))) {
        QList<PaymentListEntry> entries;
        Money total;
        for (const ListedCheque& c : toIssue) {
            entries << PaymentListEntry{c.transactionNumber, c.noTransit, c.noFolio,
                                        AmountText(c.invoiceTotal), c.contactName};
            total += c.invoiceTotal;
        }
        const QString title = T::kListTitle.in(lang) +
                              core::FormatDateSql(FieldValue(core::ServerNow(session_))).left(10);
        const QString folder = shared_windows::UserOutputFolder(T::kListFolder);
        QString error;
        // The progress note is French in both languages.
        screen_.progress(QStringLiteral("Un instant SVP"));
        result.paymentPages = WritePaymentListPages(
            core::ProgramPath(T::kListTemplate.in(lang)), folder, session_.CurrentTeam, title,
            total.toText(), entries, session_.isFrench(), error, [this](int p, int pages) {
                screen_.progress(QStringLiteral("Page %1 de %2 Pages").arg(p).arg(pages));
            });
        screen_.progress(QString());
        // Pages are never fewer than one on success, so an empty result can only be a failure, and
        // error holds the path to show.
        if (result.paymentPages.isEmpty())
            tell(T::kNoListTemplate.in(lang) + error, MsgIcon::Critical);
        else
            screen_.showReport(result.paymentPages.first(), title);
        return result;
    }
    QString nextNumber = next.trimmed();
    if (nextNumber.isEmpty()) {
        core::ShowMessage(T::kNoNextNumber, MsgIcon::Information);
        return result;
    }
    const QString templatePath = core::ProgramPath(QStringLiteral("CheckTemplate.txt"));
    // A missing template and one that cannot be opened end in the same message, before any number
    // is used.
    const std::optional<QStringList> templateLines =
        QFileInfo::exists(templatePath) ? ReadChequeTemplate(templatePath) : std::nullopt;
    if (!templateLines) {
        tell(T::kNoTemplate1.in(lang) + templatePath + T::kNoTemplate2.in(lang), MsgIcon::Critical);
        return result;
    }
    QString lastNumber = last.trimmed();
    // With no last number the person confirms there are enough forms, and the limit becomes the
    // highest number of the same width: 0123 gives 9999. It is also returned in result.last.
    if (lastNumber.isEmpty()) {
        if (!ask(T::kEnoughForms.in(lang)))
            return result;
        lastNumber = DefaultLastChequeNumber(nextNumber);
        result.last = lastNumber;
    }
    // The last number has to be above the next one; an equal number is refused too.
    if (CompareChequeNumbers(nextNumber, lastNumber) >= 0) {
        tell(T::kLastBelowFirst.in(lang), MsgIcon::Critical);
        return result;
    }
    // Kept aside because nextNumber moves on while printing, and the spoiled forms dialog needs
    // the start of the run.
    const QString first = nextNumber;
    const int count = int(toIssue.size());
    core::ShowMessage(count == 1 ? T::kInstallOne.in(lang) + first + T::kInstallEnd.in(lang)
                                 : T::kInstallMany.in(lang) + first + T::kInstallTo.in(lang) +
                                       ChequeRangeEnd(first, count) + T::kInstallEnd.in(lang),
                      MsgIcon::None);
    // The run's numbers as far as its forms go, for the PDF file that stands in for a printer.
    const QString rangeEnd = ChequeRangeEnd(first, count);
    // When there are more cheques than forms, the file is named after the last form instead of the
    // number the full count would reach.
    std::unique_ptr<ChequePageSink> sink = screen_.choosePrinter(
        ChequeRunPdfPath(session_.CurrentTeam, lang, first,
                         CompareChequeNumbers(rangeEnd, lastNumber) > 0 ? lastNumber : rangeEnd));
    if (!sink) {
        result.commonEnd = false;
        return result;
    }
    // With next 101, last 102 and three cheques, 101 and 102 are printed, the next number becomes
    // 103 and the loop ends. The third cheque keeps its status and is not listed as skipped; it
    // remains for a later run.
    for (const ListedCheque& c : toIssue) {
        const std::optional<PrintedCheque> printed = printOne(c, nextNumber, *templateLines, *sink);
        if (!printed) {
            // The number stays for the next cheque.
            result.skipped << c.transactionNumber;
            continue;
        }
        result.printed << *printed;
        nextNumber = FollowingChequeNumber(nextNumber);
        if (CompareChequeNumbers(nextNumber, lastNumber) > 0)
            break;
    }
    // One past the last number used, or the starting number when nothing was printed.
    result.next = nextNumber;
    if (!result.printed.isEmpty())
        sink->finish();
    // Destroying the sink ends any painting still open, so the output is closed before the person
    // is asked whether all of it printed.
    sink.reset();
    if (!result.skipped.isEmpty())
        tell(T::kSkipped.in(lang) + result.skipped.join(QStringLiteral(", ")), MsgIcon::Warning);
    // With nothing on paper there can be no spoiled forms, so the questions below are left out.
    if (result.printed.isEmpty()) {
        screen_.searchAgain();
        return result;
    }
    // Taken from the printed list, since nextNumber already stands one further.
    const QString lastPrinted = result.printed.last().number;
    std::optional<std::pair<QString, QString>> range;
    // Each No opens the dialog again; a Yes, or a named range, ends the questions.
    while (!ask(T::kAllPrinted.in(lang))) {
        range = screen_.spoiledRange(first, lastPrinted);
        if (range)
            break;
    }
    // Still empty when the person answered that everything printed, and no row is changed then.
    if (range) {
        result.reverted =
            destroyRange(result.printed, range->first, range->second, result.notReverted);
        if (!result.notReverted.isEmpty())
            tell(T::kNotReverted.in(lang) + result.notReverted.join(QStringLiteral(", ")),
                 MsgIcon::Critical);
    }
    // The statuses have changed by now, so the screen is asked to search afresh.
    screen_.searchAgain();
    return result;
}

} // namespace quorvane::accounting
