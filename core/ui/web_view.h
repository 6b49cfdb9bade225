#pragma once

#include "core/ui/web_engine_plugin.h"

#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;

namespace quorvane::core
{

// A web page view (the start page, the report viewer). The engine is a plugin loaded when the
// first view needs it; a view made while the program holds the engine back shows nothing until
// it is let go, and keeps the last address or markup it was given. Where the engine cannot
// start, the view shows a plain message in the user's language instead.
class WebView : public QWidget, private WebViewClient
{
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);
    ~WebView() override;

    void load(const QUrl& url);
    // As load, and url() gives that address at once.
    void setUrl(const QUrl& url);
    void setHtml(const QString& html);
    void back();
    void forward();
    void stop();
    void reload();
    // The address shown, or the one waiting for the engine.
    QUrl url() const;
    QString title() const;
    // The page's markup; nothing is called when no engine runs.
    void toHtml(const std::function<void(const QString&)>& done);
    void runJavaScript(const QString& script,
                       const std::function<void(const QVariant&)>& done = {});
    void findText(const QString& text);
    // Prints the page; printFinished follows (false at once without an engine).
    void print(QPrinter* printer);
    void setScriptsCanOpenWindows(bool allowed);
    // Decides whether the view goes to an address (true by default); the owner hands the
    // others elsewhere.
    void setNavigationFilter(std::function<bool(const QUrl&)> accept)
    {
        accept_ = std::move(accept);
    }

    // The engine runs behind this view.
    bool hasEngine() const { return backend_ != nullptr; }
    // The plain message shown where the engine cannot start (null otherwise).
    QLabel* unavailableNotice() const { return notice_; }

    // Holds the engine back (the program does it until its first window is painted); views
    // made meanwhile get their engine when it is let go.
    static void HoldEngine();
    static void ReleaseEngine();
    // The engine is loaded and started; false when it cannot be (the reason on standard error).
    static bool EngineAvailable();
    // The plugin file to load instead of the program's own (tests).
    static void SetEnginePluginPath(const QString& path);

signals:
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void loadSucceeded();
    // A load that failed; errorCode as the engine gives it (-3: replaced or stopped).
    void loadFailed(const QUrl& url, int errorCode);
    void loadStopped();
    void newWindowRequested(const QUrl& url);
    void printFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reportLoading(Loading status, const QUrl& url, int errorCode) override;
    void reportProgress(int percent) override { emit loadProgress(percent); }
    void reportFinished(bool ok) override { emit loadFinished(ok); }
    void reportNewWindow(const QUrl& url) override { emit newWindowRequested(url); }
    bool acceptNavigation(const QUrl& url) override { return !accept_ || accept_(url); }
    void reportPrinted(bool ok) override { emit printFinished(ok); }

    friend class WebEngineLoader;
    // Puts the engine's view in place, or the notice where the engine cannot start.
    void attachEngine();
    void updateNoticeText();

    WebViewBackend* backend_ = nullptr;
    // False once this view is going away.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QLabel* notice_ = nullptr;
    std::function<bool(const QUrl&)> accept_;
    bool scriptWindows_ = false;
    // What to show once the engine is there.
    QUrl pendingUrl_;
    QString pendingHtml_;
    bool pendingIsHtml_ = false;
    bool pendingSetsUrl_ = false;
    bool pending_ = false;
};

} // namespace quorvane::core
