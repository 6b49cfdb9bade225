#include "accounting/print_window.h"

#include "shared_windows/program_printer.h"
#include "shared_windows/user_output_folder.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

namespace quorvane::accounting
{

void PrintWindowImage(QWidget& window, const core::BilingualText& reportFolder)
{
    const QPixmap picture = window.grab();
    auto& printers = shared_windows::ProgramPrinter::instance();
    if (printers.installed().isEmpty() && printers.outputFile().isEmpty()) {
        QString file = shared_windows::ReportFilePath(
            shared_windows::UserOutputFolder(reportFolder), QStringLiteral("PrtScr"));
        file.chop(4);
        printers.chooseFile(file + QStringLiteral(".pdf"));
    }
    QPainter painter;
    if (!painter.begin(&shared_windows::ProgramPrinter::printer()))
        return;
    const QRect page = painter.viewport();
    QSize size = picture.size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), size), picture);
    painter.end();
}

} // namespace quorvane::accounting
