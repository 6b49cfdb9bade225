/*
 * Answers the program's platform requests with Qt Widgets: modal message boxes, sounds played
 * through a plugin, and the override cursor. Sounds share one process-wide record of the plugin,
 * the hold and the waiting path. While the hold is on, a request only replaces the waiting path,
 * and the release sends that path back through the normal route. The plugin is looked for once, so
 * after a failed load later requests are silently dropped.
 */
#include "core/frame/widget_platform.h"

#include "core/frame/qt_language.h"
#include "core/frame/sound_plugin.h"
#include "core/values/plugin_file.h"
#include "core/values/session_state.h"

#include <QApplication>
#include <QMessageBox>
#include <QPluginLoader>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <utility>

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
    // Reached when the result is none of the three buttons above, such as Cancel. A Yes/No box
    // offers no Cancel, so it answers No and its callers need not handle a third case.
    default:
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
    }
}
namespace
{
// Loaded at the first sound; without it (or without a sound device) sounds are skipped.
struct SoundPlugin {
    std::unique_ptr<QPluginLoader> loader;
    SoundPlayer* player = nullptr;
    bool tried = false;
    bool held = false;
    // The last sound asked for while held.
    QString waiting;
};

SoundPlugin& soundPlugin()
{
    static SoundPlugin plugin;
    return plugin;
}

SoundPlayer* soundPlayer()
{
    SoundPlugin& s = soundPlugin();
    if (s.tried)
        return s.player;
    // Set before the search, so a missing or broken plugin is reported on stderr once and not
    // again at every sound.
    s.tried = true;
    const QString file = FindPluginFile(QStringLiteral("quorvane_sound"));
    if (file.isEmpty()) {
        std::fputs("Quorvane: sounds are not played (the plugin quorvane_sound is not "
                   "installed).\n",
                   stderr);
        return nullptr;
    }
    s.loader = std::make_unique<QPluginLoader>(file);
    // instance() gives null when the load fails, and qobject_cast keeps null or turns a foreign
    // type into null, so one test below covers both cases.
    s.player = qobject_cast<SoundPlayer*>(s.loader->instance());
    if (!s.player)
        std::fprintf(stderr, "Quorvane: sounds are not played (%s).\n",
                     qPrintable(s.loader->errorString()));
    return s.player;
}
} // namespace

void WidgetPlatform::playSound(const QString& path)
{
    if (!QCoreApplication::instance())
        return;
    // Tested before soundPlayer(), so a hold also puts off loading the plugin.
    if (soundPlugin().held) {
        soundPlugin().waiting = path;
        return;
    }
    if (SoundPlayer* player = soundPlayer())
        player->play(path);
}

void HoldSoundPlayer()
{
    soundPlugin().held = true;
}

void ReleaseSoundPlayer()
{
    SoundPlugin& s = soundPlugin();
    // Must be cleared before playSound below, which would otherwise store the path again instead
    // of playing it.
    s.held = false;
    // Emptying the slot makes a second release play nothing. If a.wav and then b.wav were asked
    // for during the hold, only b.wav is left here.
    const QString waiting = std::exchange(s.waiting, QString());
    if (!waiting.isEmpty())
        WidgetPlatform().playSound(waiting);
}

QUrl SoundPlayerSource()
{
    // Reads the field and not soundPlayer(), so asking for the source never loads the plugin.
    SoundPlayer* player = soundPlugin().player;
    return player ? player->source() : QUrl();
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
