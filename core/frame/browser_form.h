#pragma once

#include "core/ui/web_view.h"

#include <QStringList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QProgressBar;
class QTimer;
class QToolButton;

namespace quorvane::core
{

class Frame;

// The browser of the start page, on the web engine. It keeps the markup of the page last
// loaded, tells when a page has been loaded and how far a load has come (and, as every page
// view, when a page asks for a window of its own); a load that runs past its bound is stopped.
class StartPageBrowser : public WebView
{
    Q_OBJECT
public:
    explicit StartPageBrowser(QWidget* parent = nullptr);

    // The markup of the page last loaded.
    const QString& markup() const { return markup_; }
    // The address of the page shown.
    QUrl source() const { return url(); }
    // Goes to an address.
    void go(const QUrl& address);
    // Stops the page being loaded.
    void stopLoading();
    bool loading() const { return loading_; }

    // Longest wait for a page, its pictures and style sheets included; a test shortens it.
    static constexpr int kLoadTimeoutMs = 30000;
    void setLoadTimeoutMs(int ms) { loadTimeoutMs_ = ms; }

signals:
    void pageLoaded();
    void progress(qint64 progress, qint64 maximum);

private:
    void loadEnded();
    void loadTimedOut();
    void showCannotShowPage(const QUrl& address);

    QString markup_;
    bool loading_ = false;
    // The page shown for an address that cannot be shown is loading.
    bool showingFailure_ = false;
    int loadTimeoutMs_ = kLoadTimeoutMs;
    QTimer* bound_ = nullptr;
};

// The start page: a borderless child window over the whole client area, with its toolbar, the
// remembered address list (Quorvane.ini), the progress panel, the pop-up box and the clock.
class BrowserForm : public QWidget
{
    Q_OBJECT
public:
    explicit BrowserForm(Frame* main, QWidget* parent = nullptr);
    ~BrowserForm() override;

    // Load: places itself and lays itself over the client area.
    void Form_Load();
    // Every activation: the page language from the session; the first one also fills the
    // address list and goes to its first entry.
    void Form_Activate();
    bool activated() const { return activated_; }
    QString pageLanguage() const { return pageLanguage_; }
    // Sends the browser to an address (the login window's terms link).
    void Navigate(const QString& address);
    // The tips of the toolbar in the page language.
    void SetLanguage();

    StartPageBrowser* browser() const { return WebBrowser1; }

public slots:
    void CmdToolbar_Click(int index);
    void ComboURL_Click();
    void WebBrowser1_DownloadComplete();
    void WebBrowser1_NewWindow(const QUrl& url);
    void WebBrowser1_ProgressChange(qint64 progress, qint64 maximum);
    void TimerClock_Timer();
    void Timer1_Timer();

private:
    void navigateTo(const QString& address);
    QString iniPath() const;

    Frame* main_;
    QToolButton* CmdToolbar[8] = {};
    QComboBox* ComboURL = nullptr;
    QProgressBar* StatusBar = nullptr;
    QLabel* LblClock = nullptr;
    QCheckBox* CheckPopUps = nullptr;
    StartPageBrowser* WebBrowser1 = nullptr;
    QTimer* TimerClock = nullptr;
    QTimer* Timer1 = nullptr;

    bool activated_ = false;
    QString pageLanguage_ = QStringLiteral("ENGLISH");
    // The printer of the page being printed; the engine prints after the dialog has closed.
    std::unique_ptr<QPrinter> printer_;
};

// Lays the start page over the main window's client area (unless it is minimised or maximised),
// its browser below the toolbar, and parks a loaded date picker in the top right corner.
void ArrangeStartPage(Frame& main);

} // namespace quorvane::core
