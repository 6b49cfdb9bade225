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
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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

class LoginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app::SetUpProgram();
        core::ResetSession();
        formerFolder_ = core::ProgramFolder();
        ASSERT_TRUE(programFolder_.isValid());
        core::SetProgramFolder(programFolder_.path());
        core::DeploymentSettings& d = core::DeploymentSettings::instance();
        d.clear();
        d.set(QStringLiteral("ScrambleTable"), TestDatabase::table().toHex());
        clearLoginSettings();

        core::SplashFormLogic::SetComputerNameSource([] { return kTestComputer; });
        core::SplashFormLogic::SetWaiter([this](int ms) { waits.push_back(ms); });
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            if (!answers.empty()) {
                const core::MsgAnswer a = answers.front();
                answers.pop_front();
                return a;
            }
            switch (r.buttons) {
            case core::MsgButtons::YesNo:
            case core::MsgButtons::YesNoCancel:
                return core::MsgAnswer::Yes;
            default:
                return core::MsgAnswer::Ok;
            }
        });

        main = std::make_unique<core::MDIForm1>();
        core::BuildContactTypeTable(core::Session());
        main->show();
        QApplication::setActiveWindow(main.get());
        form = core::SplashForm::ShowLogin(main.get());
    }

    void TearDown() override
    {
        core::SetMessageHandler({});
        core::SplashFormLogic::SetWaiter({});
        core::SplashFormLogic::SetComputerNameSource({});
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        core::ResetSession();
        core::DeploymentSettings::instance().clear();
        clearLoginSettings();
        core::SetProgramFolder(formerFolder_);
    }

    static void clearLoginSettings()
    {
        QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        settings.remove(QStringLiteral("Login"));
        settings.sync();
    }

    // Key by key; letters beyond ASCII go as the key of their capital with their own text.
    static void typeKeys(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
    }
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        typeKeys(edit, text);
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

    // The texts of the message boxes shown since the last login().
    QStringList texts() const
    {
        QStringList out;
        for (const core::MessageRequest& r : messages)
            out.append(r.text);
        return out;
    }

    bool menuVisible(const char* name) const
    {
        QAction* a = main->menuEntry(QString::fromLatin1(name));
        return a && a->isVisible();
    }

    QTemporaryDir programFolder_;
    QString formerFolder_;
    std::unique_ptr<core::MDIForm1> main;
    QPointer<core::SplashForm> form;
    std::vector<core::MessageRequest> messages;
    std::deque<core::MsgAnswer> answers;
    std::vector<int> waits;
};

} // namespace quorvane::testing
