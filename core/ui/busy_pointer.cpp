/*
 * Qt stacks override cursors, so each one set is restored exactly once; the flag prevents a second
 * push or pop.
 */
#include "core/ui/busy_pointer.h"

#include <QGuiApplication>

namespace quorvane::core
{

BusyPointer::~BusyPointer()
{
    set(false);
}

void BusyPointer::set(bool busy)
{
    if (busy == shown_)
        return;
    shown_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace quorvane::core
