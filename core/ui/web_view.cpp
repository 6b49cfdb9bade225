/*
 * Shows web pages through an engine plugin that one shared loader tries to start at most once per
 * process. A view attaches in its constructor, or joins the loader's waiting list while the engine
 * is held and attaches when ReleaseEngine runs. Until then the last load, setUrl or setHtml is
 * stored, and attachEngine replays it; once backend_ is set, calls go straight to it. Without an
 * engine, the view holds a label instead.
 */
#include "core/ui/web_view.h"

#include "core/ui/web_view_texts.h"
#include "core/values/plugin_file.h"

#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QVBoxLayout>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace quorvane::core
{

namespace
{
constexpr char kPluginName[] = "quorvane_web_engine";

// The engine's sandbox cannot run as root; the program turns it off for that case only, unless
// the environment already chose.
void turnSandboxOffForRoot()
{
    // Only the variable's presence is tested, so even a value of 0 counts as a choice already
    // made.
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs("Quorvane: started as root, so the web engine runs without its sandbox.\n", stderr);
}
} // namespace

// Loads the engine's plugin once, when the first view needs it and the program lets it.
class WebEngineLoader
{
public:
    static WebEngineLoader& instance()
    {
        static WebEngineLoader loader;
        return loader;
    }

    bool ensure()
    {
        // Records the attempt, not its success: after a failure each later call returns false
        // without trying again or repeating the message.
        if (tried_)
            return factory_ != nullptr;
        tried_ = true;
        // Must come before the plugin is loaded and started, since the engine reads its settings
        // from the environment as it starts.
        turnSandboxOffForRoot();
        QString reason;
        // The flag, not the path, decides: an empty path set on purpose is reported as not
        // installed instead of starting the search.
        const QString file =
            pluginPathSet ? pluginPath : FindPluginFile(QString::fromLatin1(kPluginName));
        if (file.isEmpty()) {
            reason = QStringLiteral("the plugin %1 is not installed").arg(kPluginName);
        } else {
            // Never unloaded: the engine keeps running until the program ends.
            plugin_ = std::make_unique<QPluginLoader>(file);
            factory_ = qobject_cast<WebEngineFactory*>(plugin_->instance());
            // A factory whose start fails is dropped as well, so a non-null factory_ after
            // ensure() means a started engine.
            if (!factory_)
                reason = plugin_->errorString();
            else if (!factory_->start(reason))
                factory_ = nullptr;
        }
        if (!factory_)
            std::fprintf(stderr,
                         "Quorvane: the web engine cannot start (%s); pages are not shown.\n",
                         qPrintable(reason));
        return factory_ != nullptr;
    }

    WebEngineFactory* factory() const { return factory_; }

    // Read only when a view is constructed; ensure() ignores it, so EngineAvailable() loads the
    // engine even during a hold.
    bool held = false;
    // A QPointer turns null when its view is destroyed, so a view may go away while it waits.
    std::vector<QPointer<WebView>> waiting;
    QString pluginPath;
    bool pluginPathSet = false;

private:
    bool tried_ = false;
    std::unique_ptr<QPluginLoader> plugin_;
    // The plugin's root object, which belongs to the plugin loader and is not deleted here.
    WebEngineFactory* factory_ = nullptr;
};

WebView::WebView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebEngineLoader& loader = WebEngineLoader::instance();
    if (loader.held)
        loader.waiting.emplace_back(this);
    else
        attachEngine();
}

WebView::~WebView()
{
    // The engine's view reports to this object, and answers the calls still waiting for the
    // page as it goes: it goes first, and those answers are dropped.
    *alive_ = false;
    delete backend_;
}

void WebView::HoldEngine()
{
    WebEngineLoader::instance().held = true;
}

void WebView::ReleaseEngine()
{
    WebEngineLoader& loader = WebEngineLoader::instance();
    // Cleared before the loop, so that a view made while the others attach gets its engine at once
    // instead of joining the list.
    loader.held = false;
    // The loop runs over a local list, which nothing done during an attach can change.
    const std::vector<QPointer<WebView>> waiting = std::move(loader.waiting);
    loader.waiting.clear();
    for (const QPointer<WebView>& view : waiting) {
        if (view)
            view->attachEngine();
    }
}

bool WebView::EngineAvailable()
{
    return WebEngineLoader::instance().ensure();
}

void WebView::SetEnginePluginPath(const QString& path)
{
    // The path is read only by the first ensure(); setting it later changes nothing.
    WebEngineLoader& loader = WebEngineLoader::instance();
    loader.pluginPath = path;
    loader.pluginPathSet = true;
}

