#pragma once

#include "core/values/platform.h"

namespace quorvane::core
{

// The desktop's own message boxes (QMessageBox), sounds (Qt Multimedia, where installed) and
// mouse pointer.
class WidgetPlatform : public Platform
{
public:
    MsgAnswer showMessageBox(const MessageRequest& request) override;
    void playSound(const QString& path) override;
    void restorePointer() override;
};

// Makes the desktop's platform the program's.
void InstallWidgetPlatform();

} // namespace quorvane::core
