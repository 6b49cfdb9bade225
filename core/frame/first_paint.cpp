#include "core/frame/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quorvane::core
{

namespace
{
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget* window, std::function<void()> then)
        : QObject(QCoreApplication::instance()), window_(window), then_(std::move(then))
    {
        QCoreApplication::instance()->installEventFilter(this);
        // A window closed unpainted leaves nothing watching, and a call due after its paint is
        // dropped with it.
        connect(window, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || done_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !window_ || widget->window() != window_)
            return false;
        done_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        // The painting pass hands its pixels to the screen when it ends; the call comes after,
        // and only to a window that still lives: one destroyed meanwhile (in a nested event loop
        // the deferred delete of this watch has not run yet) gets nothing.
        QTimer::singleShot(0, this, [this] {
            if (window_)
                then_();
            deleteLater();
        });
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> then_;
    bool done_ = false;
};
} // namespace

void WhenFirstPainted(QWidget* window, std::function<void()> then)
{
    new FirstPaintWatch(window, std::move(then)); // owned by the application
}

} // namespace quorvane::core
