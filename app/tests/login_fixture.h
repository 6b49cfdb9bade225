// A login window inside a main window, driven through its real boxes and buttons, with the
// message boxes answered and recorded and the wait between refused attempts recorded instead
// of slept.
#pragma once

#include "app/program_setup.h"
#include "core/data/contact_type_table.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/splash_form.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

// The name this computer answers to in the tests (local mode when typed as the server).
inline const QString kTestComputer = QStringLiteral("QUORTESTPC");

class LoginFixture : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        if (HasFatalFailure())
            return;
        app::SetUpProgram();
        core::DeploymentSettings::instance().set(QStringLiteral("ScrambleTable"),
                                                 TestDatabase::table().toHex());
        clearLoginSettings();

        core::SplashFormLogic::SetComputerNameSource([] { return kTestComputer; });
        core::SplashFormLogic::SetWaiter([this](int ms) { waits.push_back(ms); });

        createMain();
        core::BuildContactTypeTable(core::Session());
        main->show();
        QApplication::setActiveWindow(main.get());
        form = core::SplashForm::ShowLogin(main.get());
    }

    void TearDown() override
    {
        core::SplashFormLogic::SetWaiter({});
        core::SplashFormLogic::SetComputerNameSource({});
        FrameFixture::TearDown();
        clearLoginSettings();
    }

    // Types the four boxes as a person would and clicks the acceptance panel.
    void login(const QString& server, const QString& team, const QString& user,
               const QString& password)
    {
        if (!form)
            form = core::SplashForm::ShowLogin(main.get());
        ASSERT_TRUE(form);
        type(form->ComboServerName->lineEdit(), server);
        type(form->txtNoOrganisme, team);
        type(form->TxtUserID, user);
        type(form->txtPassword, password);
        messages.clear();
        QTest::mouseClick(form->cmdAccept, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<core::SplashForm> form;
    std::vector<int> waits;
};

} // namespace quorvane::testing
