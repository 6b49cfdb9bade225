// Not a timing: what the program costs when nobody works. A team's chief logs in through the
// real window, then the program is left alone for a while (a minute by default, the seconds in
// QUORVANE_IDLE_SECONDS), once with the start page shown and once with it closed; the figure is
// the processor time that the program and the processes it started took meanwhile, as a share
// of one core. Then each window that a person keeps open all day is opened on its own and left
// alone as long (the window names in QUORVANE_IDLE_WINDOWS, separated by commas, or those
// below). Run it on the platform at hand (offscreen in tools/bench, and under a virtual
// display, where the window is really drawn).
#include "app/program_setup.h"
#include "core/data/sql_data_server.h"
#include "core/frame/browser_form.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/splash_form.h"
#include "core/frame/splash_form_logic.h"
#include "core/frame/widget_platform.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/program_folder_layout.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/login_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <map>
#include <unistd.h>

using namespace quorvane;

namespace
{

// Processor time, in clock ticks, of this process and of every process below it (the web
// engine's), read from /proc.
long long ticksOfProgram()
{
    std::map<long, std::pair<long, long long>> processes; // pid -> (parent, ticks)
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const long pid = entry.toLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The name between brackets may hold blanks: the fields follow its closing bracket.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        processes[pid] = {fields[1].toLong(), fields[11].toLongLong() + fields[12].toLongLong()};
    }
    const long self = long(getpid());
    long long total = 0;
    for (const auto& [pid, p] : processes) {
        for (long up = pid; up > 1;) {
            if (up == self) {
                total += p.second;
                break;
            }
            const auto it = processes.find(up);
            if (it == processes.end())
                break;
            up = it->second.first;
        }
    }
    return total;
}

// Waits on the event loop itself: a polling wait (QTest::qWait wakes every few milliseconds)
// would be counted as the program's own.
void rest(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measure(const QString& state, int seconds)
{
    // What the last step started (a page loading, windows placing themselves) ends first.
    rest(3000);
    const long long before = ticksOfProgram();
    QElapsedTimer wall;
    wall.start();
    rest(seconds * 1000);
    const double cpuSeconds = double(ticksOfProgram() - before) / double(sysconf(_SC_CLK_TCK));
    const double share = 100.0 * cpuSeconds / (double(wall.elapsed()) / 1000.0);
    std::printf(
        "idle after login, %s, platform %s: %.2f %% of a core over %d s (aim: under 1 %%)\n",
        qPrintable(state), qPrintable(QGuiApplication::platformName()), share, seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("QuorvaneBench"));
    QStandardPaths::setTestModeEnabled(true);
    const int seconds = qEnvironmentVariableIntValue("QUORVANE_IDLE_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("QUORVANE_IDLE_SECONDS")
                            : 60;
    // Set up as the program sets itself up: its folder laid out (the start pages), the widget
    // platform (sound, printing, documents).
    core::LayOutProgramFolder();
    app::SetUpProgram();
    core::InstallWidgetPlatform();

    const bench::LoginSession logins;
    {
        // The team is created once; the measured session is an ordinary later login.
        core::MDIForm1 first;
        first.show();
        if (!logins.logIn(first, QStringLiteral("IDLETEAM"))) {
            std::fprintf(stderr, "the team could not be created\n");
            return 1;
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    core::ResetSession();
    core::MDIForm1 main;
    app::ConnectMenuPermissions(main);
    main.MDIForm_Load();
    QElapsedTimer bound;
    bound.start();
    while (!main.startUpFinished() && bound.elapsed() < 60000)
        QCoreApplication::processEvents();
    if (!logins.logIn(main, QStringLiteral("IDLETEAM"))) {
        std::fprintf(stderr, "the chief could not log in\n");
        return 1;
    }
    main.ShowStartPage();
    measure(QStringLiteral("start page shown"), seconds);
    if (core::BrowserForm* page = main.startPage(false))
        main.CloseChildWindow(page);
    measure(QStringLiteral("start page closed"), seconds);
    // The chart of accounts, the invoice and cheque windows, the contact window, the time sheet
    // and the agenda.
    QStringList windows =
        qEnvironmentVariable("QUORVANE_IDLE_WINDOWS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (windows.isEmpty())
        windows = {QStringLiteral("PostesGLForm"), QStringLiteral("FormFactures"),
                   QStringLiteral("FormCheques"),  QStringLiteral("ContactsForm"),
                   QStringLiteral("GesTempsForm"), QStringLiteral("FormAgendaCedule")};
    for (const QString& name : windows) {
        QWidget* window = main.ShowChildWindow(name.trimmed());
        if (!window) {
            std::fprintf(stderr, "the window %s does not open\n", qPrintable(name));
            return 1;
        }
        measure(name.trimmed() + QStringLiteral(" open"), seconds);
        main.CloseChildWindow(window);
        rest(500);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    core::SqlDataServer::closeThreadConnections();
    return 0;
}
