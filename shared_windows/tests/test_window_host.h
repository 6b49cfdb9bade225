// A bare frame for the shared windows' tests: a main window with its client area, windows made
// through the program's window registry, and message boxes recorded and answered OK.
#pragma once

#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/module_window.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

class TestWindowHost : public core::WindowHost
{
public:
    TestWindowHost()
    {
        main_.resize(1000, 700);
        area_ = new QMdiArea(&main_);
        main_.setCentralWidget(area_);
        // As the main window does: an activated module window takes its name and runs its
        // activation.
        QObject::connect(area_, &QMdiArea::subWindowActivated, area_, [](QMdiSubWindow* sub) {
            if (auto* window = qobject_cast<core::ModuleWindow*>(sub ? sub->widget() : nullptr))
                window->activate();
        });
        main_.show();
        // Under a real display the window takes the keyboard as a person's click gives it (it
        // may not, on a display with no window manager: the tests of the keys then tell).
        main_.activateWindow();
        if (!QTest::qWaitForWindowActive(&main_, 2000))
            QApplication::processEvents();
        QApplication::processEvents();
    }
    ~TestWindowHost() override
    {
        for (QMdiSubWindow* sub : area_->subWindowList())
            delete sub;
    }

    QMainWindow& main() { return main_; }
    QMdiArea* mdiArea() const override { return area_; }
    QAction* menuEntry(const QString&) const override { return nullptr; }
    QWidget* FindChildWindow(const QString& name) const override
    {
        const QList<QWidget*> all = FindChildWindows(name);
        return all.isEmpty() ? nullptr : all.first();
    }
    QList<QWidget*> FindChildWindows(const QString& name) const override
    {
        QList<QWidget*> found;
        for (QMdiSubWindow* sub : area_->subWindowList()) {
            if (sub->widget() && sub->widget()->objectName() == name)
                found.append(sub->widget());
        }
        return found;
    }
    QMdiSubWindow* AddChildWindow(QWidget* window) override
    {
        QMdiSubWindow* sub = area_->addSubWindow(window);
        sub->setObjectName(window->objectName());
        sub->setAttribute(Qt::WA_DeleteOnClose);
        return sub;
    }
    QWidget* ShowChildWindow(const QString& name) override
    {
        QWidget* w = FindChildWindow(name);
        if (!w) {
            const core::WindowRegistry::Factory factory = core::Windows().factory(name);
            if (!factory || !(w = factory(*this)))
                return nullptr;
            if (w->objectName().isEmpty())
                w->setObjectName(name);
            AddChildWindow(w);
        }
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (sub) {
            sub->show();
            sub->showNormal();
            area_->setActiveSubWindow(sub);
        }
        w->show();
        QApplication::processEvents();
        return w;
    }
    bool CloseChildWindow(QWidget* window) override
    {
        auto* sub = window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
        if (!sub || !sub->close())
            return false;
        window->setObjectName(QString());
        return true;
    }

private:
    QMainWindow main_;
    QMdiArea* area_ = nullptr;
};

// A fresh session and program folder, the shared windows registered, message boxes recorded.
class SharedWindowsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        former_ = core::ProgramFolder();
        core::SetProgramFolder(folder_.path());
        core::ResetSession();
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        shared_windows::RegisterModule(registry);
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
        host = std::make_unique<TestWindowHost>();
    }
    void TearDown() override
    {
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SetMessageHandler({});
        core::ResetSession();
        core::SetProgramFolder(former_);
    }
    QString programFolder() const { return folder_.path(); }
    // Message boxes recorded as before, and shown as real modal boxes for a moment.
    void realMessageBoxes(QWidget* window)
    {
        QPointer<QWidget> under(window);
        core::SetMessageHandler([this, under](const core::MessageRequest& r) {
            messages.push_back(r);
            ShowForAMoment(r, under);
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
    }
    QStringList texts() const
    {
        QStringList out;
        for (const core::MessageRequest& r : messages)
            out.append(r.text);
        return out;
    }

    std::unique_ptr<TestWindowHost> host;
    std::vector<core::MessageRequest> messages;

private:
    QTemporaryDir folder_;
    QString former_;
};

} // namespace quorvane::testing
