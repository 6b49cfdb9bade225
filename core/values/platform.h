#pragma once

#include "core/values/messages.h"

#include <QString>
#include <memory>

namespace quorvane::core
{

// What the program asks of the desktop it runs on: message boxes, sounds and the mouse pointer.
// The frame installs the desktop's own at start-up; until then (and in logic tests) a quiet one
// answers every box as if it had been closed and plays nothing.
class Platform
{
public:
    virtual ~Platform() = default;
    // Shows a modal message box and returns the button pressed.
    virtual MsgAnswer showMessageBox(const MessageRequest& request) = 0;
    // Plays a sound file without waiting; a sound still playing is cut off.
    virtual void playSound(const QString& path) = 0;
    // Puts the normal mouse pointer back (a message box is never shown under a wait pointer).
    virtual void restorePointer() = 0;
};

void InstallPlatform(std::unique_ptr<Platform> platform);
Platform& CurrentPlatform();

// Plays a sound file of the program folder without waiting; a missing file or a refusal of
// the platform is silent. A sound still playing is cut off by the next one.
void PlaySoundFile(const QString& fileName);

} // namespace quorvane::core
