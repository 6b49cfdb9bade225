/*
 * Shows the printer chooser and passes its clicks to PrinterDialogLogic, which answers through the
 * PrinterDialogScreen methods that the form implements. The constructor builds the widgets and
 * then runs Form_Load, so the dialog is filled before it is shown. Commands run inside
 * core::GuardCommand. The user's answer travels through PrintAccepted in the session and not
 * through the dialog's result: ChoosePrinter sets it, Cancel clears it, and ChoosePrinter reads it
 * back after exec.
 */
#include "shared_windows/printer/printer_dialog_form.h"

#include "core/ui/command_guard.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/printer/printer_dialog_form_texts.h"
#include "shared_windows/printer/program_printer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::shared_windows
{

namespace texts = printer_dialog_texts;

// Without a printer argument the form works on the program's shared instance. logic_ is built
// before the widgets exist, which works because its constructor just keeps the reference to the
// form.
PrinterDialogForm::PrinterDialogForm(QWidget* parent, ProgramPrinter* printer,
                                     const QString& documentPdf)
    : QDialog(parent), logic_(*this, printer ? *printer : ProgramPrinter::instance())
{
    // Form_Load picks the PDF path, so the document's file has to be handed over before it runs.
    logic_.setDocumentPdf(documentPdf);
    setObjectName(QStringLiteral("PrinterDialogForm"));
    setWindowTitle(texts::kTitle.text());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* frame = new QGroupBox(texts::kFrame.text(), this);
    auto* grid = new QGridLayout(frame);
    cbxPrinters = new QComboBox(frame);
    cbxPrinters->setObjectName(QStringLiteral("cbxPrinters"));
    // An editable box can show a name that is not in the list, as setNameText may need; NoInsert
    // keeps typed text from becoming an entry.
    cbxPrinters->setEditable(true);
    cbxPrinters->setInsertPolicy(QComboBox::NoInsert);
    cbxPrinters->setMinimumWidth(240);
    lblStatus = new QLabel(frame);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblPort = new QLabel(frame);
    lblPort->setObjectName(QStringLiteral("lblPort"));
    // A PDF file's path, named after a long report title, wraps instead of widening the dialog
    // past the screen.
    lblPort->setWordWrap(true);
    auto* cmdPropert = new QPushButton(texts::kProperties.text(), frame);
    cmdPropert->setObjectName(QStringLiteral("cmdPropert"));
    auto* cmdPdfFile = new QPushButton(texts::kPdfFileButton.text(), frame);
    cmdPdfFile->setObjectName(QStringLiteral("cmdPdfFile"));
    grid->addWidget(new QLabel(texts::kName.text(), frame), 0, 0);
    grid->addWidget(cbxPrinters, 0, 1);
    grid->addWidget(cmdPropert, 0, 2);
    grid->addWidget(new QLabel(texts::kStatus.text(), frame), 1, 0);
    grid->addWidget(lblStatus, 1, 1, 1, 2);
    grid->addWidget(new QLabel(texts::kWhere.text(), frame), 2, 0);
    grid->addWidget(lblPort, 2, 1);
    grid->addWidget(cmdPdfFile, 2, 2);

    auto* cmdCancel = new QPushButton(texts::kCancel.text(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* cmdOK = new QPushButton(texts::kOk.text(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    // QComboBox::activated comes from the user's choice and not from setCurrentIndex, so filling
    // the list or setting the name from the logic does not call back into it.
    connect(cbxPrinters, &QComboBox::activated, this, [this](int index) {
        core::GuardCommand([&] { logic_.cbxPrinters_Click(cbxPrinters->itemText(index)); });
    });
    connect(cmdPropert, &QPushButton::clicked, this, &PrinterDialogForm::cmdPropert_Click);
    connect(cmdPdfFile, &QPushButton::clicked, this, &PrinterDialogForm::cmdPdfFile_Click);
    connect(cmdOK, &QPushButton::clicked, this, &PrinterDialogForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &PrinterDialogForm::cmdCancel_Click);

    // Has to stay last: Form_Load writes to the combo box and both labels, which are null until
    // created above.
    core::GuardCommand([&] { logic_.Form_Load(); });
}

void PrinterDialogForm::cmdPropert_Click()
{
    core::GuardCommand([&] { logic_.cmdPropert_Click(); });
}

void PrinterDialogForm::cmdOK_Click()
{
    core::GuardCommand([&] { logic_.cmdOK_Click(); });
}

void PrinterDialogForm::cmdCancel_Click()
{
    core::GuardCommand([&] { logic_.cmdCancel_Click(); });
}

// The file dialog opens on the present PDF path. Cancelling it gives an empty string, which
// setPdfFile ignores, so the earlier path stays.
void PrinterDialogForm::cmdPdfFile_Click()
{
    core::GuardCommand([&] {
        logic_.setPdfFile(QFileDialog::getSaveFileName(this, QString(), logic_.pdfFile(),
                                                       QStringLiteral("PDF (*.pdf)")));
    });
}

// Until closeDialog has run, a reject such as Escape takes the Cancel path and so clears
// PrintAccepted. Afterwards it goes straight to QDialog, so that closing after OK cannot turn into
// a cancel.
void PrinterDialogForm::reject()
{
    if (closing_) {
        QDialog::reject();
        return;
    }
    cmdCancel_Click();
}

void PrinterDialogForm::setPrinterList(const QStringList& names)
{
    cbxPrinters->clear();
    cbxPrinters->addItems(names);
}

// A name missing from the list gives index -1, which selects nothing. The text is set after the
// index because changing the index rewrites the edit text.
void PrinterDialogForm::setNameText(const QString& text)
{
    const int index = cbxPrinters->findText(text);
    cbxPrinters->setCurrentIndex(index);
    cbxPrinters->setEditText(text);
}

void PrinterDialogForm::setStatus(const QString& text)
{
    lblStatus->setText(text);
}

void PrinterDialogForm::setPort(const QString& text)
{
    lblPort->setText(text);
}

// False means that no dialog was opened, and the logic then shows its error message. True says
// just that the dialog was shown, whatever the user answered in it.
bool PrinterDialogForm::showPrinterProperties()
{
    QPrinter& printer = ProgramPrinter::printer();
    // Output to a PDF file has no installed printer behind it, so a file name counts in place of
    // the lookup in QPrinterInfo.
    const bool toFile =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    const bool installed = toFile || !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    if (!printer.isValid() || !installed)
        return false;
    QPrintDialog dialog(&printer, this);
    dialog.exec();
    return true;
}

// OK and Cancel both end here with Accepted, so the result of exec cannot tell them apart. The
// flag is set before done so that a reject during closing is let through.
void PrinterDialogForm::closeDialog()
{
    closing_ = true;
    done(QDialog::Accepted);
}

bool ChoosePrinter(QWidget* parent, const QString& documentPdf)
{
    bool& accepted = core::Session().moduleState<SharedWindowsSession>().PrintAccepted;
    // Acceptance is the starting value because OK writes nothing; Cancel is what sets it to false.
    accepted = true;
    PrinterDialogForm dialog(parent, nullptr, documentPdf);
    dialog.exec();
    return core::Session().moduleState<SharedWindowsSession>().PrintAccepted;
}

} // namespace quorvane::shared_windows
