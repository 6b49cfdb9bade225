#pragma once

#include "shared_windows/printer/printer_dialog_logic.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace quorvane::shared_windows
{

// The modal printer chooser of the print jobs that the program drives itself.
class PrinterDialogForm : public QDialog, private PrinterDialogScreen
{
    Q_OBJECT
public:
    // `documentPdf`: the PDF file named after the document to print (see setDocumentPdf).
    explicit PrinterDialogForm(QWidget* parent = nullptr, ProgramPrinter* printer = nullptr,
                               const QString& documentPdf = QString());

    PrinterDialogLogic& logic() { return logic_; }

public slots:
    void cmdPropert_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPdfFile_Click();

protected:
    void reject() override; // Escape drops the job as Cancel does

private:
    void setPrinterList(const QStringList& names) override;
    void setNameText(const QString& text) override;
    void setStatus(const QString& text) override;
    void setPort(const QString& text) override;
    bool showPrinterProperties() override;
    void closeDialog() override;

    PrinterDialogLogic logic_;
    QComboBox* cbxPrinters = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblPort = nullptr;
    bool closing_ = false;
};

// The caller protocol: PrintAccepted set, the chooser shown modally; true when the job goes on
// (on ProgramPrinter::printer()). `documentPdf` is the file a print to PDF goes to, named after
// the document (StandInPdfPath); without one a file of the program folder.
bool ChoosePrinter(QWidget* parent, const QString& documentPdf = QString());

} // namespace quorvane::shared_windows
