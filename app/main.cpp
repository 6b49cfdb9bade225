#include "app/program_setup.h"
#include "core/values/local_zone.h"

#include "core/frame/mdi_form1.h"
#include "core/frame/widget_platform.h"
#include "core/values/deployment_settings.h"
#include "core/values/program_folder_layout.h"

#include <QApplication>

int main(int argc, char** argv)
{
    quorvane::core::CacheLocalZone();
    QApplication app(argc, argv);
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
    window.MDIForm_Load();
    return app.exec();
}
