/*
 * Finds a button by object name at any depth in the window and clicks it, unless it is missing or
 * disabled.
 */
#include "core/ui/press_command.h"

#include <QAbstractButton>
#include <QWidget>

namespace quorvane::core
{

bool PressCommand(QWidget* window, const QString& command)
{
    if (!window || command.isEmpty())
        return false;
    auto* button = window->findChild<QAbstractButton*>(command);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace quorvane::core
