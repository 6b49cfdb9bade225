/*
 * Routes message boxes and the program's end through two replaceable hooks, each kept in a
 * function-local static: with no handler set a box goes to the current platform, and with no end
 * hook the process exits.
 */
#include "core/values/messages.h"

#include "core/values/platform.h"
#include "core/values/session_state.h"

#include <cstdlib>

namespace quorvane::core
{

namespace
{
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

} // namespace

MsgAnswer ShowMessage(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& sound,
                      const QString& title)
{
    // Pointer and sound come before the handler is consulted, so a handler replaces the box but
    // not these two steps.
    CurrentPlatform().restorePointer();
    if (!sound.isEmpty())
        PlaySoundFile(sound);
    MessageRequest r{text, title.isEmpty() ? Session().AppTitle : title, icon, buttons};
    if (messageHandler())
        return messageHandler()(r);
    return CurrentPlatform().showMessageBox(r);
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
    // A hook that throws leaves before std::exit; one that returns falls through to it, which
    // keeps the [[noreturn]] promise.
    if (endHook())
        endHook()(code);
    std::exit(code);
}

} // namespace quorvane::core
