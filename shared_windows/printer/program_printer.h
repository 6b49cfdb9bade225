#pragma once

#include <QString>
#include <QVector>

class QPrinter;
class QUrl;

namespace quorvane::shared_windows
{

// An installed printer as the printer chooser lists it.
struct InstalledPrinter {
    QString name;
    QString port; // where it is connected
};

// The program's current printer: the one that the report viewer's and the modules' printing
// use. The printer chooser replaces it; the choice lasts for the rest of the run.
class ProgramPrinter
{
public:
    virtual ~ProgramPrinter() = default;

    // The program's one printer.
    static ProgramPrinter& instance();
    static QPrinter& printer();

    // The installed printers in the platform's order, and the system's default one.
    virtual QVector<InstalledPrinter> installed() const;
    virtual QString systemDefault() const;
    // The device name of the current printer; empty when it prints to a file.
    virtual QString currentName() const;
    virtual void choose(const QString& deviceName);
    // Printing goes to a PDF file.
    virtual void chooseFile(const QString& pdfPath);
    virtual QString outputFile() const;
};

// The PDF file that stands in for a missing printer: in `folder` (which ends with "/"), named
// after the document (`name` made safe and accent-free, as reports are, then ".pdf"). A name
// already taken gets " (2)", " (3)",
// ... so that no earlier document's file is written over.
QString StandInPdfPath(const QString& folder, const QString& name);
// The stand-in PDF of a page shown from a local file: beside it, under its name. Empty for a
// page that is no local file.
QString StandInPdfBeside(const QUrl& page);
// The message that offers printing to the stand-in PDF file, naming its path.
QString NoPrinterMessage(const QString& pdfPath);

} // namespace quorvane::shared_windows
