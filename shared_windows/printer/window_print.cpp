#include "shared_windows/printer/window_print.h"

#include "core/values/session_state.h"
#include "shared_windows/printer/program_printer.h"
#include "shared_windows/user_output_folder.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace quorvane::shared_windows
{

void PrintWindowImage(QWidget& window, const core::BilingualText& reportFolder)
{
    const QPixmap picture = window.grab();
    auto& printers = ProgramPrinter::instance();
    // A file of its own each time: the PDF file of a document printed before is not written
    // over with a picture of the window.
    if (printers.installed().isEmpty() || !printers.outputFile().isEmpty())
        printers.chooseFile(
            StandInPdfPath(UserOutputFolder(reportFolder),
                           core::Session().CurrentTeam + QStringLiteral(" - PrtScr")));
    QPainter painter;
    if (!painter.begin(&ProgramPrinter::printer()))
        return;
    const QRect page = painter.viewport();
    painter.drawPixmap(
        QRect(page.topLeft(), picture.size().scaled(page.size(), Qt::KeepAspectRatio)), picture);
    painter.end();
}

} // namespace quorvane::shared_windows
