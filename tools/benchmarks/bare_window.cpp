// A bare Qt window that ends as soon as it is painted: the reference of the program's start-up
// to its first painted window (the login benchmark starts both as whole processes).
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace
{
class Window : public QWidget
{
protected:
    bool event(QEvent* e) override
    {
        const bool handled = QWidget::event(e);
        if (e->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // After the painting pass has handed its pixels on, as the program reports it.
            QTimer::singleShot(0, [] {
                std::puts("painted: bare window");
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return handled;
    }

private:
    bool painted_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(800, 572);
    window.show();
    return app.exec();
}
