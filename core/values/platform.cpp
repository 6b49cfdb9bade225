/*
 * Keeps the one current platform behind a function-local static, which starts as a quiet one and
 * goes back to it when null is installed, so CurrentPlatform has an object to refer to.
 */
#include "core/values/platform.h"

#include "core/values/deployment_settings.h"

#include <QFileInfo>

namespace quorvane::core
{

namespace
{
class QuietPlatform : public Platform
{
public:
    MsgAnswer showMessageBox(const MessageRequest& r) override
    {
        switch (r.buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        // Both remaining sets, OkCancel and YesNoCancel, have a Cancel button.
        default:
            return MsgAnswer::Cancel;
        }
    }
    void playSound(const QString&) override {}
    void restorePointer() override {}
};

std::unique_ptr<Platform>& installed()
{
    static std::unique_ptr<Platform> p = std::make_unique<QuietPlatform>();
    return p;
}
} // namespace

void InstallPlatform(std::unique_ptr<Platform> platform)
{
    // The assignment destroys the platform installed before, so a reference kept from
    // CurrentPlatform must not be used after it.
    installed() = platform ? std::move(platform) : std::make_unique<QuietPlatform>();
}

Platform& CurrentPlatform()
{
    return *installed();
}

void PlaySoundFile(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QString path = ProgramPath(fileName);
    if (!QFileInfo(path).isFile())
        return;
    CurrentPlatform().playSound(path);
}

} // namespace quorvane::core
