#pragma once

#include <QWidget>

namespace quorvane::core {

class MDIForm1;

// The login window.
class SplashForm : public QWidget
{
    Q_OBJECT
public:
    explicit SplashForm(QWidget* parent = nullptr);

    // Shows the login window inside the main window (creating it when it is not loaded) and
    // brings it to the front.
    static SplashForm* ShowLogin(MDIForm1* main);
};

} // namespace quorvane::core
