#pragma once

#include <QRect>
#include <QStringList>

class QWidget;

namespace quorvane::testing
{

// What keeps a shown window from reading whole, one line per fault naming the control: a
// label, button, check box, option, group title, tab, combo text, column heading or the one-word
// text (a number, code, date or amount) a box shows wider or taller than its control, and a control
// that lies outside `reach` (in global coordinates: the main window's client area, or the screen
// for a window on its own) and outside every scroll area that could bring it in. Hidden controls
// are not looked at; every page of every tab widget is shown in turn, and left on its first page.
QStringList WindowFitProblems(QWidget* window, const QRect& reach);

} // namespace quorvane::testing
