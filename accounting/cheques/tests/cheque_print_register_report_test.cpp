// The cheque register's HTML report: its title and subtitle from the list shown, the totals
// row under the visible columns only, and the file in the program folder.
#include "accounting/cheques/cheque_print_register_report.h"
#include "core/testing/window_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane::accounting;
using quorvane::shared_windows::ReportColumn;

namespace
{

// Builds a register whose first visibleColumns captions are shown: List(3) shows number, contact
// and amount and leaves Date hidden. The report needs no window or database for this, only these
// plain values.
ChequeListReport List(int visibleColumns)
{
    ChequeListReport r;
    const char* captions[] = {"Numéro de Chèque", "Numéro de Contact", "Montant du Chèque", "Date"};
    const char* fields[] = {"Trx_Number", "ContactNumber", "Invoice_Total", "Trx_Date"};
    for (int i = 0; i < 4; ++i) {
        ReportColumn c;
        c.caption = QString::fromUtf8(captions[i]);
        c.visible = i < visibleColumns;
        c.displayPosition = i + 1;
        c.width = 1000;
        // grid.columns and fieldNames run in parallel: entry i of one names the field behind entry
        // i of the other, so each pass adds to both.
        r.grid.columns << c;
        r.fieldNames << QString::fromLatin1(fields[i]);
    }
    // A hidden column the report never shows.
    ReportColumn hidden;
    hidden.caption = QStringLiteral("ID");
    hidden.visible = false;
    // Prepended to both lists to keep them paired. Standing first, it shifts the visible columns
    // by one, so a report that took the list index for the visible position would pick the wrong
    // captions.
    r.grid.columns.prepend(hidden);
    r.fieldNames.prepend(QStringLiteral("ID"));
    r.grid.width = 4000;
    // The blanks around the type are deliberate: the title is expected to quote it without them.
    r.listType = QStringLiteral(" En Circulation ");
    // The totals row is expected to drop the part before the dash and print only "0 chèques".
    r.countCaption = QStringLiteral("Total - 0 chèques");
    r.totalCaption = QStringLiteral("0.00");
    return r;
}

TEST(ChequeListReport, TitleAndSubtitleFollowTheListShown)
{
    ChequeListReport r = List(3);
    r.sortField = QStringLiteral("Invoice_Total");
    r.sortDirection = QStringLiteral(" DESC ");
    EXPECT_EQ(ChequeListReportTitle(r, true), QStringLiteral("Liste des chèques 'En Circulation'"));
    // The subtitle finds Invoice_Total in fieldNames and prints the caption paired with it. The
    // direction is recognised despite its blanks.
    EXPECT_EQ(ChequeListReportSubtitle(r, true),
              QStringLiteral("En ordre descendant de 'Montant du Chèque'"));
    r.sortField = QStringLiteral("NoSuchField");
    r.sortDirection = QStringLiteral("ASC");
    r.monthShown = true;
    r.month = QStringLiteral("2004-05");
    // An unknown sort field leaves the quotes empty and the rest of the sentence stands.
    EXPECT_EQ(ChequeListReportSubtitle(r, false), QStringLiteral("In ascending '' order"));
    EXPECT_EQ(ChequeListReportTitle(r, false),
              QStringLiteral("List of 'En Circulation' checks for month '2004-05' "));
    r.sortDirection = QStringLiteral("up");
    // A direction that is neither ASC nor DESC gives no subtitle at all.
    EXPECT_TRUE(ChequeListReportSubtitle(r, false).isEmpty());
}

TEST(ChequeListReport, TotalsRowHasACellPerVisibleColumn)
{
    // One visible column leaves room for the word Total only, the second takes the count, the
    // third the amount, and a further one is filled with a dot.
    const struct {
        int visible;
        QStringList texts;
    } cases[] = {
        {1, {"Total"}}, {2, {"Total", "0 chèques"}}, {4, {"Total", "0 chèques", "0.00", "."}}};
    for (const auto& c : cases) {
        const QString row = ChequeListTotalsRow(List(c.visible));
        // The search is case-sensitive, so it counts cells written as upper-case TD only.
        EXPECT_EQ(row.count(QLatin1String("<TD")), c.texts.size()) << c.visible;
        for (const QString& t : c.texts)
            EXPECT_TRUE(
                row.contains(QStringLiteral("size=\"-1\">") + t + QStringLiteral("</font>")))
                << c.visible << t.toStdString();
        EXPECT_TRUE(row.endsWith(QLatin1String("</tr></table>")));
    }
}

class ChequeListReportFile : public quorvane::testing::WindowFixture
{
};

TEST_F(ChequeListReportFile, IsWrittenInTheProgramFolderWithoutAccentsInItsName)
{
    ChequeListReport r = List(3);
    r.sortField = QStringLiteral("Invoice_Total");
    r.sortDirection = QStringLiteral("DESC");
    const QString path = WriteChequeListReport(r, QStringLiteral("ACME"), true);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(programFolder()).absolutePath());
    // The sorted column's caption becomes part of the file name with è written as e, while the
    // text inside the file keeps its accent.
    EXPECT_TRUE(path.endsWith(QLatin1String("'Montant du Cheque'.htm"))) << path.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoding as UTF-8 makes the accented checks below fail if the file is written in another
    // encoding.
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Montant du Chèque")));
    EXPECT_TRUE(text.contains(QStringLiteral(">0 chèques<")));
    EXPECT_FALSE(text.contains(QStringLiteral(">ID<")));
}

} // namespace
