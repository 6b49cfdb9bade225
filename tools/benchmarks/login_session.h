// What the benchmarks that log in through the real login window share: the program's folder,
// settings and database of a benchmark run, and one login as a person makes it.
#pragma once

#include "app/program_setup.h"
#include "core/data/request_envelope.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/splash_form.h"
#include "core/frame/splash_form_logic.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace quorvane::bench
{

// A program folder, settings and a database of QUORVANE_TEST_ENGINE for one run; every question
// is answered yes, so that the first login creates its team.
class LoginSession
{
public:
    LoginSession()
    {
        core::SetProgramFolder(folder_.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           folder_.path() + QStringLiteral("/settings"));
        app::SetUpProgram();
        db_ = std::make_unique<testing::TestDatabase>(QStringLiteral("QuorvaneDB"));
        core::DeploymentSettings& d = core::DeploymentSettings::instance();
        d.set(QStringLiteral("ScrambleTable"), testing::TestDatabase::table().toHex());
        const QString computer = QStringLiteral("BENCHPC");
        if (db_->engine() == testing::TestEngine::Postgres) {
            server_ = QStringLiteral("LOCALHOST");
            d.set(QStringLiteral("ConnectionStringMiddle"),
                  core::ScrambleToHex(db_->pgMiddle(), testing::TestDatabase::table()));
        } else {
            server_ = computer;
        }
        core::SplashFormLogic::SetComputerNameSource([computer] { return computer; });
        core::SplashFormLogic::SetWaiter([](int) {});
        core::SetMessageHandler([](const core::MessageRequest& r) {
            return r.buttons == core::MsgButtons::YesNo ||
                           r.buttons == core::MsgButtons::YesNoCancel
                       ? core::MsgAnswer::Yes
                       : core::MsgAnswer::Ok;
        });
    }
    ~LoginSession() { core::SetMessageHandler({}); }

    // One login of the team's chief through the real window; true when a session opened.
    bool logIn(core::MDIForm1& main, const QString& team) const
    {
        core::SplashForm* form = core::SplashForm::ShowLogin(&main);
        if (!form)
            return false;
        form->ComboServerName->lineEdit()->setText(server_);
        form->txtNoOrganisme->setText(team);
        form->TxtUserID->setText(QStringLiteral("BOSS"));
        form->txtPassword->setText(QStringLiteral("SECRET"));
        QTest::mouseClick(form->cmdAccept, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return core::Session().LoggedIn;
    }

private:
    QTemporaryDir folder_;
    std::unique_ptr<testing::TestDatabase> db_;
    QString server_;
};

} // namespace quorvane::bench
