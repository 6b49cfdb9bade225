#include "program_setup.h"

#include "core/deployment_settings.h"
#include "core/mdi_form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    quorvane::core::DeploymentSettings::instance().load();
    quorvane::app::SetUpProgram();

    quorvane::core::MDIForm1 window;
    window.show();
    return app.exec();
}
