/*
 * Checks report pages by writing real files into a temporary folder and reading them back, either
 * whole against expected pages or by searching for pieces of markup. The fixture makes that folder
 * the program folder and replaces the clock, the wait and the message box, so fallback names,
 * pauses and warnings can be compared exactly. A page is read back only after close, when all of
 * it is on disk. Folder and file name rules are checked too, as their results are paths the writer
 * gets.
 */
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/user_output_folder.h"

#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::shared_windows;

namespace
{

// A file that cannot be opened reads as empty, so tests that compare whole pages first check that
// the expected one is not empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString expectedPath(const char* name)
{
    return QStringLiteral(QUORVANE_SOURCE_DIR "/shared_windows/tests/data/") +
           QString::fromLatin1(name);
}

class HtmlReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        former_ = core::ProgramFolder();
        core::SetProgramFolder(folder_.path());
        core::ResetSession();
        core::Session().CurrentTeam = QStringLiteral("ÉQUIPE");
        core::Session().CurrentUserID = QStringLiteral("JDOE");
        // Collects the texts and answers Ok, so that no box holds up the test.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.append(r.text);
            return core::MsgAnswer::Ok;
        });
        writer.setClock([] { return QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)); });
        // Records the wait without sleeping.
        writer.setSleeper([this](int ms) { waits.append(ms); });
    }
    void TearDown() override
    {
        // Closes the file while its folder still exists: folder_ is declared after writer, so it
        // is destroyed, and the folder deleted, first.
        writer.close();
        // The handler holds this fixture's address, so it must not outlive it.
        core::SetMessageHandler({});
        core::ResetSession();
        core::SetProgramFolder(former_);
    }
    QString programFolder() const { return folder_.path(); }

    HtmlReportWriter writer;
    QStringList messages;
    QVector<int> waits;

private:
    QTemporaryDir folder_;
    QString former_;
};

// Four columns, one hidden; the leftmost-to-rightmost order differs from the index order and
// no column holds the last position, so the widths add to less than 100%.
ReportGrid smallGrid()
{
    ReportGrid g;
    g.width = 1000;
    // The hidden third column shares position 2 with the fourth, so a lookup by position must skip
    // hidden columns. The shown widths are 300 + 200 + 250 = 750 of 1000.
    g.columns = {
        {QStringLiteral("Nom"), true, 1, 300, 0, QStringLiteral("Total"), 0},
        {QStringLiteral("Montant <script>"), true, 3, 200, kAlignRight, QString(), kAlignRight},
        {QStringLiteral("Caché"), false, 2, 100, 0, QStringLiteral("never"), 0},
        {QStringLiteral("Ville & Pays"), true, 2, 250, kAlignCenter, QStringLiteral("   "),
         kAlignCenter},
    };
    // The rows cover leading blanks, an empty cell, markup in data, a cell of blanks only, and a
    // last row that stops after two of four cells.
    g.rows = {
        {QStringLiteral("Alpha"), QStringLiteral("12.50"), QStringLiteral("x"),
         QStringLiteral("Québec")},
        {QStringLiteral("  lead"), QString(), QStringLiteral("y"),
         QStringLiteral("<script>alert('x')</script>")},
        {QStringLiteral("   "), QStringLiteral("3")},
    };
    g.columnFooters = true;
    return g;
}

// Each record over two lines: the last visible column is written under it.
ReportGrid detailGrid()
{
    ReportGrid g;
    g.width = 900;
    g.columns = {
        {QStringLiteral("Date"), true, 1, 300, 0, {}, 0},
        {QStringLiteral("Subject"), true, 2, 400, 0, {}, 0},
        {QStringLiteral("Comments"), true, 3, 200, 0, {}, 0},
    };
    // The second record has an empty comment, so the detail row is met with and without text.
    g.rows = {
        {QStringLiteral("2024-03-01"), QStringLiteral("Call"), QStringLiteral("Said <yes> & left")},
        {QStringLiteral("2024-03-02"), QStringLiteral("Visit"), QString()},
    };
    g.multipleLines = true;
    return g;
}

} // namespace

