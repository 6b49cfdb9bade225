#pragma once

#include "core/values/platform.h"

#include <QUrl>

namespace quorvane::core
{

// The desktop's own message boxes (QMessageBox), sounds (Qt Multimedia, through the plugin
// loaded at the first sound) and mouse pointer.
class WidgetPlatform : public Platform
{
public:
    MsgAnswer showMessageBox(const MessageRequest& request) override;
    void playSound(const QString& path) override;
    void restorePointer() override;
};

// Makes the desktop's platform the program's.
void InstallWidgetPlatform();

// Holds the sound player back (the program does it until its first window is painted): the
// last sound asked for meanwhile plays when it is let go.
void HoldSoundPlayer();
void ReleaseSoundPlayer();

// The sound file last handed to the program's player (empty before the first sound).
QUrl SoundPlayerSource();

} // namespace quorvane::core
