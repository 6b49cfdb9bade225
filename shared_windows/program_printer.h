#pragma once

#include <QString>
#include <QVector>

class QPrinter;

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

} // namespace quorvane::shared_windows
