// Start-up to the login window, and one whole login (Accept pressed to the main window
// ready), on the engine of QUORVANE_TEST_ENGINE: local mode on SQLite, "LAN" mode on
// PostgreSQL. Also prints how many data-road calls one login makes.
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

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace quorvane;
using testing::TestDatabase;
using testing::TestEngine;

namespace
{

const QString kComputer = QStringLiteral("BENCHPC");
QString serverName;

// One login through the real window; true when a session opened.
bool loginOnce(core::MDIForm1& main)
{
    core::SplashForm* form = core::SplashForm::ShowLogin(&main);
    if (!form)
        return false;
    form->ComboServerName->lineEdit()->setText(serverName);
    form->txtNoOrganisme->setText(QStringLiteral("BENCHTEAM"));
    form->TxtUserID->setText(QStringLiteral("BOSS"));
    form->txtPassword->setText(QStringLiteral("SECRET"));
    QTest::mouseClick(form->cmdAccept, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return core::Session().LoggedIn;
}

void BM_StartupToLoginWindow(benchmark::State& state)
{
    for (auto _ : state) {
        core::ResetSession();
        core::MDIForm1 main;
        main.MDIForm_Load();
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

BENCHMARK(BM_StartupToLoginWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Login)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvane"));
    QApplication::setApplicationName(QStringLiteral("QuorvaneBench"));
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir folder;
    core::SetProgramFolder(folder.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       folder.path() + QStringLiteral("/settings"));
    app::SetUpProgram();
    TestDatabase db(QStringLiteral("QuorvaneDB"));
    core::DeploymentSettings& d = core::DeploymentSettings::instance();
    d.set(QStringLiteral("ScrambleTable"), TestDatabase::table().toHex());
    if (db.engine() == TestEngine::Postgres) {
        serverName = QStringLiteral("LOCALHOST");
        d.set(QStringLiteral("ConnectionStringMiddle"),
              core::ScrambleToHex(db.pgMiddle(), TestDatabase::table()));
    } else {
        serverName = kComputer;
    }
    core::SplashFormLogic::SetComputerNameSource([] { return kComputer; });
    core::SplashFormLogic::SetWaiter([](int) {});
    // The first login creates the team; every question is answered yes.
    core::SetMessageHandler([](const core::MessageRequest& r) {
        return r.buttons == core::MsgButtons::YesNo || r.buttons == core::MsgButtons::YesNoCancel
                   ? core::MsgAnswer::Yes
                   : core::MsgAnswer::Ok;
    });
    {
        core::MDIForm1 main;
        main.show();
        if (!loginOnce(main)) {
            std::fprintf(stderr, "the team could not be created\n");
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    core::SqlDataServer::closeThreadConnections();
    return 0;
}
