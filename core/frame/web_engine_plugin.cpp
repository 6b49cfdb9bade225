// The web engine plugin: the program's page views on Qt WebEngine, loaded at run time so that
// the program itself links neither the engine nor the Quick and QML libraries it pulls in.
#include "core/ui/web_engine_plugin.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QObject>
#include <QPrinter>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <functional>

namespace quorvane::web_engine_plugin
{

using core::WebViewClient;

class Page : public QWebEnginePage
{
public:
    Page(QObject* parent, std::function<bool(const QUrl&)> accept)
        : QWebEnginePage(parent), accept_(std::move(accept))
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!accept_(url))
            return false;
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }

private:
    std::function<bool(const QUrl&)> accept_;
};

class View : public QWebEngineView, public core::WebViewBackend
{
public:
    View(QWidget* parent, WebViewClient& client) : QWebEngineView(parent), client_(&client)
    {
        auto* page = new Page(
            this, [this](const QUrl& url) { return !client_ || client_->acceptNavigation(url); });
        setPage(page);
        connect(page, &QWebEnginePage::loadingChanged, this,
                [this](const QWebEngineLoadingInfo& info) {
                    if (client_)
                        client_->reportLoading(status(info.status()), info.url(), info.errorCode());
                });
        connect(this, &QWebEngineView::loadProgress, this, [this](int percent) {
            if (client_)
                client_->reportProgress(percent);
        });
        connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
            if (client_)
                client_->reportFinished(ok);
        });
        // Left unanswered, the request opens no window of the engine's own.
        connect(page, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& request) {
                    if (client_)
                        client_->reportNewWindow(request.requestedUrl());
                });
        connect(this, &QWebEngineView::printFinished, this, [this](bool ok) {
            if (client_)
                client_->reportPrinted(ok);
        });
        connect(page, &QWebEnginePage::pdfPrintingFinished, this, [this](const QString&, bool ok) {
            pdfPending_ = false;
            if (client_)
                client_->reportPrinted(ok);
        });
    }
    // Nothing is reported to the owner while the view goes away. A page still writing its PDF
    // file is left to finish it and then goes: the engine ends the program when the page it
    // prints is destroyed under it.
    ~View() override
    {
        client_ = nullptr;
        if (!pdfPending_)
            return;
        QWebEnginePage* printing = page();
        printing->setParent(nullptr);
        QObject::connect(printing, &QWebEnginePage::pdfPrintingFinished, printing,
                         &QObject::deleteLater);
    }

    QWidget* widget() override { return this; }
    void load(const QUrl& url) override { QWebEngineView::load(url); }
    void setUrl(const QUrl& url) override { QWebEngineView::setUrl(url); }
    void setHtml(const QString& html) override { QWebEngineView::setHtml(html); }
    void back() override { QWebEngineView::back(); }
    void forward() override { QWebEngineView::forward(); }
    void stop() override { QWebEngineView::stop(); }
    void reload() override { QWebEngineView::reload(); }
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }
    void toHtml(const std::function<void(const QString&)>& done) override { page()->toHtml(done); }
    void runJavaScript(const QString& script,
                       const std::function<void(const QVariant&)>& done) override
    {
        if (done)
            page()->runJavaScript(script, done);
        else
            page()->runJavaScript(script);
    }
    void findText(const QString& text) override { QWebEngineView::findText(text); }
    void print(QPrinter* printer) override
    {
        // A PDF file is written by the engine itself, its text and drawings kept as such; the
        // view's own printing paints each page as a picture, which only paper needs.
        if (printer->outputFormat() == QPrinter::PdfFormat &&
            !printer->outputFileName().isEmpty()) {
            pdfPending_ = true;
            page()->printToPdf(printer->outputFileName(), printer->pageLayout(),
                               printer->pageRanges());
            return;
        }
        QWebEngineView::print(printer);
    }
    void setScriptsCanOpenWindows(bool allowed) override
    {
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, allowed);
    }

private:
    static WebViewClient::Loading status(QWebEngineLoadingInfo::LoadStatus s)
    {
        switch (s) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            return WebViewClient::Loading::Started;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            return WebViewClient::Loading::Succeeded;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            return WebViewClient::Loading::Failed;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
        return WebViewClient::Loading::Stopped;
    }

    WebViewClient* client_;
    bool pdfPending_ = false;
};

class Factory : public QObject, public core::WebEngineFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVANE_WEB_ENGINE_IID)
    Q_INTERFACES(quorvane::core::WebEngineFactory)

public:
    bool start(QString& reason) override
    {
        // Without its helper process the engine ends the whole program at its first page.
        QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
        if (helper.isEmpty())
            helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                     QStringLiteral("/QtWebEngineProcess");
        if (!QFileInfo(helper).isExecutable()) {
            reason = QStringLiteral("its helper %1 is missing").arg(helper);
            return false;
        }
        return true;
    }

    core::WebViewBackend* createView(QWidget* parent, WebViewClient& client) override
    {
        return new View(parent, client);
    }
};

} // namespace quorvane::web_engine_plugin

#include "web_engine_plugin.moc"
