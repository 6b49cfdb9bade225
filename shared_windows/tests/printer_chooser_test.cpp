/*
 * Tests the printer dialog against a fake list of printers, and ChoosePrinter against the
 * program's shared printer. The dialog tests pick entries and read the labels, the chosen name and
 * the session's PrintAccepted flag. ChoosePrinter waits for an answer, so its test queues a button
 * click before calling it. Tests that depend on a computer without printers skip themselves
 * elsewhere.
 */
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/printer_dialog_form.h"
#include "shared_windows/program_printer.h"
#include "shared_windows/tests/test_window_host.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::SharedWindowsFixture;

namespace
{

// Holds either a printer or a file as the target: a file hides the current name, and choosing a
// printer drops the file. After choosing Laser and then a file, currentName is empty while current
// still holds Laser.
class FakePrinters : public ProgramPrinter
{
public:
    QVector<InstalledPrinter> installed() const override { return printers; }
    QString systemDefault() const override { return systemDefaultName; }
    QString currentName() const override { return file.isEmpty() ? current : QString(); }
    void choose(const QString& name) override
    {
        current = name;
        file.clear();
    }
    void chooseFile(const QString& path) override { file = path; }
    QString outputFile() const override { return file; }

    QVector<InstalledPrinter> printers;
    QString systemDefaultName;
    QString current;
    QString file;
};

class PrinterChooser : public SharedWindowsFixture
{
protected:
    // Returned by reference, so a test can set the flag before a click as well as read it after.
    bool& printAccepted()
    {
        return core::Session().moduleState<SharedWindowsSession>().PrintAccepted;
    }
    QComboBox* box(QWidget* d) { return d->findChild<QComboBox*>(QStringLiteral("cbxPrinters")); }
    QString label(QWidget* d, const char* name)
    {
        return d->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    void pick(QWidget* d, const QString& name)
    {
        const int index = box(d)->findText(name);
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_GE(index, 0) << name.toStdString();
        box(d)->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the pick is completed by hand.
        emit box(d)->activated(index);
    }
    // Clicks a button of the chooser as soon as it shows.
    void answerWith(const char* button)
    {
        // The timer fires only once an event loop runs, which here is the dialog's own, so it has
        // to be set before the call that opens the dialog. It fires a single time: a second
        // opening needs its own answer.
        QTimer::singleShot(0, [button] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QStringLiteral("PrinterDialogForm") && w->isVisible())
                    w->findChild<QPushButton*>(QString::fromLatin1(button))->click();
            }
        });
    }
};

TEST_F(PrinterChooser, ShowsTheCurrentPrinterAndAPickReplacesIt)
{
    FakePrinters printers;
    printers.printers = {{QStringLiteral("Laser"), QStringLiteral("Office 2")},
                         {QStringLiteral("Ink"), QStringLiteral("Front desk")}};
    printers.systemDefaultName = QStringLiteral("Ink");
    printers.current = QStringLiteral("Laser");
    core::Session().UiLanguage = QStringLiteral("FRENCH");

    PrinterDialogForm dialog(nullptr, &printers);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Choisir l'imprimante"));
    EXPECT_EQ(box(&dialog)->currentText(), QStringLiteral("Laser"));
    EXPECT_EQ(box(&dialog)->count(), 3) << "the two printers and the PDF file";
    EXPECT_EQ(label(&dialog, "lblPort"), QStringLiteral("Office 2"));
    // Laser, current when the dialog opened, carries the default mark although the fake's system
    // default is Ink, and it still carries it after another pick. The status is in English in the
    // French dialog too.
    EXPECT_EQ(label(&dialog, "lblStatus"), QStringLiteral("Default printer; Ready"));

    pick(&dialog, QStringLiteral("Ink"));
    EXPECT_EQ(printers.current, QStringLiteral("Ink"));
    EXPECT_EQ(label(&dialog, "lblStatus"), QStringLiteral("Ready"));
    EXPECT_EQ(label(&dialog, "lblPort"), QStringLiteral("Front desk"));
    pick(&dialog, QStringLiteral("Laser"));
    EXPECT_EQ(label(&dialog, "lblStatus"), QStringLiteral("Default printer; Ready"));

    // Typing a name changes nothing.
    box(&dialog)->setEditText(QStringLiteral("Ink"));
    EXPECT_EQ(printers.current, QStringLiteral("Laser"));

    // Cancel drops the job; the printer picked stays current.
    pick(&dialog, QStringLiteral("Ink"));
    // Set first, so that the check below sees Cancel clear it.
    printAccepted() = true;
    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(printAccepted());
    EXPECT_EQ(printers.current, QStringLiteral("Ink"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrinterChooser, InEnglishTheStatusIsEmptyUntilAPick)
{
    FakePrinters printers;
    printers.printers = {{QStringLiteral("Laser"), QStringLiteral("Office 2")}};
    printers.current = QStringLiteral("Laser");
    // No language is set in this test, so the dialog comes up in the fixture's English.
    PrinterDialogForm dialog(nullptr, &printers);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Select the Printer"));
    EXPECT_TRUE(label(&dialog, "lblStatus").isEmpty());
}

TEST_F(PrinterChooser, WithoutAnyPrinterTheUserIsToldAndPrintingGoesToAPdfFile)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    answerWith("cmdOK");
    EXPECT_TRUE(ChoosePrinter(nullptr));
    EXPECT_TRUE(printAccepted());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages.front().text,
        QStringLiteral("No printer is installed on this computer.\nYou can print to a PDF file."));
    // ChoosePrinter was given no fake, so its result is read from the shared printer: PDF output
    // to a .pdf file under the program's folder.
    QPrinter& printer = ProgramPrinter::printer();
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer.outputFileName().startsWith(programFolder()));
    EXPECT_TRUE(printer.outputFileName().endsWith(QStringLiteral(".pdf")));

    answerWith("cmdCancel");
    EXPECT_FALSE(ChoosePrinter(nullptr));
    EXPECT_FALSE(printAccepted());
}

TEST_F(PrinterChooser, PropertiesOfAPrinterThatCannotBeOpenedSayItFails)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    FakePrinters printers;
    printers.printers = {{QStringLiteral("Gone"), QString()}};
    printers.current = QStringLiteral("Gone");
    // The name goes to the shared printer as well as to the fake, so both agree on a printer that
    // this computer lacks.
    ProgramPrinter::instance().choose(QStringLiteral("Gone"));
    PrinterDialogForm dialog(nullptr, &printers);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdPropert"))->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QStringLiteral("Fail opening printer!"));
    EXPECT_EQ(messages.front().title, QStringLiteral(" Properties"));
    EXPECT_EQ(messages.front().icon, core::MsgIcon::Critical);
}

} // namespace
