#pragma once

// Control helpers shared by the summary window and the time-bank statement.

#include "core/values/twips.h"

#include <QApplication>
#include <QWidget>

namespace quorvane::timesheets::summary_parts
{

template <class W> W* named(W* w, const char* name, QWidget* parent)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setParent(parent);
    return w;
}

// A design place in twips.
inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(core::TwipsToPixels(left), core::TwipsToPixels(top), core::TwipsToPixels(width),
                   core::TwipsToPixels(height));
}

// The hourglass for the time of a step; the normal pointer comes back however it ends.
struct WaitPointer {
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Lets the window repaint while a long step runs, without taking the user's clicks.
inline void repaintNow()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Opens a person's week in the time-sheet window, the day after the row's date: the
// time-sheet window shows it, or refuses with its own message a person the user may not see.
void OpenWeekInTimeSheet(QWidget* timeSheetWindow, const QString& dayAfter,
                         const QString& contactNumber);

} // namespace quorvane::timesheets::summary_parts
