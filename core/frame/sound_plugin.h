#pragma once

// The sound player is a plugin loaded at the first sound, so that the program does not load
// the multimedia libraries before its first window is painted, nor at all where no sound is
// ever played.

#include <QString>
#include <QUrl>
#include <QtPlugin>

namespace quorvane::core
{

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Plays a sound file, cutting off the one still playing; never blocks.
    virtual void play(const QString& path) = 0;
    // The file last given to play.
    virtual QUrl source() const = 0;
};

} // namespace quorvane::core

#define QUORVANE_SOUND_PLAYER_IID "org.quorvane.SoundPlayer/1"
Q_DECLARE_INTERFACE(quorvane::core::SoundPlayer, QUORVANE_SOUND_PLAYER_IID)
