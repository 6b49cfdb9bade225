#include "shared_windows/list_layouts_session.h"
#include "shared_windows/printer/printer_dialog_form.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/printer/window_print.h"
#include "shared_windows/tests/test_window_host.h"
#include "shared_windows/user_output_folder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

using namespace quorvane;
using namespace quorvane::shared_windows;
using quorvane::testing::SharedWindowsFixture;

namespace
{

// Stands in for the installed printers with plain fields that a test fills and reads back. choose
// and chooseFile only record the request; the static printer() is not replaced and stays the real
// one.
class FakePrinters : public ProgramPrinter
{
public:
    QVector<InstalledPrinter> installed() const override { return printers; }
    QString systemDefault() const override { return systemDefaultName; }
    // Mirrors the real class: while a file is set, there is no current device name.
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
    // Returns a reference, so that a test can set the flag before an action as well as read it
    // after.
    bool& printAccepted()
    {
        return core::Session().moduleState<SharedWindowsSession>().PrintAccepted;
    }
    QComboBox* box(QWidget* d) { return d->findChild<QComboBox*>(QStringLiteral("cbxPrinters")); }
    QString label(QWidget* d, const char* name)
    {
        return d->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // Acts as a user's choice from the list. A name that is not listed fails the test but ends
    // only this helper; the calling test goes on.
    void pick(QWidget* d, const QString& name)
    {
        const int index = box(d)->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box(d)->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which Qt keeps for the user's own
        // choices, so it is emitted here.
        emit box(d)->activated(index);
    }
    // Clicks a button of the chooser as soon as it shows.
    void answerWith(const char* button)
    {
        // The click waits for an event loop to run, so it must be queued before the dialog opens.
        // The lambda keeps only the pointer, which is fine for a string literal. If no visible
        // chooser is found, nothing is clicked and the timer does not fire again.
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
    // Laser is current while Ink is the system default. The status expected below calls Laser the
    // default printer, also after a switch to Ink and back.
    printers.current = QStringLiteral("Laser");
    core::Session().UiLanguage = QStringLiteral("FRENCH");

    PrinterDialogForm dialog(nullptr, &printers);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Choisir l'imprimante"));
    EXPECT_EQ(box(&dialog)->currentText(), QStringLiteral("Laser"));
    EXPECT_EQ(box(&dialog)->count(), 3) << "the two printers and the PDF file";
    EXPECT_EQ(label(&dialog, "lblPort"), QStringLiteral("Office 2"));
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
    // Set to true first, so that the false below can only come from Cancel.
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
    PrinterDialogForm dialog(nullptr, &printers);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Select the Printer"));
    // The French dialog above, by contrast, shows a status as soon as it opens.
    EXPECT_TRUE(label(&dialog, "lblStatus").isEmpty());
}

TEST_F(PrinterChooser, WithoutAnyPrinterTheUserIsToldAndPrintingGoesToAPdfFile)
{
    // The expectations below hold only where no printer is installed.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    // Queued before the call, as ChoosePrinter does not return until the dialog is answered.
    answerWith("cmdOK");
    EXPECT_TRUE(ChoosePrinter(nullptr));
    EXPECT_TRUE(printAccepted());
    ASSERT_EQ(messages.size(), 1u);
    QPrinter& printer = ProgramPrinter::printer();
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer.outputFileName().startsWith(programFolder()));
    EXPECT_TRUE(printer.outputFileName().endsWith(QStringLiteral(".pdf")));
    // The message names the file.
    EXPECT_EQ(messages.front().text,
              QStringLiteral("No printer is installed on this computer.\nYou can print to this "
                             "PDF file:\n") +
                  printer.outputFileName());

    // The flag is still true from the first call, so Cancel has to clear it.
    answerWith("cmdCancel");
    EXPECT_FALSE(ChoosePrinter(nullptr));
    EXPECT_FALSE(printAccepted());
}

// A document printed for want of a printer goes to the file named after it, in its own folder,
// and the message says where; a name already taken is not written over.
TEST_F(PrinterChooser, ADocumentPrintsToItsOwnPdfFileAndTheMessageNamesIt)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    const QString folder = programFolder() + QStringLiteral("/ACME/BOSS/Factures/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString page = folder + QStringLiteral("ACME - Facture F-1 - Page 1 de 1.htm");
    const QString pdf = folder + QStringLiteral("ACME - Facture F-1 - Page 1 de 1.pdf");
    EXPECT_EQ(StandInPdfBeside(QUrl::fromLocalFile(page)), pdf);
    EXPECT_TRUE(StandInPdfBeside(QUrl(QStringLiteral("https://example.org/a.htm"))).isEmpty());
    // The cases run in order and build on each other: the first leaves its file behind, so the
    // second, with the same page, gets (2). In the third, the four characters of "/../" and the
    // colon each become an underscore, and the final question mark disappears.
    const struct {
        const char* name;
        const char* given;  // null: the page's own name
        const char* expect; // the file's name in the folder
    } cases[] = {
        {"the page's name", nullptr, "ACME - Facture F-1 - Page 1 de 1.pdf"},
        {"a name already taken", nullptr, "ACME - Facture F-1 - Page 1 de 1 (2).pdf"},
        {"a name of no safe form", "ACME - a/../b: c?", "ACME - a____b_ c.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied each round, because exactly one message is expected per case.
        messages.clear();
        const QString path = c.given ? StandInPdfPath(folder, QString::fromUtf8(c.given))
                                     : StandInPdfBeside(QUrl::fromLocalFile(page));
        EXPECT_EQ(path, folder + QString::fromUtf8(c.expect));
        answerWith("cmdOK");
        ASSERT_TRUE(ChoosePrinter(nullptr, path));
        EXPECT_EQ(ProgramPrinter::printer().outputFileName(), path);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front().text,
                  QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\n"
                                 "L'impression peut être faite dans ce fichier PDF :\n") +
                      path);
        // What the print then writes takes the name.
        QFile written(path);
        // An empty file is enough, since StandInPdfPath looks only at whether the name exists.
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    }
    // The path of a long report's name is shown whole within a screen's width.
    const QString longPath =
        StandInPdfPath(folder, QStringLiteral("ACME - Journal Entries for GLaccount '5000 - ") +
                                   QStringLiteral("Loyer ").repeated(30) + QStringLiteral("'"));
    // This click is delivered inside processEvents, once the dialog is visible; the width and the
    // label are read after it.
    answerWith("cmdOK");
    PrinterDialogForm dialog(nullptr, nullptr, longPath);
    dialog.show();
    QApplication::processEvents();
    EXPECT_LE(dialog.width(), 1024);
    // The label's text must be the full path, not a shortened form.
    EXPECT_EQ(label(&dialog, "lblPort"), longPath);
}

// A picture of a window printed for want of a printer takes a file of its own each time, and
// never the file of a document printed before it.
TEST_F(PrinterChooser, AWindowPrintedWithoutAPrinterNeverWritesOverAnotherFile)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    // The team gives the expected picture files their "ACME" prefix.
    core::Session().CurrentTeam = QStringLiteral("ACME");
    core::Session().CurrentUserID = QStringLiteral("ANNE");
    const QString folder = UserOutputFolder(report_folders::kInvoices);
    const QString invoice = folder + QStringLiteral("ACME - Invoice F-1 - Page 1 of 1.pdf");
    {
        QFile f(invoice);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF invoice");
    }
    // Puts the printer in the state that a printed document leaves, with its output set to the
    // invoice's file. PrintWindowImage has to move off that file before it paints.
    ProgramPrinter::instance().chooseFile(invoice);
    QLabel window(QStringLiteral("Invoice F-1"));
    window.resize(200, 50);
    QStringList written;
    // The first pass leaves "ACME - PrtScr.pdf" on disk, so the second must take the name with
    // (2).
    for (int i = 0; i < 2; ++i) {
        PrintWindowImage(window, report_folders::kInvoices);
        written << ProgramPrinter::instance().outputFile();
    }
    EXPECT_EQ(written, (QStringList{folder + QStringLiteral("ACME - PrtScr.pdf"),
                                    folder + QStringLiteral("ACME - PrtScr (2).pdf")}));
    // A size above zero shows that each file was really written, not just that a name was picked.
    for (const QString& path : written)
        EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
    // The same bytes as written above mean that neither picture went into the invoice.
    QFile f(invoice);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF invoice"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrinterChooser, PropertiesOfAPrinterThatCannotBeOpenedSayItFails)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this computer has a printer";
    FakePrinters printers;
    printers.printers = {{QStringLiteral("Gone"), QString()}};
    printers.current = QStringLiteral("Gone");
    // The fake lists this name and the real printer is asked for it too, but no such device exists
    // on a computer without printers, so opening its properties has to fail.
    ProgramPrinter::instance().choose(QStringLiteral("Gone"));
    PrinterDialogForm dialog(nullptr, &printers);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdPropert"))->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QStringLiteral("Fail opening printer!"));
    EXPECT_EQ(messages.front().title, QStringLiteral(" Properties"));
    EXPECT_EQ(messages.front().icon, core::MsgIcon::Critical);
}

} // namespace