TEST_F(HtmlReport, GridWithFootersInFrenchMatchesTheExpectedPage)
{
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    QString path = programFolder() + QStringLiteral("/Liste.htm");
    ASSERT_TRUE(
        writer.open(path, QStringLiteral("Contacts & <b>amis</b>"), QStringLiteral(" Montréal ")));
    writer.writeGrid(smallGrid());
    // writeGrid leaves the last row and the table open, so the caller closes them.
    writer.writeLine(QStringLiteral("</tr></table>"));
    writer.close();

    QByteArray expected = readFile(expectedPath("small_grid_fr.htm"));
    ASSERT_FALSE(expected.isEmpty());
    // The page contains its own path, which changes with the temporary folder, so the expected
    // file has a mark in its place. path is read after open, which may have changed it.
    expected.replace("@PATH@", path.toUtf8());
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(HtmlReport, DetailRowsInEnglishMatchTheExpectedPage)
{
    QString path = programFolder() + QStringLiteral("/Suivis.htm");
    ASSERT_TRUE(writer.open(path, QString(), QStringLiteral("   ")));
    writer.writeGrid(detailGrid());
    writer.writeLine(QStringLiteral("</tr></table>"));
    writer.close();

    QByteArray expected = readFile(expectedPath("detail_rows_en.htm"));
    ASSERT_FALSE(expected.isEmpty());
    expected.replace("@PATH@", path.toUtf8());
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(HtmlReport, GridWithoutRowsGivesHeaderAndFooterOnly)
{
    ReportGrid g = smallGrid();
    g.rows.clear();
    QString path = programFolder() + QStringLiteral("/Empty.htm");
    ASSERT_TRUE(writer.open(path, QStringLiteral("T"), QString()));
    writer.writeGrid(g);
    writer.close();
    const QString page = QString::fromUtf8(readFile(path));
    // One header cell for each of the three shown columns; the hidden one gets none.
    EXPECT_EQ(page.count(QStringLiteral("<TD align=\"CENTER\" valign=\"MIDDLE\"")), 3);
    EXPECT_EQ(page.count(QStringLiteral("</tr><tr valign=\"TOP\">")), 1) << "the footer row only";
    EXPECT_FALSE(page.contains(QStringLiteral("height=\"31\""))) << "no subtitle row";
}

TEST_F(HtmlReport, OutputFolderLevelsAreAccentFreeAndSafe)
{
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    core::Session().CurrentUserID = QStringLiteral("../../etc");
    const QString folder = UserOutputFolder(report_folders::kTimeByActivity);
    // The six characters of "../../" each become "_", leaving a single folder level, and the team
    // loses its accent.
    EXPECT_EQ(folder, programFolder() + QStringLiteral("/EQUIPE/______etc/Temps par Activite/"));
    EXPECT_TRUE(QDir(folder).exists());

    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    const QString english = UserOutputFolder(report_folders::kGlAccountLedger);
    EXPECT_TRUE(english.endsWith(QStringLiteral("/GLAccounts - Debits and Credits/")));

    // A title from data cannot leave the folder.
    const QString file =
        ReportFilePath(folder, QStringLiteral("a/../../b:c"), QStringLiteral(" - x"));
    // Here "/../../" is seven characters and gives seven "_", and ":" gives one. The name keeps
    // its accent at this stage; open removes it later.
    EXPECT_EQ(file, folder + QStringLiteral("ÉQUIPE - a_______b_c - x.htm"));

    // Characters other systems refuse in names go; a long title is cut to a name the file
    // system accepts, and the report is written in the user's folder all the same.
    EXPECT_EQ(ReportFilePath(folder, QStringLiteral("<A> \"b\" * c? | d")),
              folder + QStringLiteral("ÉQUIPE - A b  c  d.htm"));
    // A report without a subtitle ends with " - " and keeps its blank before ".htm".
    EXPECT_EQ(ReportFilePath(folder, QStringLiteral("Ventilation"), QStringLiteral(" - ")),
              folder + QStringLiteral("ÉQUIPE - Ventilation - .htm"));
    // 300 letters of two bytes each make 600 bytes in UTF-8, well over the 255 checked below.
    QString longPath = ReportFilePath(folder, QString(300, QChar(0x00E9)));
    EXPECT_LE(QFileInfo(longPath).fileName().toUtf8().size(), 255);
    ASSERT_TRUE(writer.open(longPath, QStringLiteral("t"), QString()));
    writer.close();
    // Shows that the report went to the user's folder and not to a fallback file, which would lie
    // in the program folder itself.
    EXPECT_TRUE(longPath.startsWith(core::RemoveAccents(core::FieldValue(folder))));
    EXPECT_TRUE(QFile::exists(longPath));
}

TEST_F(HtmlReport, AccentedPathIsWrittenAccentFree)
{
    QString path = programFolder() + QStringLiteral("/Équipe - Été.htm");
    ASSERT_TRUE(writer.open(path, QStringLiteral("t"), QString()));
    writer.close();
    EXPECT_EQ(path, programFolder() + QStringLiteral("/Equipe - Ete.htm"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(HtmlReport, MissingFolderFallsBackToADatedFileInTheProgramFolder)
{
    QString path = programFolder() + QStringLiteral("/no such folder/Liste.htm");
    ASSERT_TRUE(writer.open(path, QStringLiteral("t"), QString()));
    writer.close();
    const QString fallback =
        QDir(programFolder()).filePath(QStringLiteral("File20240309-140507.htm"));
    EXPECT_EQ(path, fallback);
    // One wait, so the first fallback file was accepted; its name is the fixed clock's 2024-03-09
    // 14:05:07.
    EXPECT_EQ(waits, QVector<int>{1000});
    EXPECT_TRUE(QString::fromUtf8(readFile(fallback))
                    .contains(QStringLiteral("<title>") + fallback + QStringLiteral("</title>")));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(HtmlReport, FallbackIsTriedABoundedNumberOfTimes)
{
    // The program folder lies under a plain file: nothing can be created there.
    QFile blocker(programFolder() + QStringLiteral("/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    core::SetProgramFolder(blocker.fileName() + QStringLiteral("/Quorvane"));
    QString path = blocker.fileName() + QStringLiteral("/Quorvane/Liste.htm");
    EXPECT_FALSE(writer.open(path, QStringLiteral("t"), QString()));
    EXPECT_TRUE(path.isEmpty());
    // Three tries give three waits but only one message to the user.
    EXPECT_EQ(waits.size(), HtmlReportWriter::kFallbackAttempts);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_FALSE(writer.isOpen());
    // After a failed open, writing and closing must pass without a crash.
    writer.writeLine(QStringLiteral("ignored"));
    writer.close();
}

TEST_F(HtmlReport, AReportLeftOpenDoesNotBlockTheNextOne)
{
    QString first = programFolder() + QStringLiteral("/First.htm");
    ASSERT_TRUE(writer.open(first, QStringLiteral("first"), QString()));
    QString second = programFolder() + QStringLiteral("/Second.htm");
    ASSERT_TRUE(writer.open(second, QStringLiteral("second"), QString()));
    writer.close();
    EXPECT_EQ(second, programFolder() + QStringLiteral("/Second.htm"));
    // No wait means that the second report was created at its own path without a fallback.
    EXPECT_TRUE(waits.isEmpty());
    EXPECT_TRUE(QString::fromUtf8(readFile(second)).contains(QStringLiteral("<b>second</b>")));
}
