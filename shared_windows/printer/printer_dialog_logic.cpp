/*
 * Decides which printer or PDF file the program prints to and tells the screen what to show.
 * Form_Load comes first: it settles the PDF path, the list and the starting entry, on which the
 * later picks rely. A pick is applied to the ProgramPrinter at once and does not wait for OK.
 */
#include "shared_windows/printer/printer_dialog_logic.h"

#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/printer/printer_dialog_form_texts.h"
#include "shared_windows/printer/program_printer.h"

#include <QDir>

namespace quorvane::shared_windows
{

namespace texts = printer_dialog_texts;

// An empty clock is replaced by the system time; a caller can pass its own to fix the time used in
// the PDF's name.
PrinterDialogLogic::PrinterDialogLogic(PrinterDialogScreen& screen, ProgramPrinter& printer,
                                       Clock clock)
    : screen_(screen), printer_(printer),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
{
}

QString PrinterDialogLogic::pdfEntry() const
{
    return texts::kPdfEntry.text();
}

// The PDF entry's port is its file path; a name that is not installed gives an empty string.
QString PrinterDialogLogic::portOf(const QString& name) const
{
    if (name == pdfEntry())
        return pdfFile_;
    for (const InstalledPrinter& p : printer_.installed()) {
        if (p.name == name)
            return p.port;
    }
    return QString();
}

void PrinterDialogLogic::Form_Load()
{
    screen_.setStatus(texts::kStatusAtLoading.text());
    // Each print to a file has a file of its own: an earlier document's PDF is never written
    // over by the next one.
    pdfFile_ = !documentPdf_.isEmpty()
                   ? documentPdf_
                   : StandInPdfPath(QDir(core::ProgramFolder()).absolutePath() + QLatin1Char('/'),
                                    QStringLiteral("Print ") +
                                        clock_().toString(QStringLiteral("yyyyMMdd-HHmmss")));

    const QVector<InstalledPrinter> printers = printer_.installed();
    const QString current = printer_.currentName();
    // The system default is the fallback. With A as default and B current, B is chosen if
    // installed; if B is gone, A stays.
    QString name = printer_.systemDefault();
    QStringList names;
    for (const InstalledPrinter& p : printers) {
        names.append(p.name);
        if (!current.isEmpty() && p.name == current)
            name = p.name;
    }
    names.append(pdfEntry());
    if (printers.isEmpty() || !printer_.outputFile().isEmpty()) {
        // Without a printer, printing goes to the PDF file unless the user cancels.
        name = pdfEntry();
        printer_.chooseFile(pdfFile_);
    }
    screen_.setPrinterList(names);
    screen_.setNameText(name);
    // The output file is asked for again here because chooseFile may have run since the test
    // above.
    nameAtLoading_ = printer_.outputFile().isEmpty() ? current : pdfEntry();
    screen_.setPort(portOf(name));
    if (printers.isEmpty())
        core::ShowMessage(NoPrinterMessage(pdfFile_), core::MsgIcon::Information);
}

// A name that matches no entry leaves the printer as it was, though status and port are still
// refreshed, the port to empty.
void PrinterDialogLogic::cbxPrinters_Click(const QString& text)
{
    if (text == pdfEntry()) {
        printer_.chooseFile(pdfFile_);
    } else {
        for (const InstalledPrinter& p : printer_.installed()) {
            if (p.name == text) {
                printer_.choose(p.name);
                break;
            }
        }
    }
    screen_.setStatus(text == nameAtLoading_ ? texts::kDefaultReady : texts::kReady);
    screen_.setPort(portOf(text));
}

void PrinterDialogLogic::setPdfFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // The path is stored first because the pick below reads it, both for chooseFile and for the
    // port shown. The name box follows separately, as a pick does not set it.
    pdfFile_ = path;
    cbxPrinters_Click(pdfEntry());
    screen_.setNameText(pdfEntry());
}

void PrinterDialogLogic::cmdPropert_Click()
{
    if (!screen_.showPrinterProperties())
        core::ShowMessage(texts::kFailOpening, core::MsgIcon::Critical, core::MsgButtons::Ok,
                          QString(), texts::kPropertiesTitle);
}

// PrintAccepted is left as the caller set it, which lets the job go on.
void PrinterDialogLogic::cmdOK_Click()
{
    screen_.closeDialog();
}

void PrinterDialogLogic::cmdCancel_Click()
{
    core::Session().moduleState<SharedWindowsSession>().PrintAccepted = false;
    screen_.closeDialog();
}

} // namespace quorvane::shared_windows
