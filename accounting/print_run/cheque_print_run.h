#pragma once

#include "accounting/registers/cheque_store.h"
#include "core/data/recordset.h"
#include "core/values/money.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// ---------------------------------------------------------------- cheque numbers

// A cheque number's prefix and its trailing digits (at most 99 of them).
struct ChequeNumberParts {
    QString prefix;
    QString digits;
};
ChequeNumberParts SplitChequeNumber(const QString& number);
// The prefix, then the digits' value plus `add`, at least as wide as the digits were.
QString AdvanceChequeNumber(const QString& number, int add);
inline QString FollowingChequeNumber(const QString& number)
{
    return AdvanceChequeNumber(number, 1);
}
// The last number of a range of `count` cheques that starts at `first`.
inline QString ChequeRangeEnd(const QString& first, int count)
{
    return AdvanceChequeNumber(first, count - 1);
}
// The prefix and as many nines as the digits (at most eleven).
QString DefaultLastChequeNumber(const QString& number);
// Prefix by text, then digits by value (so 99 comes before 100): <0, 0 or >0.
int CompareChequeNumbers(const QString& a, const QString& b);

// ---------------------------------------------------------------- the cheque page

// What one printed cheque shows.
struct ChequePrintValues {
    PayeeSnapshot payee;
    QString chequeDate; // as the computer writes a short date
    QString number;
    QString amountText; // "#0.00"; empty for a zero amount
    QList<ChequeLine> lines;
    bool french = true;
};
// The cheque date in the computer's short date form, with month names in the session's language
// where that form names the month.
QString ChequeDateText(const QDate& date, bool french, const QLocale& computer);
// The template's lines with every marker filled; a line left blank prints as ".".
QStringList FillChequeTemplate(const QStringList& templateLines, const ChequePrintValues& v);
// The template read single-byte; nullopt when it cannot be read.
std::optional<QStringList> ReadChequeTemplate(const QString& path);

// Where cheque pages go: the chosen printer, a PDF file, or what a test reads.
class ChequePageSink
{
public:
    virtual ~ChequePageSink() = default;
    virtual void printLine(const QString& line) = 0;
    virtual void endPage() = 0;
    // Ends the document (the pages go to the printer); false when it could not be finished.
    virtual bool finish() = 0;
};
// Draws the lines in a fixed-pitch face, 11 points bold, one under the other.
std::unique_ptr<ChequePageSink> PrinterPageSink(QPrinter& printer);
// The shared printer chooser, then the printer chosen; where no printer is installed, the PDF
// file `pdfPath` instead, which the user is told of first. Null when the chooser was cancelled.
std::unique_ptr<ChequePageSink> ChooseChequePrinter(QWidget* parent, const QString& pdfPath);
// Where a run's cheques print for want of a printer: a file of the user's folder of cheque
// lists, named after the team and the run's numbers ("ACME - Checks 0101 to 0103.pdf").
QString ChequeRunPdfPath(const QString& team, const QString& uiLanguage, const QString& first,
                         const QString& last);

// ---------------------------------------------------------------- the list of payments

struct PaymentListEntry {
    QString transactionNumber, noTransit, noFolio, amount, contactName;
};
// One template line of page `page` of `pages` filled; values are escaped and an empty one
// shows as "&nbsp;".
QString FillPaymentListLine(const QString& line, const QList<PaymentListEntry>& entries, int page,
                            int pages, const QString& title, const QString& total, bool french);
// Writes every page into `folder` from the template; the paths in page order, empty with
// `error` naming the file when a file could not be read or written.
QStringList WritePaymentListPages(const QString& templatePath, const QString& folder,
                                  const QString& team, const QString& title, const QString& total,
                                  const QList<PaymentListEntry>& entries, bool french,
                                  QString& error,
                                  const std::function<void(int page, int pages)>& onPage = {});

// ---------------------------------------------------------------- the run

// A cheque of the register's list as the run reads it.
struct ListedCheque {
    qint64 id = 0;
    QString transactionNumber, status, trxDate, contactNumber;
    core::Money invoiceTotal;
    QString noTransit, noFolio, contactName;
    QString branch; // Succursale
};
ListedCheque ListedChequeAt(const core::Recordset& rs, int row);

// One cheque that this run put in circulation.
struct PrintedCheque {
    qint64 id = 0;
    QString transactionNumber;
    QString number;
    // The payee's contact type and the branch it was printed for, which its number's
    // "Destroyed" row carries when the form is spoiled.
    QString contactType, branch;
};

// What the run asks of its window besides message boxes.
class ChequePrintScreen
{
public:
    virtual ~ChequePrintScreen() = default;
    // The printer chooser; null when it was cancelled. `pdfPath` is the file the cheques print
    // to where no printer is installed.
    virtual std::unique_ptr<ChequePageSink> choosePrinter(const QString& pdfPath) = 0;
    // The spoiled-numbers dialog; nullopt when no range was named.
    virtual std::optional<std::pair<QString, QString>> spoiledRange(const QString& firstPrinted,
                                                                    const QString& lastPrinted) = 0;
    virtual void showReport(const QString& path, const QString& caption) = 0;
    // Presses the register's search.
    virtual void searchAgain() = 0;
    // The progress note while the list of payments is written; an empty text hides it.
    virtual void progress(const QString& text) { (void)text; }
};

struct PrintRunResult {
    QString next, last;           // the number boxes afterwards
    QList<PrintedCheque> printed; // in print order
    QStringList skipped;          // cheques another user changed meanwhile
    int reverted = 0;             // cheques put back to print
    QStringList notReverted;      // spoiled cheques whose batch failed
    QStringList paymentPages;     // the list of payments, when it was asked for
    // False where the run ended at once (no cheque to print, the printer chooser cancelled):
    // the window then leaves its mode and selection as they were.
    bool commonEnd = true;
};

// One print run: the list of payments, or the cheques printed, confirmed and the spoiled ones
// put back, as the register's print command runs it.
class ChequePrintRun
{
public:
    ChequePrintRun(core::SessionState& session, ChequePrintScreen& screen)
        : session_(session), screen_(screen)
    {
    }

    PrintRunResult run(const QList<ListedCheque>& selection, const QString& next,
                       const QString& last);

    // Stores one cheque in circulation under `number`, then prints its page. nullopt when the
    // cheque is no longer to issue (another user printed, cancelled or erased it), when its
    // payee card is gone, or when the store failed: nothing is printed then.
    std::optional<PrintedCheque> printOne(const ListedCheque& cheque, const QString& number,
                                          const QStringList& templateLines, ChequePageSink& sink);
    // Puts back the cheques of `printed` whose numbers lie in the range, each with its
    // "Destroyed" row in one batch; the count put back.
    int destroyRange(const QList<PrintedCheque>& printed, const QString& first, const QString& last,
                     QStringList& notReverted);

private:
    core::SessionState& session_;
    ChequePrintScreen& screen_;
};

} // namespace quorvane::accounting
