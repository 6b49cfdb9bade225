// The main of every test executable: a QApplication on the offscreen platform, then
// GoogleTest. Message boxes and program endings fail a test unless it answers them itself.
//
// A module's test files link into one program; CTest runs each file apart by naming it with
// --quorvane_test_file=<file>.cpp, which keeps only the tests written in that file (and, within
// them, those a --gtest_filter given too still selects).
#include "core/ui/program_style.h"
#include "core/values/deployment_settings.h"
#include "core/values/local_zone.h"
#include "core/values/messages.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <string>
#include <vector>

namespace
{

constexpr const char kFileFlag[] = "--quorvane_test_file=";

// Takes --quorvane_test_file=... out of the arguments, so that neither Qt nor GoogleTest sees it.
std::string takeTestFile(int& argc, char** argv)
{
    std::string file;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], kFileFlag, sizeof(kFileFlag) - 1) == 0)
            file = argv[i] + sizeof(kFileFlag) - 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return file;
}

std::string baseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

bool matchesAny(const std::string& name, const std::string& patterns)
{
    std::size_t start = 0;
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(':', start);
        if (end == std::string::npos)
            end = patterns.size();
        const std::string pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// GoogleTest's filter form: positive patterns, then optionally '-' and negative ones.
bool matchesFilter(const std::string& name, const std::string& filter)
{
    const std::size_t dash = filter.find('-');
    const std::string positive = filter.substr(0, dash);
    const std::string negative =
        dash == std::string::npos ? std::string() : filter.substr(dash + 1);
    return (positive.empty() || matchesAny(name, positive)) && !matchesAny(name, negative);
}

// Narrows the run to the tests of one source file. Fails when the file holds no test (a
// misnamed file would otherwise pass on nothing) or when a test of the program was written
// outside a *_test.cpp file, where no CTest entry would ever run it.
bool selectTestFile(const std::string& file)
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    const std::string userFilter = GTEST_FLAG_GET(filter);
    std::string selected;
    bool found = false;
    bool ok = true;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string source = baseName(test.file());
            const std::string name = std::string(suite.name()) + "." + test.name();
            if (source.size() < 9 || source.compare(source.size() - 9, 9, "_test.cpp") != 0) {
                std::fprintf(stderr, "%s is written in %s, which no test entry runs\n",
                             name.c_str(), test.file());
                ok = false;
            }
            if (source != file)
                continue;
            found = true;
            if (matchesFilter(name, userFilter))
                selected += name + ":";
        }
    }
    if (!found) {
        std::fprintf(stderr, "this program holds no test written in %s\n", file.c_str());
        return false;
    }
    // An empty filter would run everything: a pattern that matches nothing runs nothing.
    GTEST_FLAG_SET(filter, selected.empty() ? std::string("-*") : selected);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string testFile = takeTestFile(argc, argv);
    quorvane::core::CacheLocalZone();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    // As the program does: the web engine, a plugin loaded later, shares its graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Windows are tested in the program's own style.
    quorvane::core::InstallProgramStyle();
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
    if (!testFile.empty() && !selectTestFile(testFile))
        return 1;
    return RUN_ALL_TESTS();
}
