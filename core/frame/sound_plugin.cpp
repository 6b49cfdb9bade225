// The sound player plugin, on Qt Multimedia.
#include "core/frame/sound_plugin.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSoundEffect>

namespace quorvane::sound_plugin
{

class Player : public QObject, public core::SoundPlayer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVANE_SOUND_PLAYER_IID)
    Q_INTERFACES(quorvane::core::SoundPlayer)

public:
    void play(const QString& path) override
    {
        // One player for the whole program, so that a new sound cuts off the one still
        // playing; the application owns it, so it goes away before the audio system does.
        if (!effect_)
            effect_ = new QSoundEffect(QCoreApplication::instance());
        effect_->stop();
        effect_->setSource(QUrl::fromLocalFile(path));
        effect_->play();
    }
    QUrl source() const override { return effect_ ? effect_->source() : QUrl(); }

private:
    QPointer<QSoundEffect> effect_;
};

} // namespace quorvane::sound_plugin

#include "sound_plugin.moc"
