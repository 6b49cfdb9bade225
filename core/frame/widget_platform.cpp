#include "core/frame/widget_platform.h"

#include "core/frame/qt_language.h"
#include "core/values/session_state.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace quorvane::core
{

MsgAnswer WidgetPlatform::showMessageBox(const MessageRequest& r)
{
    // The standard buttons read in the interface language, whichever window asks.
    FollowInterfaceLanguage(Session().UiLanguage);
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    // Every message is plain text: a text that came from outside (a published notice, a value
    // of the data) must never be read as markup with live links.
    box.setTextFormat(Qt::PlainText);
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
    default:
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}
namespace
{
// One player for the whole program, so that a new sound cuts off the one still playing; the
// application owns it, so it goes away before the audio system does.
QPointer<QSoundEffect>& soundPlayer()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}
} // namespace

void WidgetPlatform::playSound(const QString& path)
{
    if (!QCoreApplication::instance())
        return;
    QPointer<QSoundEffect>& effect = soundPlayer();
    if (!effect)
        effect = new QSoundEffect(QCoreApplication::instance());
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

QUrl SoundPlayerSource()
{
    const QPointer<QSoundEffect>& effect = soundPlayer();
    return effect ? effect->source() : QUrl();
}

void WidgetPlatform::restorePointer()
{
    QApplication::restoreOverrideCursor();
}

void InstallWidgetPlatform()
{
    InstallPlatform(std::make_unique<WidgetPlatform>());
}

} // namespace quorvane::core
