#include "core/ui/window_scroller.h"

#include "core/ui/text_fit.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <algorithm>

namespace quorvane::core
{

WindowScroller::WindowScroller(QWidget* window)
{
    setObjectName(window->objectName() + QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    // The window keeps at least the size it was drawn at and grows with its frame.
    window->setMinimumSize(window->size().expandedTo(window->minimumSizeHint()));
    setWidgetResizable(true);
    setWidget(window);
    window->installEventFilter(this);
}

void WindowScroller::closeEvent(QCloseEvent* event)
{
    if (widget() && !widget()->close())
        event->ignore();
    else
        event->accept();
}

bool WindowScroller::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        if (event->type() == QEvent::WindowTitleChange)
            setWindowTitle(widget()->windowTitle());
        else if (event->type() == QEvent::WindowIconChange)
            setWindowIcon(widget()->windowIcon());
    }
    return QScrollArea::eventFilter(watched, event);
}

namespace
{
// Fits its frame again, once the events queued have run, whenever what the window holds asks for
// a new layout (captions put in, parts shown).
class FrameFit : public QObject
{
public:
    explicit FrameFit(QMdiSubWindow* sub) : QObject(sub), sub_(sub)
    {
        setObjectName(QStringLiteral("quorvaneFrameFit"));
        sub->installEventFilter(this);
        if (sub->widget())
            sub->widget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    FitIntoClientArea(sub_);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QMdiSubWindow* sub_;
    bool pending_ = false;
};
} // namespace

QMdiSubWindow* SubWindowOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* parent = window->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parent))
        return sub;
    // Inside a scroller: window -> viewport -> scroller -> frame.
    QWidget* viewport = parent;
    auto* scroller = viewport ? qobject_cast<WindowScroller*>(viewport->parentWidget()) : nullptr;
    if (scroller && scroller->window() == window)
        return qobject_cast<QMdiSubWindow*>(scroller->parentWidget());
    return nullptr;
}

QWidget* WindowOf(const QMdiSubWindow* sub)
{
    if (!sub)
        return nullptr;
    if (auto* scroller = qobject_cast<WindowScroller*>(sub->widget()))
        return scroller->window();
    return sub->widget();
}

void FitIntoClientArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isMaximized() || sub->isMinimized())
        return;
    const QSize client = area->viewport()->size();
    if (client.isEmpty())
        return;
    if (!sub->findChild<QObject*>(QStringLiteral("quorvaneFrameFit"), Qt::FindDirectChildrenOnly))
        new FrameFit(sub);
    // Captions are put in as the window first shows, after its frame took its size: the frame
    // grows to what the window's layout now needs.
    QWidget* held = WindowOf(sub);
    if (held) {
        GrowToTexts(held);
        const QSize want = held->size().expandedTo(held->minimumSizeHint());
        const QSize more = want - held->size();
        // A window drawn at a fixed size still grows to what its layout needs.
        if (held->minimumSize() == held->maximumSize())
            held->setFixedSize(want);
        else
            held->setMinimumSize(held->minimumSize().expandedTo(held->minimumSizeHint()));
        // Inside a scroller the window has what it needs and the scroller does the rest.
        if (held == sub->widget() && more.expandedTo(QSize(0, 0)) != QSize(0, 0))
            sub->resize(sub->size() + more.expandedTo(QSize(0, 0)));
    }
    QWidget* window = sub->widget();
    if (window && !qobject_cast<WindowScroller*>(window) &&
        (sub->width() > client.width() || sub->height() > client.height())) {
        const QPoint at = sub->pos();
        // The frame's own borders and title around the window.
        const QSize border = sub->size() - window->size();
        auto* scroller = new WindowScroller(window);
        sub->setWidget(scroller);
        scroller->show();
        const QSize wanted = window->size() + border +
                             QSize(scroller->verticalScrollBar()->sizeHint().width(),
                                   scroller->horizontalScrollBar()->sizeHint().height());
        sub->resize(wanted.boundedTo(client));
        sub->move(at);
    }
    const int x = std::clamp(sub->x(), 0, std::max(0, client.width() - sub->width()));
    const int y = std::clamp(sub->y(), 0, std::max(0, client.height() - sub->height()));
    if (x != sub->x() || y != sub->y())
        sub->move(x, y);
}

} // namespace quorvane::core
