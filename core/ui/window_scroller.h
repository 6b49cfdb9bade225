#pragma once

#include <QScrollArea>

class QMdiSubWindow;

namespace quorvane::core
{

// The scroll area that a module window larger than the main window's client area sits in, so
// that every control stays within reach. It stands for the window inside its frame: it carries
// the window's title and picture, and a close of the frame asks the window itself.
class WindowScroller : public QScrollArea
{
    Q_OBJECT
public:
    explicit WindowScroller(QWidget* window);

    // The window inside.
    QWidget* window() const { return widget(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The frame in the client area that holds this window (through its scroller, if any); null for
// a window on its own.
QMdiSubWindow* SubWindowOf(const QWidget* window);
// The window a frame of the client area holds (the one inside its scroller, if any).
QWidget* WindowOf(const QMdiSubWindow* sub);

// Keeps a frame of the client area within the area: it first grows to what its window's
// layout needs; a frame then larger than the area is made as large as the area and its window
// put in a scroller; a frame that fits is moved back inside when it sticks out.
void FitIntoClientArea(QMdiSubWindow* sub);

} // namespace quorvane::core
