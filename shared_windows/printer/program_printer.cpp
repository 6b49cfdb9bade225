#include "shared_windows/printer/program_printer.h"

#include "core/values/value_routines.h"
#include "shared_windows/printer/printer_dialog_form_texts.h"
#include "shared_windows/user_output_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QUrl>

namespace quorvane::shared_windows
{

ProgramPrinter& ProgramPrinter::instance()
{
    static ProgramPrinter printer;
    return printer;
}

QPrinter& ProgramPrinter::printer()
{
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
    // Set last, because switching to the native format selects the default printer and would
    // replace a name given earlier.
    p.setPrinterName(deviceName);
}

void ProgramPrinter::chooseFile(const QString& pdfPath)
{
    QPrinter& p = printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdfPath);
}

QString ProgramPrinter::outputFile() const
{
    const QPrinter& p = printer();
    return p.outputFormat() == QPrinter::PdfFormat ? p.outputFileName() : QString();
}

QString StandInPdfPath(const QString& folder, const QString& name)
{
    // Accent-free, as the reports beside it are written.
    const QString base = folder + SafeReportName(core::RemoveAccents(core::FieldValue(name)));
    QString path = base + QStringLiteral(".pdf");
    // With Bill.pdf and Bill (2).pdf on disk the result is Bill (3).pdf. Nothing is created here,
    // so the name stays free until something is written to it.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral(" (%1).pdf").arg(n);
    return path;
}

QString StandInPdfBeside(const QUrl& page)
{
    if (!page.isLocalFile())
        return QString();
    const QFileInfo file(page.toLocalFile());
    // completeBaseName drops just the last suffix: "Page 1.2.htm" gives "Page 1.2".
    return StandInPdfPath(file.absolutePath() + QLatin1Char('/'), file.completeBaseName());
}

QString NoPrinterMessage(const QString& pdfPath)
{
    return printer_dialog_texts::kNoPrinter.text().arg(QDir::toNativeSeparators(pdfPath));
}

} // namespace quorvane::shared_windows
