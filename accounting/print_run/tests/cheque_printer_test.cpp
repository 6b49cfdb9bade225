// Where cheques print on a machine without a printer: a PDF file of the program folder.
#include "accounting/print_run/cheque_print_run.h"
#include "core/testing/window_fixture.h"
#include "shared_windows/program_printer.h"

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

TEST_F(ChequePrinterTest, WithoutAPrinterChequesGoToAPdfFileOfTheProgramFolder)
{
    if (!shared_windows::ProgramPrinter::instance().installed().isEmpty())
        GTEST_SKIP() << "this machine has a printer installed";
    {
        std::unique_ptr<ChequePageSink> sink = ChooseChequePrinter(nullptr);
        ASSERT_TRUE(sink);
        sink->printLine(QStringLiteral("Papier inc"));
        sink->endPage();
        EXPECT_TRUE(sink->finish());
    }
    const QString file = shared_windows::ProgramPrinter::instance().outputFile();
    EXPECT_EQ(QFileInfo(file).absolutePath(), QDir(programFolder()).absolutePath());
    EXPECT_TRUE(file.endsWith(QLatin1String(".pdf")));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

} // namespace
