// quorvane-config: sets, shows, exports and imports this installation's deployment settings.
#include "tools/config/settings_tool.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return quorvane::config::SettingsTool::run(app.arguments().mid(1), in, out, err);
}
