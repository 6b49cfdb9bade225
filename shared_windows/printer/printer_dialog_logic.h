#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace quorvane::shared_windows
{

class ProgramPrinter;

class PrinterDialogScreen
{
public:
    virtual ~PrinterDialogScreen() = default;
    virtual void setPrinterList(const QStringList& names) = 0;
    virtual void setNameText(const QString& text) = 0;
    virtual void setStatus(const QString& text) = 0;
    virtual void setPort(const QString& text) = 0;
    // The platform's settings dialog of the current printer; false when it cannot be opened.
    virtual bool showPrinterProperties() = 0;
    virtual void closeDialog() = 0;
};

// The printer chooser's rules: the installed printers, the one named in the box, the program's
// current printer, PrintAccepted. Besides the installed printers the list offers a PDF file.
class PrinterDialogLogic
{
public:
    using Clock = std::function<QDateTime()>;

    PrinterDialogLogic(PrinterDialogScreen& screen, ProgramPrinter& printer, Clock clock = {});

    void Form_Load();
    // A name picked in the list (typing in the box changes nothing).
    void cbxPrinters_Click(const QString& text);
    void cmdPropert_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // The PDF file chosen by the user.
    void setPdfFile(const QString& path);
    // The PDF file named after the document to print, offered before Form_Load runs; without
    // one a file of the program folder named after the time.
    void setDocumentPdf(const QString& path) { documentPdf_ = path; }

    QString pdfEntry() const;
    QString pdfFile() const { return pdfFile_; }

private:
    QString portOf(const QString& name) const;

    PrinterDialogScreen& screen_;
    ProgramPrinter& printer_;
    Clock clock_;
    QString nameAtLoading_;
    QString pdfFile_;
    QString documentPdf_;
};

} // namespace quorvane::shared_windows
