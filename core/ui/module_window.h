#pragma once

#include <QString>
#include <QWidget>

namespace quorvane::core
{

class WindowHost;

// The base of every module window: it lives in the frame's client area under its window name,
// which becomes the session's CurrentWindowName whenever it is activated (the date picker and
// the data road's labels go by it). Subclasses stay thin: they move values between their
// controls and their logic class and override the four moments below.
class ModuleWindow : public QWidget
{
    Q_OBJECT
public:
    ModuleWindow(const QString& windowName, WindowHost& host, QWidget* parent = nullptr);
    ~ModuleWindow() override;

    const QString& windowName() const { return windowName_; }
    // The frame this window lives in.
    WindowHost& host() const { return host_; }

    // Called by the frame when the window becomes the active one.
    void activate();
    // Puts every caption in the session's language again (the login window's language buttons).
    void switchLanguage() { Form_Language(); }

protected:
    // Once, before the window is first shown.
    virtual void Form_Load() {}
    // Whenever the window becomes the active one, after CurrentWindowName is set.
    virtual void Form_Activate() {}
    // When the window is about to close; false keeps it open.
    virtual bool Form_Unload() { return true; }
    // The captions in the session's language; also called once before Form_Load.
    virtual void Form_Language() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString windowName_;
    WindowHost& host_;
    bool loaded_ = false;
};

} // namespace quorvane::core
