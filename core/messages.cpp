/*
 * Shows messages and ends the program, letting replaceable functions step in for both. A message
 * is completed with its title and then goes to the installed handler or, failing that, to a Qt
 * box. The handler and the end hook live in function-local statics, so they can be set at any
 * time, even before main.
 */
#include "messages.h"

#include "session_state.h"
#include "shell_services.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

namespace quorvane::core {

namespace {
MessageHandler& messageHandler()
{
    static MessageHandler h;
    return h;
}
EndProgramHook& endHook()
{
    static EndProgramHook h;
    return h;
}

MsgAnswer showBox(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    switch (r.buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    // A dismissed Yes/No box counts as No, since Cancel was not among its choices.
    default:
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}
} // namespace

MsgAnswer ShowMessage(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& sound,
                      const QString& title)
{
    // Takes off one level of override cursor, so that a wait cursor does not stay over the box.
    // With none set, Qt does nothing.
    QApplication::restoreOverrideCursor();
    if (!sound.isEmpty())
        PlaySoundFile(sound);
    // An empty title falls back to the session's application title, so a handler receives the same
    // finished request as the box would.
    MessageRequest r{text, title.isEmpty() ? Session().AppTitle : title, icon, buttons};
    if (messageHandler())
        return messageHandler()(r);
    return showBox(r);
}

QString BilingualMessage(const QString& french, const QString& english)
{
    return Session().tr(french, english);
}

void SetMessageHandler(MessageHandler handler)
{
    messageHandler() = std::move(handler);
}

void SetEndProgramHook(EndProgramHook hook)
{
    endHook() = std::move(hook);
}

void EndProgram(int code)
{
    // The hook runs first and may leave by throwing; if it returns, the process still exits.
    // std::exit does not destroy the local objects of the callers.
    if (endHook())
        endHook()(code);
    std::exit(code);
}

} // namespace quorvane::core
