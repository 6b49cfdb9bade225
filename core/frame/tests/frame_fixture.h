// A main window on its own, on the window fixture: the per-user settings in a folder of the
// test's own, a fresh program folder and deployment settings, and message boxes recorded and
// answered.
#pragma once

#include "core/frame/mdi_form1.h"
#include "core/testing/window_fixture.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace quorvane::testing
{

class FrameFixture : public WindowFixture
{
protected:
    void TearDown() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString& name : registered_)
            core::MDIForm1::RegisterChildWindow(name, {});
        WindowFixture::TearDown();
    }

    // A main window as the program creates it, not yet started.
    core::MDIForm1& createMain()
    {
        main = std::make_unique<core::MDIForm1>();
        return *main;
    }
    // A main window after its start-up, whose last step follows the frame's first paint.
    core::MDIForm1& startMain()
    {
        createMain();
        main->MDIForm_Load();
        EXPECT_TRUE(QTest::qWaitFor([this] { return main->startUpFinished(); }));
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

    std::unique_ptr<core::MDIForm1> main;

private:
    QStringList registered_;
};

} // namespace quorvane::testing