void WebView::attachEngine()
{
    // A view attaches once, and ends with either an engine view or a notice.
    if (backend_ || notice_)
        return;
    WebEngineLoader& loader = WebEngineLoader::instance();
    if (loader.ensure()) {
        backend_ = loader.factory()->createView(this, *this);
        layout()->addWidget(backend_->widget());
        // Passes on a choice made before the engine came, ahead of the page whose scripts it
        // governs.
        backend_->setScriptsCanOpenWindows(scriptWindows_);
        // Markup is tested first because setHtml leaves pendingSetsUrl_ as it was: setUrl(a) then
        // setHtml(b) replays only b.
        if (pending_) {
            pending_ = false;
            if (pendingIsHtml_)
                backend_->setHtml(pendingHtml_);
            else if (pendingSetsUrl_)
                backend_->setUrl(pendingUrl_);
            else
                backend_->load(pendingUrl_);
        }
        return;
    }
    // pending_ stays as it is on this path, so url() still gives the last address asked for.
    notice_ = new QLabel(this);
    notice_->setObjectName(QStringLiteral("WebEngineUnavailable"));
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setMargin(16);
    layout()->addWidget(notice_);
    updateNoticeText();
}

void WebView::updateNoticeText()
{
    if (notice_)
        notice_->setText(web_view_texts::kEngineUnavailable.text());
}

void WebView::showEvent(QShowEvent* event)
{
    // The language may have changed since the notice was written.
    updateNoticeText();
    QWidget::showEvent(event);
}

void WebView::reportLoading(Loading status, const QUrl& url, int errorCode)
{
    switch (status) {
    case Loading::Started:
        emit loadStarted();
        break;
    case Loading::Succeeded:
        emit loadSucceeded();
        break;
    case Loading::Failed:
        emit loadFailed(url, errorCode);
        break;
    case Loading::Stopped:
        emit loadStopped();
        break;
    }
}

void WebView::load(const QUrl& url)
{
    if (backend_) {
        backend_->load(url);
        return;
    }
    pending_ = true;
    pendingIsHtml_ = false;
    pendingSetsUrl_ = false;
    pendingUrl_ = url;
}

void WebView::setUrl(const QUrl& url)
{
    if (backend_) {
        backend_->setUrl(url);
        return;
    }
    // load() clears pendingSetsUrl_, so the flag is set after it; a later plain load() clears it
    // again.
    load(url);
    pendingSetsUrl_ = true;
}

void WebView::setHtml(const QString& html)
{
    if (backend_) {
        backend_->setHtml(html);
        return;
    }
    pending_ = true;
    pendingIsHtml_ = true;
    pendingHtml_ = html;
    pendingUrl_ = QUrl();
}

void WebView::back()
{
    // Without an engine this does nothing, and the request is not kept for later; forward, stop,
    // reload and findText do the same.
    if (backend_)
        backend_->back();
}

void WebView::forward()
{
    if (backend_)
        backend_->forward();
}

void WebView::stop()
{
    if (backend_)
        backend_->stop();
}

void WebView::reload()
{
    if (backend_)
        backend_->reload();
}

QUrl WebView::url() const
{
    if (backend_)
        return backend_->url();
    // Waiting markup has no address: after setHtml the result is empty, after load(x) it is x.
    return pending_ && !pendingIsHtml_ ? pendingUrl_ : QUrl();
}

QString WebView::title() const
{
    return backend_ ? backend_->title() : QString();
}

void WebView::toHtml(const std::function<void(const QString&)>& done)
{
    // The answer may come after this view is gone, so the callback holds its own share of the
    // alive flag and tests it before calling done.
    if (backend_)
        backend_->toHtml([alive = alive_, done](const QString& html) {
            if (*alive)
                done(html);
        });
}

void WebView::runJavaScript(const QString& script, const std::function<void(const QVariant&)>& done)
{
    // The script is dropped, not queued, and done is never called.
    if (!backend_)
        return;
    // Calling an empty std::function throws, so no wrapper is made around one.
    if (!done) {
        backend_->runJavaScript(script, {});
        return;
    }
    backend_->runJavaScript(script, [alive = alive_, done](const QVariant& value) {
        if (*alive)
            done(value);
    });
}

void WebView::findText(const QString& text)
{
    if (backend_)
        backend_->findText(text);
}

void WebView::print(QPrinter* printer)
{
    if (backend_)
        backend_->print(printer);
    else
        emit printFinished(false);
}

void WebView::setScriptsCanOpenWindows(bool allowed)
{
    // Kept even without an engine, for attachEngine to apply.
    scriptWindows_ = allowed;
    if (backend_)
        backend_->setScriptsCanOpenWindows(allowed);
}

} // namespace quorvane::core
