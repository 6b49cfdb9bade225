/*
 * Wraps one process-wide QPrinter that the choosing methods switch between an installed device and
 * a PDF file. The getters derive the mode from its output format each time, so at most one of
 * currentName and outputFile is non-empty.
 */
#include "shared_windows/program_printer.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace quorvane::shared_windows
{

ProgramPrinter& ProgramPrinter::instance()
{
    static ProgramPrinter printer;
    return printer;
}

QPrinter& ProgramPrinter::printer()
{
    // Built on first use, since Qt needs the application object to exist before a QPrinter.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

QVector<InstalledPrinter> ProgramPrinter::installed() const
{
    QVector<InstalledPrinter> out;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    for (const QPrinterInfo& p : printers)
        out.append({p.printerName(), p.location()});
    return out;
}

QString ProgramPrinter::systemDefault() const
{
    return QPrinterInfo::defaultPrinterName();
}

QString ProgramPrinter::currentName() const
{
    const QPrinter& p = printer();
    return p.outputFormat() == QPrinter::PdfFormat ? QString() : p.printerName();
}

void ProgramPrinter::choose(const QString& deviceName)
{
    QPrinter& p = printer();
    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
    p.setPrinterName(deviceName);
}

void ProgramPrinter::chooseFile(const QString& pdfPath)
{
    QPrinter& p = printer();
    // Set outright, so that a path without a .pdf suffix still yields a PDF file.
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdfPath);
}

QString ProgramPrinter::outputFile() const
{
    const QPrinter& p = printer();
    return p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
}

} // namespace quorvane::shared_windows
