#pragma once

#include "core/ui/window_host.h"
#include "core/values/twips.h"

#include <QMdiArea>
#include <QWidget>

namespace quorvane::admin
{

// Centres a child window in the main window's client area, lowered by the twips given.
inline void CentreInClientArea(QWidget& window, core::WindowHost& host, int lowerTwips = 0)
{
    QMdiArea* area = host.mdiArea();
    if (!area)
        return;
    QWidget* frame = window.parentWidget() ? window.parentWidget() : &window;
    frame->move((area->width() - frame->width()) / 2,
                (area->height() - frame->height()) / 2 + core::TwipsToPixels(lowerTwips));
}

} // namespace quorvane::admin
