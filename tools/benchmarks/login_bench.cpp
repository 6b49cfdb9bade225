// Start-up to the login window, and one whole login (Accept pressed to the main window
// ready), on the engine of QUORVANE_TEST_ENGINE: local mode on SQLite, "LAN" mode on
// PostgreSQL. Also prints how many data-road calls one login makes, and the program's start-up
// to its first painted window against a bare Qt window's, both timed as whole processes.
#include "app/program_setup.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/splash_form.h"
#include "core/frame/splash_form_logic.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/login_session.h"
#include "tools/benchmarks/median_time.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace quorvane;

namespace
{

const bench::LoginSession* session = nullptr;

bool loginOnce(core::MDIForm1& main)
{
    return session->logIn(main, QStringLiteral("BENCHTEAM"));
}

void BM_StartupToLoginWindow(benchmark::State& state)
{
    for (auto _ : state) {
        core::ResetSession();
        core::MDIForm1 main;
        main.MDIForm_Load();
        // The start page follows the frame's first paint.
        QElapsedTimer bound;
        bound.start();
        while (!main.startUpFinished() && bound.elapsed() < 60000)
            QCoreApplication::processEvents();
        core::SplashForm* form = core::SplashForm::ShowLogin(&main);
        benchmark::DoNotOptimize(form);
        // Destroyed, not closed: closing before a login would end the program.
        state.PauseTiming();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void BM_Login(benchmark::State& state)
{
    quint64 calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        core::ResetSession();
        auto main = std::make_unique<core::MDIForm1>();
        main->show();
        const quint64 before = core::SqlDataServer::CallsServed();
        state.ResumeTiming();
        if (!loginOnce(*main))
            state.SkipWithError("the login did not open a session");
        state.PauseTiming();
        calls = core::SqlDataServer::CallsServed() - before;
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["data_road_calls"] = double(calls);
}

// One whole process from its start to its end, which it reaches right after its first paint;
// milliseconds.
double processMs(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment)
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    child.start(program, arguments);
    if (!child.waitForFinished(60000) || child.exitCode() != 0 ||
        !child.readAllStandardOutput().startsWith("painted: "))
        qFatal("%s did not end after its first paint", qPrintable(program));
    return double(t.nsecsElapsed()) / 1e6;
}

// The program (its main window, start page and settings as a first start lays them out) and a
// bare window, in turn after a warm-up, several processes a side.
void PrintFirstPaintRatio()
{
    constexpr int kRounds = 9;
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORVANE_PROGRAM_FOLDER"), folder.filePath("program"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath("config"));
    const QString program = QString::fromUtf8(QUORVANE_PROGRAM);
    const QString bare = QString::fromUtf8(QUORVANE_BARE_WINDOW);
    const QStringList exitAtPaint{QStringLiteral("--first-paint-exit")};
    processMs(program, exitAtPaint, environment);
    processMs(bare, {}, environment);
    std::vector<double> programMs, bareMs, ratios;
    for (int i = 0; i < kRounds; ++i) {
        programMs.push_back(processMs(program, exitAtPaint, environment));
        bareMs.push_back(processMs(bare, {}, environment));
        ratios.push_back(programMs.back() / bareMs.back());
    }
    std::printf("start-up to first paint, whole processes, %d a side in turn: program %.1f ms "
                "(minimum %.1f), bare window %.1f ms (minimum %.1f), ratio %.2f (median of the "
                "pairs; aim: at most 2)\n",
                kRounds, bench::Median(programMs),
                *std::min_element(programMs.begin(), programMs.end()), bench::Median(bareMs),
                *std::min_element(bareMs.begin(), bareMs.end()), bench::Median(ratios));
    std::fflush(stdout);
}

BENCHMARK(BM_StartupToLoginWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does: the web engine, a plugin loaded later, shares its graphics contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("QuorvaneBench"));
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);

    const bench::LoginSession logins;
    session = &logins;
    {
        core::MDIForm1 main;
        main.show();
        if (!loginOnce(main)) {
            std::fprintf(stderr, "the team could not be created\n");
            return 1;
        }
    }
    PrintFirstPaintRatio();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    session = nullptr;
    core::SqlDataServer::closeThreadConnections();
    return 0;
}
