// The fixture of every window test: offscreen widgets, the per-user settings in a folder of the
// test's own, a fresh program folder and deployment settings, a session reset at both ends, and
// message boxes recorded and answered instead of shown.
#pragma once

#include "core/values/messages.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class QLineEdit;

namespace quorvane::testing
{

// The message shown as a real modal box, which takes the focus from the window while it is open
// and is closed a moment later; `under` is activated again after it, as the window system hands
// the activation back to the window under the box.
void ShowForAMoment(const core::MessageRequest& request, QWidget* under);

// As a person leaves a typed value with a key: a click into the box, the text typed over what it
// holds, then the key (Tab, Enter), with what each step queues run after it. False when the click
// did not give the box the focus.
bool TypeOverAndPress(QLineEdit* box, const QString& text, Qt::Key key);
// The control that has the focus after `key` is pressed in `from`, given the focus first.
QWidget* FocusAfterKey(QWidget* from, Qt::Key key);
// Key by key; letters beyond ASCII go as the key of their capital with their own text.
void TypeKeys(QWidget* w, const QString& text);
// The text put on the clipboard, then pasted over the whole of the box with Ctrl+V.
void PasteOver(QLineEdit* box, const QString& text);

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The answer a message box gets when the queue is empty: Yes to a question, else Ok.
    static core::MsgAnswer defaultAnswer(const core::MessageRequest& request);
    // This test's program folder.
    QString programFolder() const { return programFolder_.path(); }
    // The texts of the message boxes recorded, in order.
    QStringList texts() const;

    // A value of the per-user settings (group "Login"), and the whole group removed.
    static void setLoginSetting(const QString& key, const QString& value);
    static void clearLoginSettings();

    // The child of `root` with that object name (root itself when it has the name), or null.
    template <class T = QWidget> static T* find(QWidget* root, const QString& objectName)
    {
        if (!root)
            return nullptr;
        if (root->objectName() == objectName)
            if (T* self = qobject_cast<T*>(root))
                return self;
        return root->findChild<T*>(objectName);
    }
    // Key by key; letters beyond ASCII go as the key of their capital with their own text.
    static void typeKeys(QWidget* w, const QString& text);
    // Empties the box, then types the text into it.
    static void type(QLineEdit* edit, const QString& text);
    // The same on the line edit of that name inside `root`; false when there is none.
    static bool typeInto(QWidget* root, const QString& objectName, const QString& text);
    // A left click on the button of that name inside `root`; false when there is none.
    static bool click(QWidget* root, const QString& objectName);
    // Runs what is queued: posted events, deferred deletions included.
    static void processEvents();

    // Clicks a button of the next modal dialog as soon as it shows; the count of dialogs
    // answered so is kept in dialogsAnswered.
    void answerNextDialog(const QString& button);

    // Message boxes recorded and shown as real modal boxes, which take the focus from the window
    // while they are open and are closed a moment later; `window` is activated again after each,
    // as the window system hands the activation back to the window under the box.
    void realMessageBoxes(QWidget* window);

    std::vector<core::MessageRequest> messages;
    std::deque<core::MsgAnswer> answers;
    int dialogsAnswered = 0;

private:
    QTemporaryDir settingsFolder_;
    QTemporaryDir programFolder_;
    QString formerFolder_;
    // Owns the timers of answerNextDialog, so that none outlives the test.
    std::unique_ptr<QObject> timers_;
};

} // namespace quorvane::testing
