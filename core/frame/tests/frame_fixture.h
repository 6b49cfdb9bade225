// A main window on its own: the per-user settings in a folder of the test's own, a fresh
// program folder and deployment settings, and message boxes recorded and answered.
#pragma once

#include "core/frame/mdi_form1.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(settingsFolder_.isValid());
        ASSERT_TRUE(programFolder_.isValid());
        // Settings of this test only: nothing read from or left for other tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
        formerFolder_ = core::ProgramFolder();
        core::SetProgramFolder(programFolder_.path());
        core::DeploymentSettings::instance().clear();
        core::ResetSession();
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            if (!answers.empty()) {
                const core::MsgAnswer a = answers.front();
                answers.pop_front();
                return a;
            }
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
    }

    void TearDown() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : registered_)
            core::MDIForm1::RegisterChildWindow(name, {});
        core::SetMessageHandler({});
        core::Session().dataServer.reset();
        core::ResetSession();
        core::DeploymentSettings::instance().clear();
        core::SetProgramFolder(formerFolder_);
    }

    static void setLoginSetting(const QString& key, const QString& value)
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("Login/") + key, value);
        s.sync();
    }

    // A main window as the program creates it, not yet started.
    core::MDIForm1& createMain()
    {
        main = std::make_unique<core::MDIForm1>();
        return *main;
    }
    // A main window after its start-up.
    core::MDIForm1& startMain()
    {
        createMain();
        main->MDIForm_Load();
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
        return *main;
    }

    // Registers a module window for this test; unregistered at its end.
    void registerWindow(const QString& name, core::MDIForm1::ChildWindowFactory factory)
    {
        core::MDIForm1::RegisterChildWindow(name, std::move(factory));
        registered_.append(name);
    }

    bool menuVisible(const char* name) const
    {
        QAction* a = main->menuEntry(QString::fromLatin1(name));
        return a && a->isVisible();
    }
    bool menuEnabled(const char* name) const
    {
        QAction* a = main->menuEntry(QString::fromLatin1(name));
        return a && a->isEnabled();
    }
    void choose(const char* entry)
    {
        QAction* a = main->menuEntry(QString::fromLatin1(entry));
        ASSERT_TRUE(a) << entry;
        a->trigger();
        QApplication::processEvents();
    }

    // Clicks a button of the next modal dialog as soon as it shows; the count of dialogs
    // answered so is kept.
    void answerNextDialog(const QString& button)
    {
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* b = modal->findChild<QAbstractButton*>(button)) {
                timer->stop();
                timer->deleteLater();
                ++dialogsAnswered;
                b->click();
            }
        });
        timer->start();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const core::MessageRequest& r : messages)
            out.append(r.text);
        return out;
    }

    std::unique_ptr<core::MDIForm1> main;
    std::vector<core::MessageRequest> messages;
    std::deque<core::MsgAnswer> answers;
    int dialogsAnswered = 0;

private:
    QTemporaryDir settingsFolder_;
    QTemporaryDir programFolder_;
    QString formerFolder_;
    QStringList registered_;
};

} // namespace quorvane::testing
