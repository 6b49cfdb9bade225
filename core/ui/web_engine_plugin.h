#pragma once

// The web engine lives in a plugin that the program loads when a page is first shown, so that
// the engine's libraries (and the Quick and QML ones it brings) are not loaded before the first
// window is painted. Only these abstract classes cross between program and plugin: no Qt
// object type of either side is shared, so each side keeps its own meta-objects.

#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>
#include <functional>

class QPrinter;
class QWidget;

namespace quorvane::core
{

// What a page view tells its owner; implemented by the program's side.
class WebViewClient
{
public:
    enum class Loading { Started, Succeeded, Failed, Stopped };

    virtual ~WebViewClient() = default;
    virtual void reportLoading(Loading status, const QUrl& url, int errorCode) = 0;
    virtual void reportProgress(int percent) = 0;
    virtual void reportFinished(bool ok) = 0;
    // A page asks for a window of its own; no window is opened by the engine.
    virtual void reportNewWindow(const QUrl& url) = 0;
    // False: the view does not go there (the owner hands the address elsewhere).
    virtual bool acceptNavigation(const QUrl& url) = 0;
    virtual void reportPrinted(bool ok) = 0;
};

// One page view of the engine; its widget belongs to the parent it was made for.
class WebViewBackend
{
public:
    virtual ~WebViewBackend() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    // As load, and the view's address is that one at once.
    virtual void setUrl(const QUrl& url) = 0;
    virtual void setHtml(const QString& html) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void toHtml(const std::function<void(const QString&)>& done) = 0;
    virtual void runJavaScript(const QString& script,
                               const std::function<void(const QVariant&)>& done) = 0;
    virtual void findText(const QString& text) = 0;
    virtual void print(QPrinter* printer) = 0;
    virtual void setScriptsCanOpenWindows(bool allowed) = 0;
};

// The plugin's root object.
class WebEngineFactory
{
public:
    virtual ~WebEngineFactory() = default;
    // Checks that the engine can run here; false with the reason when it cannot.
    virtual bool start(QString& reason) = 0;
    // A view inside parent, reporting to client (which outlives it).
    virtual WebViewBackend* createView(QWidget* parent, WebViewClient& client) = 0;
};

} // namespace quorvane::core

#define QUORVANE_WEB_ENGINE_IID "org.quorvane.WebEngineFactory/1"
Q_DECLARE_INTERFACE(quorvane::core::WebEngineFactory, QUORVANE_WEB_ENGINE_IID)
