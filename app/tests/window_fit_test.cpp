// Every window the frame knows, opened as a logged-in administrator would open it, in French and
// in English, in the main window that a 1024 x 768, a 1920 x 1080 and an 800 x 600 screen give:
// no caption, heading or choice cut, and every control within reach.
#include "app/program_setup.h"
#include "app/tests/every_right_session.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fit.h"
#include "core/ui/window_registry.h"
#include "core/ui/window_scroller.h"

#include "core/data/sql_data_server.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

using namespace quorvane;
using quorvane::testing::TestDatabase;

namespace
{

struct FitCase {
    const char* name;
    QSize screen;
    bool french;
};

class EveryWindow : public quorvane::testing::FrameFixture,
                    public ::testing::WithParamInterface<FitCase>
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        app::SetUpProgram();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(quorvane::testing::LogInWithEveryRight(*db, GetParam().french));
        createMain();
        quorvane::testing::SizeForScreen(*main, GetParam().screen.width());
        processEvents();
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        db.reset();
    }

    std::unique_ptr<TestDatabase> db;
};

TEST_P(EveryWindow, ShowsItsTextsWholeAndWithinReach)
{
    const QStringList names = core::Windows().names();
    ASSERT_FALSE(names.isEmpty());
    QStringList problems;
    for (const QString& name : names) {
        // A dialog that the window opens as it loads is looked at too, then dismissed.
        QTimer modal;
        QObject::connect(&modal, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            const QString title = name + QStringLiteral(" > ") + dialog->objectName();
            if (dialog->width() > GetParam().screen.width() ||
                dialog->height() > GetParam().screen.height())
                problems.append(title + QStringLiteral(": larger than the screen"));
            for (const QString& p : quorvane::testing::WindowFitProblems(
                     dialog, QRect(dialog->frameGeometry().topLeft(), GetParam().screen)))
                problems.append(title + QStringLiteral(" ") + p);
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
            else
                dialog->close();
        });
        modal.start(20);
        QWidget* window = main->ShowChildWindow(name);
        // What the window's showing queued, and what that queued in turn, as a person sees it.
        for (int i = 0; i < 5; ++i)
            processEvents();
        modal.stop();
        if (!window) {
            problems.append(name + QStringLiteral(": does not open"));
            continue;
        }
        QRect reach;
        if (QMdiSubWindow* sub = core::SubWindowOf(window)) {
            QWidget* client = main->mdiArea()->viewport();
            reach = QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
            // The frame itself: its title bar and borders must be inside too.
            const QRect frame(sub->mapToGlobal(QPoint(0, 0)), sub->size());
            if (!reach.contains(frame))
                problems.append(name + QStringLiteral(": its frame sticks out of the client area"));
        } else {
            // On its own: within the screen.
            const QRect frame = window->frameGeometry();
            reach = QRect(frame.topLeft(), GetParam().screen);
            if (frame.width() > GetParam().screen.width() ||
                frame.height() > GetParam().screen.height())
                problems.append(name + QStringLiteral(": larger than the screen"));
        }
        for (const QString& p : quorvane::testing::WindowFitProblems(window, reach))
            problems.append(name + QStringLiteral(" ") + p);
        main->CloseChildWindow(window);
        processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.size() << " faults:\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindow,
                         ::testing::Values(FitCase{"French1024x768", {1024, 768}, true},
                                           FitCase{"English1024x768", {1024, 768}, false},
                                           FitCase{"French1920x1080", {1920, 1080}, true},
                                           FitCase{"English1920x1080", {1920, 1080}, false},
                                           FitCase{"French800x600", {800, 600}, true},
                                           FitCase{"English800x600", {800, 600}, false}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
