/*
 * Gives each window test its own settings, program folder and session, and drives widgets with
 * made-up mouse and key events. SetUp installs a message handler that records requests and answers
 * them from a queue; realMessageBoxes replaces it with one that also shows a box. TearDown takes
 * the shared state down again in a fixed order. The helpers that take an object name look the
 * widget up through find and then send it events.
 */
#include "core/testing/window_fixture.h"

#include "core/data/sql_data_server.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace quorvane::testing
{

void WindowFixture::SetUp()
{
    // A failed ASSERT_TRUE leaves SetUp at once and the test body does not run, so no shared
    // setting is changed without a folder to point to.
    ASSERT_TRUE(settingsFolder_.isValid());
    ASSERT_TRUE(programFolder_.isValid());
    // Settings of this test only: nothing read from or left for other tests.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    // The path counts only for QSettings objects made afterwards, so it is set before the code
    // under test makes one.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    // Read before the folder is replaced, since TearDown puts this one back.
    formerFolder_ = core::ProgramFolder();
    core::SetProgramFolder(programFolder_.path());
    core::DeploymentSettings::instance().clear();
    core::ResetSession();
    timers_ = std::make_unique<QObject>();
    core::SetMessageHandler([this](const core::MessageRequest& r) {
        messages.push_back(r);
        // Queued answers are used up in order, then the default applies: with one Ok queued, the
        // first of two Yes/No questions gets Ok and the second Yes.
        if (!answers.empty()) {
            const core::MsgAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return defaultAnswer(r);
    });
}

void WindowFixture::TearDown()
{
    timers_.reset();
    // Windows waiting for deletion go now, while the message handler, the session and its data
    // server that their destructors may use are still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
    core::SetMessageHandler({});
    core::SqlDataServer::closeThreadConnections();
    core::Session().dataServer.reset();
    core::ResetSession();
    core::DeploymentSettings::instance().clear();
    core::SetProgramFolder(formerFolder_);
}

void ShowForAMoment(const core::MessageRequest& request, QWidget* under)
{
    // The box runs an event loop in which the widget may be deleted; the guard then turns null and
    // the activation is skipped.
    QPointer<QWidget> guard(under);
    QMessageBox box(QApplication::activeWindow());
    box.setText(request.text);
    // Must be started before exec, which blocks until the box closes; the timer fires inside its
    // loop.
    QTimer::singleShot(150, &box, &QDialog::accept);
    box.exec();
    if (guard) {
        guard->activateWindow();
        // On a real display the window is active again only once the server says so, which a
        // loaded machine may delay past one turn of the event loop.
        if (!QTest::qWaitForWindowActive(guard->window(), 5000))
            QApplication::processEvents();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool TypeOverAndPress(QLineEdit* box, const QString& text, Qt::Key key)
{
    const auto settle = [] {
        // Handling one event may queue another, so several rounds are run.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    if (QApplication::focusWidget() != box)
        return false;
    // The first key replaces the selection. With an empty text nothing is typed and the old
    // contents stay.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, key);
    settle();
    return true;
}

QWidget* FocusAfterKey(QWidget* from, Qt::Key key)
{
    from->setFocus();
    QApplication::processEvents();
    // A miss is recorded as a failure but does not stop the function: the key is still sent.
    EXPECT_EQ(QApplication::focusWidget(), from) << from->objectName().toStdString();
    QTest::keyClick(from, key);
    QApplication::processEvents();
    return QApplication::focusWidget();
}

void TypeKeys(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // An "é" (233) goes as key 201, the code of "É", with "é" as its text.
        if (c.unicode() < 128)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

void PasteOver(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// The queue in answers is not consulted from here on; each request gets the default answer.
void WindowFixture::realMessageBoxes(QWidget* window)
{
    QPointer<QWidget> under(window);
    core::SetMessageHandler([this, under](const core::MessageRequest& r) {
        messages.push_back(r);
        ShowForAMoment(r, under);
        return defaultAnswer(r);
    });
}

core::MsgAnswer WindowFixture::defaultAnswer(const core::MessageRequest& request)
{
    switch (request.buttons) {
    case core::MsgButtons::YesNo:
    case core::MsgButtons::YesNoCancel:
        return core::MsgAnswer::Yes;
    default:
        return core::MsgAnswer::Ok;
    }
}

QStringList WindowFixture::texts() const
{
    QStringList out;
    for (const core::MessageRequest& r : messages)
        out.append(r.text);
    return out;
}

void WindowFixture::setLoginSetting(const QString& key, const QString& value)
{
    QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    s.setValue(QStringLiteral("Login/") + key, value);
    // Written out at once, so that settings objects made later read the value.
    s.sync();
}

void WindowFixture::clearLoginSettings()
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.remove(QStringLiteral("Login"));
    settings.sync();
}

void WindowFixture::typeKeys(QWidget* w, const QString& text)
{
    TypeKeys(w, text);
}

void WindowFixture::type(QLineEdit* edit, const QString& text)
{
    edit->clear();
    typeKeys(edit, text);
}

bool WindowFixture::typeInto(QWidget* root, const QString& objectName, const QString& text)
{
    QLineEdit* edit = find<QLineEdit>(root, objectName);
    if (!edit)
        return false;
    type(edit, text);
    return true;
}

bool WindowFixture::click(QWidget* root, const QString& objectName)
{
    QAbstractButton* button = find<QAbstractButton>(root, objectName);
    if (!button)
        return false;
    // True tells that the button was found; a disabled one still ignores the click.
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

void WindowFixture::processEvents()
{
    QApplication::processEvents();
    // Outside a running event loop processEvents leaves deleteLater objects alive, so they are
    // sent their deletion here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Call it before the dialog is opened, since exec blocks the caller: the timer looks every 10 ms
// from within the dialog's own loop. A modal widget without that button is left alone and the wait
// goes on.
void WindowFixture::answerNextDialog(const QString& button)
{
    auto* timer = new QTimer(timers_.get());
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* b = modal->findChild<QAbstractButton*>(button)) {
            // Stopped before the click, which may open another dialog whose loop would fire this
            // timer again. It is deleted later because its own slot is still running.
            timer->stop();
            timer->deleteLater();
            ++dialogsAnswered;
            b->click();
        }
    });
    timer->start();
}

} // namespace quorvane::testing
