#include "core/deployment_settings.h"
#include "core/session_state.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    quorvane::core::DeploymentSettings::instance().load();

    QMainWindow window;
    window.setWindowTitle(quorvane::core::Session().AppTitle);
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(800, 572);
    window.show();
    return app.exec();
}
