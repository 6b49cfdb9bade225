// The main of every test executable: a QApplication on the offscreen platform, then
// GoogleTest. Message boxes and program endings fail a test unless it answers them itself.
#include "core/values/deployment_settings.h"
#include "core/values/local_zone.h"
#include "core/values/messages.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    quorvane::core::CacheLocalZone();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // As the program does: the web engine, a plugin loaded later, shares its graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("QuorvaneTests"));
    QStandardPaths::setTestModeEnabled(true);
    // Each test executable lays out its own program folder.
    QTemporaryDir programFolder;
    quorvane::core::SetProgramFolder(programFolder.path());
    // Test executables run side by side: each keeps its own per-user settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       programFolder.path() + QStringLiteral("/settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       programFolder.path() + QStringLiteral("/settings"));
    quorvane::core::SetEndProgramHook([](int code) { throw quorvane::core::ProgramEnded(code); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
