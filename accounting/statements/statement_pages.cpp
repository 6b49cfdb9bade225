/*
 * Writes the run's trial balance, revenue and expense page and balance sheet as HTML, in French or
 * English. NameStatementPages must run first, since each page is opened at a path it sets and
 * links to the other two. Each page function opens its report, sends pieces in reading order
 * through WriteHtml, adds the links and closes the report. WriteHtml is given no target, so one
 * page has to be finished before the next is begun. Accounts, language, locale and branch scope
 * come from the StatementRun, whose accounts pointer must be set.
 */
#include "accounting/statements/statement_pages.h"

#include "core/values/value_routines.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/user_output_folder.h"

#include <QUrl>

namespace quorvane::accounting
{

using core::Money;
using shared_windows::HtmlReportWriter;
using shared_windows::WriteHtml;

namespace
{

// Both texts are read as UTF-8, which the accented French literals need. Some of them carry
// markup, so the result is not escaped here.
QString pick(const StatementRun& run, const char* french, const char* english)
{
    return QString::fromUtf8(run.french ? french : english);
}

// Names, numbers and types come from data: shown as they stand, never read as markup.
QString esc(const QString& text)
{
    return HtmlReportWriter::Escape(text);
}

// Begins with the percent sign and quote that end a width attribute: the opening pieces in
// writeSection stop right after width=" and the number follows. Placed after anything else, it
// would break the tag.
const QString kCellPiece = QStringLiteral(
    R"(%" valign="TOP" bgcolor="#FFFFFF"><font color="#000000" face="MS Sans Serif" size="-1" weight="1">)");
const QString kSectionTable =
    QStringLiteral(R"(<table border width="99%" cellspacing="0" bordercolor="#FFFFFF" >)");
const QString kCellEnd = QStringLiteral("</font></TD>");
const QString kRowEnd = QStringLiteral("</font></TD></tr>");
// Fills the cells that have no figure, so that they still hold content and keep their place in the
// row.
const QString kNbsp = QStringLiteral("&nbsp;");

// The label goes in as markup, unescaped; text that comes from data has to pass through esc first.
QString labelCell(int width, const QString& label)
{
    return QStringLiteral(R"(<TD align="LEFT" valign="MIDDLE" bgcolor="#FFFFFF" width=")") +
           QString::number(width) +
           QStringLiteral(R"(%"><font color="#800000" face="Comic Sans MS" size="3" weight="1">)") +
           label + kCellEnd;
}

// The end piece lets the last cell of a row close the row as well: kCellEnd leaves it open,
// kRowEnd adds the closing tr.
QString figureCell(int width, const QString& content, const QString& end = kCellEnd)
{
    return QStringLiteral(R"(<TD align="RIGHT" valign="MIDDLE" bgcolor="#FFFFFF" width=")") +
           QString::number(width) +
           QStringLiteral(
               R"(%"><font color="#800000" face="MS Sans Serif" size="-1" weight="1">)") +
           content + end;
}

// The whole type text searched in the list; an empty type occurs in every list.
bool inList(const QString& words, const QString& type)
{
    // The list is the text searched, not the type: "Expense" is found in " Dépense Expense", while
    // "Other Expense" is not. Part of a listed word matches too, and case counts. An account of
    // empty type is therefore added to both sections of a page, and cancels out when one total is
    // subtracted from the other.
    return words.contains(type, Qt::CaseSensitive);
}

// A block of heading, account rows and total row; gives the section's total. The total row's
// last cell ends as the caller says.
Money writeSection(const StatementRun& run, const QString& heading, const QString& words,
                   const QString& totalLabel, const QString& lastEnd)
{
    // The paragraph and font opened here are closed by the heading itself, so every heading passed
    // in must end with </font></p>.
    WriteHtml(QStringLiteral(
        R"(<p align="LEFT"><font face="Comic Sans MS" size="3" weight="1" color="#800000">)"));
    WriteHtml(heading);
    WriteHtml(kSectionTable);
    Money total;
    for (const StatementAccount& a : run.accounts->rows()) {
        if (!inList(words, a.GLaccountType))
            continue;
        // Balances are added with the sign they carry; nothing is turned around for credit
        // accounts. The sum uses the exact Money values, not the displayed text.
        total += a.FinalBalance;
        const QString amount = StatementAmount(a.FinalBalance, run.locale);
        // The widths add up to 100: 8 + 38 for number and name, four figure columns of 11, and 10
        // for the last. The total row is a separate table, so it lines up only because its label
        // takes 46, the sum of the first two.
        const struct {
            const char* opening;
            int width;
            QString content;
        } cells[] = {{R"(<td align="LEFT" width=")", 8, esc(a.GLaccount)},
                     {R"(<td align="LEFT" width=")", 38, kNbsp + esc(a.GLDescription)},
                     {R"(<td align="RIGHT" width=")", 11, amount},
                     {R"(<td align="RIGHT" width=")", 11, kNbsp},
                     {R"(<td align="RIGHT" width=")", 11, kNbsp},
                     {R"(<td align="RIGHT" width=")", 11, kNbsp},
                     {R"(<td align="CENTER" width=")", 10, kNbsp}};
        WriteHtml(QStringLiteral(R"(<tr valign="TOP">)"));
        for (int i = 0; i < 7; ++i)
            WriteHtml(QString::fromLatin1(cells[i].opening) + QString::number(cells[i].width) +
                      kCellPiece + cells[i].content + (i == 6 ? kRowEnd : kCellEnd));
    }
    WriteHtml(QStringLiteral("</table>"));
    WriteHtml(kSectionTable);
    WriteHtml(QStringLiteral("<tr>"));
    const QString amount = StatementAmount(total, run.locale);
    WriteHtml(labelCell(46, totalLabel));
    WriteHtml(figureCell(11, amount));
    // The total appears twice: under the accounts' balances, and in the next column, where the
    // page's closing result is also placed.
    WriteHtml(figureCell(11, amount));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(11, kNbsp));
    // The table is left open, and so is the row when lastEnd is kCellEnd. The caller closes them,
    // or first adds rows of its own to the same table.
    WriteHtml(figureCell(10, kNbsp, lastEnd));
    return total;
}

// The invitation line, then the anchor line.
void writeLink(const QString& invitation, const QString& path, const QString& closing)
{
    WriteHtml(QStringLiteral(R"(<p align="center"><b><font face="Arial" size="2">)") + invitation);
    // The address is escaped for the attribute even though it is already percent-encoded, since an
    // ampersand may remain in a URL. The closing piece must start with the quote and bracket that
    // end the href.
    WriteHtml(QStringLiteral(R"(<a href=")") + esc(PageAddress(path)) + closing);
}

// The pages a page links to, each with its French article and closing pieces.
enum class Page { TrialBalance, RevenueExpense, BalanceSheet };

void writeLinkTo(const StatementRun& run, Page page)
{
    // The invitation stops before the article because French needs a different one for each page:
    // "la Balance", "l'État", "le Bilan". English uses the invitation as it stands.
    const QString invite =
        pick(run, "Cliquez sur ce lien pour voir ", "Clic on this link to view the ");
    switch (page) {
    case Page::TrialBalance:
        writeLink(run.french ? invite + QStringLiteral("la ") : invite, run.TrialBalanceFile,
                  pick(run, R"(">Balance de Vérification</font></a></b></p>)",
                       R"(">Trial Balance</font></a></b></p>)"));
        break;
    case Page::RevenueExpense:
        writeLink(run.french ? invite + QStringLiteral("l'") : invite, run.RevenueExpenseFile,
                  pick(run, R"(">État des Revenus et Dépenses</font></a></b></p>)",
                       R"(">Revenue and Expenses</font></a></b></p>)"));
        break;
    case Page::BalanceSheet:
        writeLink(run.french ? invite + QStringLiteral("le ") : invite, run.BalanceSheetFile,
                  pick(run, R"(">Bilan</font></a></b></p>)", R"(">Statement</font></a></b></p>)"));
        break;
    }
}

// The consolidated English wording is passed in because the two titles differ in a capital letter,
// "version" and "Version". These titles also go into the file names, so changing the wording
// changes the paths. A run with scope None gets no suffix.
QString branchSuffix(const StatementRun& run, const char* consolidatedEnglish)
{
    switch (run.scope) {
    case BranchScope::Consolidated:
        return pick(run, " - Version Consolidée", consolidatedEnglish);
    case BranchScope::One:
        return pick(run, " pour la Succursale ", " for Branch ") + run.branch;
    case BranchScope::None:
        break;
    }
    return QString();
}

} // namespace

QString TrialBalanceTitle(const StatementRun& run)
{
    return pick(run, "Balance de Vérification", "Trial Balance") +
           branchSuffix(run, " - Consolidated version");
}

QString RevenueExpenseTitle(const StatementRun& run)
{
    return pick(run, "Revenus et Dépenses", "Revenue and Expenses") +
           branchSuffix(run, " - Consolidated Version");
}

// An empty start date means only an end is known, so the wording changes from a period between two
// dates to one ending on a date.
QString PeriodSubtitle(const StatementRun& run)
{
    if (!run.StatementStart.isEmpty())
        return pick(run, "pour la période du ", "for the period beginning on ") +
               run.StatementStart + pick(run, " au ", " to ") + run.StatementEnd;
    return pick(run, "pour la période terminant le ", "for the period ending on ") +
           run.StatementEnd;
}

QString BalanceSheetName(const StatementRun& run)
{
    return pick(run, "BILAN en date du ", "STATEMENT as of ") + run.StatementEnd;
}

QString BalanceSheetSubtitle(const StatementRun& run)
{
    switch (run.scope) {
    case BranchScope::Consolidated:
        return pick(run, "Version Consolidée pour toutes les Succursales",
                    "Consolidated version for all Branches.");
    case BranchScope::One:
        return pick(run, "pour la Succursale ", "for Branch ") + run.branch;
    case BranchScope::None:
        break;
    }
    return QString();
}

// Paths are built from the titles, so language, scope, branch and statement dates must be final
// before this call. Changing them afterwards would leave the page headings and the file names
// telling different things.
void NameStatementPages(StatementRun& run, const QString& folder)
{
    run.RevenueExpenseFile = shared_windows::ReportFilePath(
        folder, RevenueExpenseTitle(run), QStringLiteral(" ") + PeriodSubtitle(run));
    run.BalanceSheetFile = shared_windows::ReportFilePath(folder, BalanceSheetName(run));
    run.TrialBalanceFile = shared_windows::ReportFilePath(folder, TrialBalanceTitle(run));
}

// Only the decimal point is exchanged and no thousands separators are added: with a comma locale,
// "1234.50" becomes "1234,50".
QString StatementAmount(Money amount, const QLocale& locale)
{
    QString text = amount.toText();
    return text.replace(QLatin1Char('.'), locale.decimalPoint());
}

// Accents are removed before the URL is built, so a link opens its page only when the file is
// stored under the accent-free path; French titles such as "Balance de Vérification" depend on
// this. Full encoding then turns spaces into %20.
QString PageAddress(const QString& path)
{
    return QUrl::fromLocalFile(core::RemoveAccents(core::FieldValue(path)))
        .toString(QUrl::FullyEncoded);
}

bool WriteRevenueExpensePage(StatementRun& run)
{
    // When the report cannot be opened, nothing is written and CloseHtmlReport is not called.
    if (!shared_windows::OpenHtmlReport(run.RevenueExpenseFile, RevenueExpenseTitle(run),
                                        PeriodSubtitle(run)))
        return false;
    // writeSection both writes and adds up, so the order of the two calls is the order on the
    // page. Joining them in one subtraction would leave that order undefined.
    const Money revenue = writeSection(
        run, pick(run, "<b>Revenus</b></font></p>", "<b>Revenue</b></font></p>"),
        QStringLiteral(" Revenue"), pick(run, "Total des Revenus", "Revenue Total"), kCellEnd);
    // The revenue section ended its last cell with kCellEnd, so its row is closed here along with
    // the table.
    WriteHtml(QStringLiteral("</tr></table>"));
    const Money expense =
        writeSection(run, pick(run, "<b>Dépenses</b></font></p>", "<b>Expense</b></font></p>"),
                     QStringLiteral(" Dépense Expense"),
                     pick(run, "Total des Dépenses", "Expense Total"), kRowEnd);
    // The expense table is still open, so the result becomes one more row under the expense total.
    WriteHtml(QStringLiteral("<tr>"));
    // Equal totals count as a profit of zero. The label carries the sign and the amount is
    // absolute: revenue 900 and expense 1000 give "Loss" and 100.
    WriteHtml(
        labelCell(46, revenue >= expense ? QStringLiteral("Profit") : pick(run, "Perte", "Loss")));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(11, StatementAmount((revenue - expense).abs(), run.locale)));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(10, kNbsp, kRowEnd));
    WriteHtml(QStringLiteral("</table>"));
    writeLinkTo(run, Page::TrialBalance);
    writeLinkTo(run, Page::BalanceSheet);
    shared_windows::CloseHtmlReport();
    return true;
}

bool WriteBalanceSheetPage(StatementRun& run)
{
    if (!shared_windows::OpenHtmlReport(run.BalanceSheetFile, BalanceSheetName(run),
                                        BalanceSheetSubtitle(run)))
        return false;
    // Both sections of this page end their total row with kRowEnd, which leaves only the table for
    // the caller to close.
    const Money assets = writeSection(
        run, pick(run, "<b>Actif</b></font></p>", "<b>Assets</b></font></p>"),
        QStringLiteral("Actif Asset"), pick(run, "Actif Total", "Total Assets"), kRowEnd);
    WriteHtml(QStringLiteral("</table>"));
    const Money liabilities =
        writeSection(run, pick(run, "<b>Passif</b></font></p>", "<b>Liabilities</b></font></p>"),
                     QStringLiteral(" Passif Liability"),
                     pick(run, "Passif Total", "Total Liabilities"), kRowEnd);
    WriteHtml(QStringLiteral("</table>"));
    WriteHtml(QStringLiteral(
        R"(<p align="LEFT"><font face="Comic Sans MS" size="3" weight="1" color="#800000">)"));
    WriteHtml(
        pick(run, "<b>Capital ou Surplus</b></font></p>", "<b>Capital or Surplus</b></font></p>"));
    WriteHtml(kSectionTable);
    WriteHtml(QStringLiteral("<tr>"));
    WriteHtml(labelCell(46, pick(run, "Avoir Net", "Total Equity")));
    WriteHtml(figureCell(11, kNbsp));
    // Equity is derived as the difference, not read from capital accounts, and keeps its sign:
    // assets of 500 and liabilities of 650 show -150.
    WriteHtml(figureCell(11, StatementAmount(assets - liabilities, run.locale)));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(11, kNbsp));
    WriteHtml(figureCell(10, kNbsp, kRowEnd));
    WriteHtml(QStringLiteral("</table>"));
    writeLinkTo(run, Page::TrialBalance);
    writeLinkTo(run, Page::RevenueExpense);
    shared_windows::CloseHtmlReport();
    return true;
}

bool WriteTrialBalancePage(StatementRun& run)
{
    if (!shared_windows::OpenHtmlReport(run.TrialBalanceFile, TrialBalanceTitle(run),
                                        PeriodSubtitle(run)))
        return false;
    WriteHtml(QStringLiteral(R"(<table border width="99%" cellspacing="0" >)"));
    WriteHtml(QStringLiteral("<tr>"));
    // The entries must keep the order of the contents array below, and the totals row relies on
    // debit and credit being at indexes 4 and 5. Widths are written in the grey heading cells
    // alone; account cells start from an opening piece without one, which is why piece has no
    // percent sign and quote in front, unlike kCellPiece.
    const struct {
        int width;
        const char* french;
        const char* english;
        const char* opening;
    } columns[] = {
        {8, "PosteGL", "GLaccount", R"(<td align="CENTER" )"},
        {10, "Type", "Type", R"(<td align="CENTER" )"},
        {38, "Nom du PosteGL", "GLaccount Name", R"(<td align="LEFT" )"},
        {11, "Solde Initial", "Initial Balance", R"(<td align="RIGHT" )"},
        {11, "Débit", "Debit", R"(<td align="RIGHT" )"},
        {11, "Crédit", "Credit", R"(<td align="RIGHT" )"},
        {11, "Solde Final", "Final Balance", R"(<td align="RIGHT" )"},
    };
    const auto headCell = [&](int width, const QString& content) {
        WriteHtml(
            QStringLiteral(
                R"(<TD align="CENTER" valign="MIDDLE" bgcolor="#C0C0C0" height="35" width=")") +
            QString::number(width) +
            QStringLiteral(
                R"(%"><font color="#000000" face="MS Sans Serif" size="-1" weight="1">)") +
            content + kCellEnd);
    };
    for (const auto& c : columns)
        headCell(c.width, pick(run, c.french, c.english));
    const QString piece = QStringLiteral(
        R"(valign="TOP" bgcolor="#FFFFFF"><font color="#000000" face="MS Sans Serif" size="-1" weight="1">)");
    for (const StatementAccount& a : run.accounts->rows()) {
        // Each account first closes the row before it; for the first account that is the heading
        // row.
        WriteHtml(QStringLiteral(R"(</tr><tr valign="TOP">)"));
        const QString contents[] = {esc(a.GLaccount),
                                    esc(a.GLaccountType),
                                    kNbsp + esc(a.GLDescription),
                                    StatementAmount(a.InitialBalance, run.locale),
                                    StatementAmount(a.TotalDebits, run.locale),
                                    StatementAmount(a.TotalCredits, run.locale),
                                    StatementAmount(a.FinalBalance, run.locale)};
        for (int i = 0; i < 7; ++i)
            WriteHtml(QString::fromLatin1(columns[i].opening) + piece + contents[i] + kCellEnd);
    }
    WriteHtml(QStringLiteral("<tr>"));
    // The bottom row repeats the headings, except that debit and credit give way to the run's
    // period totals. Those come from the run and are not added up from the rows above.
    for (int i = 0; i < 7; ++i) {
        QString content = pick(run, columns[i].french, columns[i].english);
        if (i == 4)
            content = StatementAmount(run.PeriodDebitTotal, run.locale);
        if (i == 5)
            content = StatementAmount(run.PeriodCreditTotal, run.locale);
        headCell(columns[i].width, content);
    }
    WriteHtml(QStringLiteral("</tr></table>"));
    writeLinkTo(run, Page::RevenueExpense);
    writeLinkTo(run, Page::BalanceSheet);
    shared_windows::CloseHtmlReport();
    return true;
}

} // namespace quorvane::accounting
