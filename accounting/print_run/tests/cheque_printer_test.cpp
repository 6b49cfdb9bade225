// Where cheques print on a machine without a printer: a PDF file of the user's cheque lists,
// named after the run's numbers, which the user is told of; a second run with the same numbers
// keeps the first run's file.
#include "accounting/print_run/cheque_print_run.h"
#include "core/testing/window_fixture.h"
#include "core/values/session_state.h"
#include "shared_windows/printer/program_printer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;

namespace
{

class ChequePrinterTest : public quorvane::testing::WindowFixture
{
};

TEST_F(ChequePrinterTest, WithoutAPrinterChequesGoToAPdfFileOfTheUsersChequeLists)
{
    if (!shared_windows::ProgramPrinter::instance().installed().isEmpty())
        GTEST_SKIP() << "this machine has a printer installed";
    core::Session().CurrentTeam = QStringLiteral("ACME");
    core::Session().CurrentUserID = QStringLiteral("ANNE");
    const QString folder = QDir(programFolder()).filePath(QStringLiteral("ACME/ANNE/"));
    const struct {
        const char* name;
        const char* language;
        const char* first;
        const char* last;
        const char* file; // under the user's folder
    } runs[] = {
        {"a range", "FRENCH", "0101", "0103", "Listes de Cheques/ACME - Cheques 0101 a 0103.pdf"},
        {"the same range again", "FRENCH", "0101", "0103",
         "Listes de Cheques/ACME - Cheques 0101 a 0103 (2).pdf"},
        {"one cheque", "ENGLISH", "A-7", "A-7", "Check Lists/ACME - Checks A-7.pdf"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        messages.clear();
        core::Session().UiLanguage = QString::fromLatin1(r.language);
        const QString path =
            ChequeRunPdfPath(QStringLiteral("ACME"), core::Session().UiLanguage,
                             QString::fromLatin1(r.first), QString::fromLatin1(r.last));
        EXPECT_EQ(path, folder + QString::fromUtf8(r.file));
        {
            std::unique_ptr<ChequePageSink> sink = ChooseChequePrinter(nullptr, path);
            ASSERT_TRUE(sink);
            sink->printLine(QStringLiteral("Papier inc"));
            sink->endPage();
            EXPECT_TRUE(sink->finish());
        }
        EXPECT_EQ(shared_windows::ProgramPrinter::instance().outputFile(), path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text, shared_windows::NoPrinterMessage(path));
        EXPECT_TRUE(messages.front().text.endsWith(QStringLiteral(":\n") + path));
        QFile pdf(path);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    }
}

} // namespace
