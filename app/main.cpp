#include "app/program_setup.h"
#include "app/start_report.h"
#include "core/values/local_zone.h"

#include "core/frame/mdi_form1.h"
#include "core/frame/widget_platform.h"
#include "core/ui/program_style.h"
#include "core/values/deployment_settings.h"
#include "core/values/program_folder_layout.h"

#include <QApplication>

int main(int argc, char** argv)
{
    quorvane::core::CacheLocalZone();
    // The web engine, loaded later as a plugin, shares the program's graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    quorvane::core::InstallProgramStyle();
    const quorvane::app::StartReport report =
        quorvane::app::StartReportAsked(QCoreApplication::arguments());
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    quorvane::core::DeploymentSettings::instance().load();
    // What the installation puts in the program folder: start pages, sounds, help pages.
    quorvane::core::LayOutProgramFolder();
    quorvane::app::SetUpProgram();
    quorvane::core::InstallWidgetPlatform();

    // The main window's start-up is the program's start-up.
    quorvane::core::MDIForm1 window;
    quorvane::app::ConnectMenuPermissions(window);
    // The first paint comes before the web engine and the sound player load.
    quorvane::app::WatchStartUp(window, report);
    window.MDIForm_Load();
    if (const std::optional<int> ended = quorvane::app::StartReportEnded())
        return *ended;
    return app.exec();
}
